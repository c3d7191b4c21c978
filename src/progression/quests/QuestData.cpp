/*
 * Turns a constant table into the list of quests for the active city. Each row names what to watch
 * and how its goal is made: ValueOf turns the first into a function that reads the game when
 * called, and the switch in GetQuests settles the second while the list is built. Progress
 * therefore moves by itself, but goals and texts change only with a new list. Served quests also
 * carry a start action, which the caller has to run.
 */
#include "progression/quests/QuestData.h"

#include "platform/prefs/PlayerPrefs.h"
#include "simulation/LiveCity.h"
#include "simulation/bus/BusManager.h"
#include "state/money/MoneyFormat.h"

#include <algorithm>
#include <array>
#include <string>

namespace omnibus {
namespace {

/// What a quest watches in the active city.
enum class Watch {
  Station,     ///< Station capacity.
  Bus,         ///< Bus capacity.
  Attraction,  ///< Passengers per minute.
  Speed,       ///< Bus speed over its base speed, in float.
  Ticket,      ///< The ticket's profit.
  Served,      ///< Passengers called out to buses since the count was last reset.
  Type,        ///< The station building's grade.
  GasTank1,
  GasTank2,
  Bank,
  FoodStall,
  Billboard,
  Trees,
  Decorations,
  Profit,    ///< Income per minute.
  Finished,  ///< The end of the chain.
};

/// How a quest's goal and description are made.
enum class Goal {
  Fixed,   ///< The row's goal and texts as they stand.
  Ticket,  ///< The ticket of the row's level; the texts name it.
  Served,  ///< Ten times the larger capacity; the texts name it.
  Last,    ///< The last quest: the texts say whether another city waits.
};

// The position in kChain becomes the quest's Id and its index in the list, so adding, removing or
// moving a row changes which quest a stored index means.
struct QuestRow {
  const char* headerEn;
  const char* headerZh;
  const char* descriptionEn;  ///< Empty where the goal writes the description.
  const char* descriptionZh;
  Watch watch;
  Goal goal;
  double number;  ///< The goal, or the ticket level of a ticket quest.
};

// The texts are the game's own, odd spellings and the trailing space of quest 29's Chinese
// header included.
constexpr std::array<QuestRow, QuestData::kQuestCount> kChain = {{
    {"Something to start with", "开始建造", "-Upgrade station capacity to 10", "升级车站容量至10人", Watch::Station,
     Goal::Fixed, 10},
    {"Make it equal", "完成升级", "-Upgrade bus capacity to 10", "升级车容量至10人", Watch::Bus, Goal::Fixed, 10},
    {"More passengers", "吸引更多乘客", "-Upgrade attraction to 75/min", "升级客流量至75/分钟", Watch::Attraction,
     Goal::Fixed, 75},
    // The goal is the float 1.12 (1.1200000047683716), so a ratio of exactly 1.12f completes it.
    {"Faster is better", "加速升级", "-Upgrade bus speed to 112%", "车速提高112%", Watch::Speed, Goal::Fixed,
     double{1.12f}},
    {"Money talks", "钱是万能的", "", "", Watch::Ticket, Goal::Ticket, 50},
    {"Keep your eyes open", "接送客人", "", "", Watch::Served, Goal::Served, 0},
    {"Longer range", "加速升级", "-Build a gas tank", "建立一个加油站", Watch::GasTank1, Goal::Fixed, 1},
    {"Get something new", "新建造", "-Build a new station building", "建立一个新车站", Watch::Type, Goal::Fixed, 2},
    {"Investments", "投资", "-Build a bank", "建立一个银行", Watch::Bank, Goal::Fixed, 1},
    {"Longer Range", "提升容量", "-Build a second gas tank", "建立第二加油站", Watch::GasTank2, Goal::Fixed, 1},
    {"More passsengers", "吸引更多乘客", "-Upgrade attraction to 220/min", "升级客流量至220/分钟", Watch::Attraction,
     Goal::Fixed, 220},
    {"Keep your eyes open", "接送客人", "", "", Watch::Served, Goal::Served, 0},
    {"Don't forget to expand", "要继续扩展哦", "-Upgrade station capacity to 45", "升级车站容量至45人", Watch::Station,
     Goal::Fixed, 45},
    {"Bigger is better", "加速升级", "-Upgrade bus capacity to 45", "升级车容量至45人", Watch::Bus, Goal::Fixed, 45},
    {"Not enough", "提高车票价格", "", "", Watch::Ticket, Goal::Ticket, 90},
    {"Chicken dinner", "补充一下能量吧", "-Build a fast food stall", "建立一个新的快餐店", Watch::FoodStall,
     Goal::Fixed, 1},
    {"Faster is better", "加速升级", "-Upgrade bus speed to 200%", "车速提高200%", Watch::Speed, Goal::Fixed, 2},
    {"Keep your eyes open", "接送客人", "", "", Watch::Served, Goal::Served, 0},
    {"More passsengers", "吸引更多乘客", "-Upgrade attraction to 500/min", "升级客流量至500/分钟", Watch::Attraction,
     Goal::Fixed, 500},
    {"Regular Income", "收益速度", "-Reach 100B/minute profit", "收益速度达到100B/分钟", Watch::Profit, Goal::Fixed,
     100000000000.0},
    {"Not enough", "提高车票价格", "", "", Watch::Ticket, Goal::Ticket, 120},
    {"Don't forget to expand", "要继续扩展哦", "-Upgrade station capacity to 90", "升级车站容量至90人", Watch::Station,
     Goal::Fixed, 90},
    {"Bigger is better", "加速升级", "-Upgrade bus capacity to 90", "升级车容量至90人", Watch::Bus, Goal::Fixed, 90},
    {"Keep your eyes open", "接送客人", "", "", Watch::Served, Goal::Served, 0},
    {"Ads everywhere", "进行品宣", "-Build a billboard", "建立一个广告牌", Watch::Billboard, Goal::Fixed, 1},
    {"Mother nature", "增添大自然气息", "-Build trees around your station", "在车站附近植树", Watch::Trees, Goal::Fixed,
     1},
    {"Faster is better", "加速升级", "-Upgrade bus speed to 250%", "车速提高250%", Watch::Speed, Goal::Fixed, 2.5},
    {"More passsengers", "吸引更多乘客", "-Upgrade attraction to 550/min", "升级客流量至550/分钟", Watch::Attraction,
     Goal::Fixed, 550},
    {"Keep your eyes open", "接送客人", "", "", Watch::Served, Goal::Served, 0},
    {"Fancy things", "打造精美奢华的车站 ", "-Build decorations around your station", "装饰你的车站",
     Watch::Decorations, Goal::Fixed, 1},
    {"Congratulations!", "恭喜！", "", "", Watch::Finished, Goal::Last, 1},
}};

constexpr double kGemsPerQuest = 10;

// Gives 0 or 1 so that a building fits the same numeric test as the other quests: with a goal of
// 1, it is complete once unlocked.
double Unlocked(const BuildingModel& building) { return building.IsUnlocked ? 1 : 0; }

// The functions capture nothing and look up the live objects on each call, so they hold no
// reference that could go stale when the city changes.
std::function<double()> ValueOf(Watch watch) {
  switch (watch) {
    case Watch::Station: return [] { return double(LiveCity().Station.StationCapacityCurrentVal()); };
    case Watch::Bus: return [] { return double(LiveCity().Bus.CapacityCurrentVal()); };
    case Watch::Attraction: return [] { return double(LiveCity().People.DensityCurrentVal()); };
    case Watch::Speed:
      return [] {
        const NewBusModel& bus = LiveCity().Bus;
        // Narrowed to float before it is widened, to match the goal double{1.12f}. A speed of 112
        // over a base of 100 gives 1.12f and completes the quest; as a double, 1.12 would fall
        // just short of 1.1200000047683716.
        const float ratio = bus.SpeedCurrentVal() / bus.Parameters.SpeedBaseVal;
        return double(ratio);
      };
    case Watch::Ticket: return [] { return LiveCity().Bus.TicketCurrentProfit(); };
    case Watch::Served:
      return [] {
        return BusManager::instance != nullptr ? double(BusManager::instance->PassengerServedThisSession) : 0.0;
      };
    case Watch::Type: return [] { return double(LiveCity().Station.StationBuildingType); };
    case Watch::GasTank1: return [] { return Unlocked(LiveCity().GasTank1); };
    case Watch::GasTank2: return [] { return Unlocked(LiveCity().GasTank2); };
    case Watch::Bank: return [] { return Unlocked(LiveCity().Bank); };
    case Watch::FoodStall: return [] { return Unlocked(LiveCity().FoodStall); };
    case Watch::Billboard: return [] { return Unlocked(LiveCity().Billboard); };
    case Watch::Trees: return [] { return Unlocked(LiveCity().Trees); };
    case Watch::Decorations: return [] { return Unlocked(LiveCity().Decorations); };
    // The income is per second and the goal per minute: the goal of 100000000000 is met at about
    // 1.67 billion per second.
    case Watch::Profit: return [] { return LiveEconomy().ProfitPerSecond() * 60; };
    case Watch::Finished: break;
  }
  // Reached for Finished alone. The value -1000 lies below that row's goal of 1, so IsCompleted
  // stays false for the marker.
  return [] { return Quest::kFinished; };
}

/// A served quest counts from the moment it becomes active.
void ResetServed() {
  // Without a bus manager nothing needs resetting, as the progress then reads 0.
  if (BusManager::instance != nullptr) BusManager::instance->PassengerServedThisSession = 0;
}

std::size_t CityCount() {
  // Counted at the first call and kept for the rest of the run.
  static const std::size_t count = PersistData::StaticDefData().Cities.size();
  return count;
}

}  // namespace

std::vector<Quest> QuestData::GetQuests() const {
  // Read once per list, so a change of the preference shows only after the list is built again.
  const bool chinese = PlayerPrefs::GetString("Language") == "zh";
  const NewCityModel& city = LiveCity();
  std::vector<Quest> quests;
  quests.reserve(kChain.size());
  for (std::size_t i = 0; i < kChain.size(); ++i) {
    const QuestRow& row = kChain[i];
    Quest& quest = quests.emplace_back();
    quest.Id = static_cast<int>(i);
    quest.Header = chinese ? row.headerZh : row.headerEn;
    quest.Description = chinese ? row.descriptionZh : row.descriptionEn;
    quest.relatedVal = ValueOf(row.watch);
    quest.GoalNumber = row.number;
    quest.RewardType = CoinType::Gem;
    quest.RewardAmount = row.watch == Watch::Finished ? 0 : kGemsPerQuest;
    // An empty std::function throws std::bad_function_call when called, and
    // QuestManager::NextQuest calls this without a test, so a quest with no start action gets a
    // function that does nothing.
    quest.InitialFunc = [] {};
    switch (row.goal) {
      case Goal::Fixed: break;
      case Goal::Ticket:
        // Here the row's number is a level, such as 50, not the goal. It is replaced by the profit
        // at that level, to be compared with TicketCurrentProfit.
        quest.GoalNumber = city.Bus.TicketProfitOnLevel(static_cast<int>(row.number));
        quest.Description =
            (chinese ? "车票价格提高" : "-Upgrade ticket price to ") + MoneyFormat::Default(quest.GoalNumber);
        break;
      case Goal::Served: {
        // A station capacity of 10 and a bus capacity of 12 give a goal of 120. Later upgrades
        // leave this number alone until the list is rebuilt.
        const int served = std::max(city.Station.StationCapacityCurrentVal(), city.Bus.CapacityCurrentVal()) * 10;
        quest.GoalNumber = served;
        quest.Description = chinese ? "接送" + std::to_string(served) + "名客人"
                                    : "-Serve " + std::to_string(served) + " passengers before you leave";
        // Only stored here: building a list must not reset the count, since lists are also built
        // at the start and to renew the texts.
        quest.InitialFunc = ResetServed;
        break;
      }
      case Goal::Last:
        // With 3 cities, Id 1 gives 2, which is below 3, and promises a next city; Id 2 gives 3
        // and gets the closing text. Adding 1 on the left avoids subtracting from an unsigned
        // count, which would wrap at 0.
        if (static_cast<std::size_t>(city.Id) + 1 < CityCount()) {
          quest.Description = chinese ? "解锁下一目的地" : "-Move to the next city!";
        } else {
          quest.Description = chinese ? "即将推出新目的地，尽请期待！" : "-New cities will come soon, wait for it!";
        }
        break;
    }
  }
  return quests;
}

}  // namespace omnibus
