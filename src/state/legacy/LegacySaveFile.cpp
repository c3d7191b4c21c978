/*
 * Turns the bytes of an old save into the earlier release's state tree. The bytes are first parsed
 * into an object graph; a mapper then descends from the root by member name and fills one struct
 * per record. Each member read goes through the same lookup, which decides whether absence is an
 * error or leaves the struct's default. A value of the wrong type is refused for optional members
 * too. Refusals throw, so the caller gets a complete model or an exception, never a half-filled
 * one.
 */
#include "state/legacy/LegacySaveFile.h"

#include "state/savefile/Utf8.h"

#include <string>

namespace omnibus {

namespace {

// Whether the conversion to the current tree reads a member: those must be present, the others
// keep their defaults when an old build did not write them.
enum class Need : bool { Optional, Required };

// Copies one object graph into a GameDataModel. It keeps only a reference to the graph, and its
// lookups hand out pointers into it, so the graph must outlive the mapper. The finished model
// holds copies and does not depend on the graph.
class LegacyMapper {
 public:
  explicit LegacyMapper(const ObjectGraph& graph) : graph_(graph) {}

  GameDataModel Map() {
    const Node& root = graph_.Root();
    if (root.Kind != NodeKind::Class) Refuse(root, "expected the legacy game data as the root, found a string or an array");
    GameDataModel data;
    Field(root, "WorldName", data.WorldName, Need::Optional);
    Field(root, "ActiveCityIndex", data.ActiveCityIndex, Need::Required);
    // Record returns nullptr for optional members only, so the result for a required one can be
    // dereferenced at once.
    Player(*Record(root, "Player", Need::Required), data.Player);
    Field(root, "CurrentBalance", data.CurrentBalance, Need::Required);
    Field(root, "TimeStamp", data.TimeStamp, Need::Required);
    Settings(*Record(root, "GameSettings", Need::Required), data.GameSettings);
    Cities(root, data.Cities);
    Boosts(*Record(root, "Boosts", Need::Required), data.Boosts);
    return data;
  }

 private:
  // Being noreturn, it lets callers use a pointer right after a failed check without another
  // branch. They mostly pass the node that holds the offending member, so the offset leads to the
  // record and the message has to name the member.
  [[noreturn]] static void Refuse(const Node& node, const std::string& message) {
    throw ObjectStreamError(node.Offset, message);
  }

  // Needs a class node, since it reads the node's class. The root check, Record and the check on
  // each city make sure that the mapping methods get nothing else.
  static std::string Owner(const Node& node) { return Quoted(node.Class->Name); }

  // Fields of automatic properties are stored under the compiler's backing-field name.
  static const Value* Find(const Node& node, std::string_view field) {
    // The plain name is tried first, so it wins if a record holds both forms. Callers can thus use
    // one name for ordinary fields and automatic properties.
    if (const Value* plain = node.Member(field)) return plain;
    return node.Member("<" + std::string(field) + ">k__BackingField");
  }

  std::string Describe(const Value& value) const { return DescribeValue(value, graph_); }

  // The member's value, nullptr when it is absent and optional.
  const Value* Get(const Node& node, std::string_view field, Need need) const {
    // A null pointer means just one thing to callers: the member is optional and absent. A null
    // stored in the file comes back as a Value of kind Null, which each caller has to handle
    // itself.
    const Value* value = Find(node, field);
    if (value == nullptr && need == Need::Required) {
      Refuse(node, Owner(node) + " has no member \"" + std::string(field) + "\"");
    }
    return value;
  }

  // Gives the member as a primitive of exactly the requested type, without conversion: an Int32
  // where a Double is expected is refused. A stored null is no primitive and is refused as well,
  // even for an optional member.
  const Primitive* Typed(const Node& node, std::string_view field, PrimitiveType type, Need need) const {
    const Value* value = Get(node, field, need);
    if (value == nullptr) return nullptr;
    if (value->kind != Value::Kind::Primitive || value->primitive.Type != type) {
      // A made-up value of the wanted type, so that Describe words both halves of the message in
      // the same way.
      Value wanted;
      wanted.kind = Value::Kind::Primitive;
      wanted.primitive.Type = type;
      Refuse(node, "expected " + Owner(node) + "'s \"" + std::string(field) + "\" to be " + Describe(wanted) +
                       ", found " + Describe(*value));
    }
    return &value->primitive;
  }

  // The type of `out` picks the overload and with it the type demanded of the file: int needs
  // Int32, float needs Single. `out` is written only when the member was found, which is how an
  // absent optional member keeps its default.
  void Field(const Node& node, std::string_view field, int& out, Need need) const {
    if (const Primitive* p = Typed(node, field, PrimitiveType::Int32, need)) out = static_cast<int>(p->AsSigned());
  }
  void Field(const Node& node, std::string_view field, float& out, Need need) const {
    if (const Primitive* p = Typed(node, field, PrimitiveType::Single, need)) out = p->AsSingle();
  }
  void Field(const Node& node, std::string_view field, double& out, Need need) const {
    if (const Primitive* p = Typed(node, field, PrimitiveType::Double, need)) out = p->AsDouble();
  }
  void Field(const Node& node, std::string_view field, bool& out, Need need) const {
    if (const Primitive* p = Typed(node, field, PrimitiveType::Boolean, need)) out = p->AsBool();
  }
  void Field(const Node& node, std::string_view field, DateTime& out, Need need) const {
    const Primitive* p = Typed(node, field, PrimitiveType::DateTime, need);
    if (p == nullptr) return;
    out = DateTimeFromRaw(p->Bits);
    // The limit applies to the decoded ticks, so it can be tested only after the raw bits have
    // been converted.
    if (out.Ticks > DateTime::kMaxTicks) {
      Refuse(node, "expected " + Owner(node) + "'s \"" + std::string(field) + "\" to be at most 9999-12-31");
    }
  }
  void Field(const Node& node, std::string_view field, std::string& out, Need need) const {
    const Value* value = Get(node, field, need);
    // A stored null leaves the default in place even for a required member: the need only demands
    // that the member exists.
    if (value == nullptr || value->kind == Value::Kind::Null) return;
    if (value->kind != Value::Kind::Node || graph_.At(value->node).Kind != NodeKind::String) {
      Refuse(node, "expected " + Owner(node) + "'s \"" + std::string(field) + "\" to be a string, found " + Describe(*value));
    }
    out = graph_.At(value->node).Text;
  }
  void Field(const Node& node, std::string_view field, std::vector<double>& out, Need need) const {
    const Value* value = Get(node, field, need);
    if (value == nullptr || value->kind == Value::Kind::Null) return;
    // Stays null when the value refers to no node, so the single test below covers a wrong kind of
    // value, a node that is no array and an array of another element type.
    const Node* array = value->kind == Value::Kind::Node ? &graph_.At(value->node) : nullptr;
    if (array == nullptr || array->Kind != NodeKind::Array || array->ElementType.Binary != BinaryType::Primitive ||
        array->ElementType.Primitive != PrimitiveType::Double) {
      Refuse(node, "expected " + Owner(node) + "'s \"" + std::string(field) + "\" to be an array of Double, found " +
                       Describe(*value));
    }
    // The file's costs replace whatever the list held, so an empty array leaves it empty, whereas
    // an absent or null one keeps the default.
    out.clear();
    // The element type was checked for the array as a whole, so the elements need no test of their
    // own.
    for (const Value& element : array->Values) out.push_back(element.primitive.AsDouble());
  }

  // A member holding a record; nullptr when it is optional and absent or null.
  const Node* Record(const Node& node, std::string_view field, Need need) const {
    const Value* value = Get(node, field, need);
    if (value == nullptr) return nullptr;
    // Unlike for strings, null is an error here when the record is required, because callers
    // dereference the result without a test.
    if (value->kind == Value::Kind::Null) {
      if (need == Need::Required) Refuse(node, Owner(node) + "'s \"" + std::string(field) + "\" is null");
      return nullptr;
    }
    if (value->kind != Value::Kind::Node || graph_.At(value->node).Kind != NodeKind::Class) {
      Refuse(node, "expected " + Owner(node) + "'s \"" + std::string(field) + "\" to be a record, found " + Describe(*value));
    }
    return &graph_.At(value->node);
  }

  void Player(const Node& node, PlayerModel& m) const {
    Field(node, "Level", m.Level, Need::Required);
    Field(node, "CurrentProgress", m.CurrentProgress, Need::Required);
    Field(node, "CurrentLevelTarget", m.CurrentLevelTarget, Need::Optional);
    Field(node, "IsTutorialCompleted", m.IsTutorialCompleted, Need::Required);
    Field(node, "GlobalProfitMultiplier", m.GlobalProfitMultiplier, Need::Optional);
    Field(node, "GlobalSpeedMultiplier", m.GlobalSpeedMultiplier, Need::Optional);
    Field(node, "BaseLevelReward", m.BaseLevelReward, Need::Optional);
    Field(node, "LevelRewardMultiplier", m.LevelRewardMultiplier, Need::Optional);
  }

  // With all four required, a file that lacks one switch is refused as a whole instead of falling
  // back to a default.
  void Settings(const Node& node, GameSettingModel& m) const {
    Field(node, "Music", m.Music, Need::Required);
    Field(node, "SoundFx", m.SoundFx, Need::Required);
    Field(node, "Notifications", m.Notifications, Need::Required);
    Field(node, "HapticFeedBack", m.HapticFeedBack, Need::Required);
  }

  void Boosts(const Node& node, BoostModel& m) const {
    Field(node, "ProfitBoostDuration", m.ProfitBoostDuration, Need::Required);
    Field(node, "FreeRewardTimer", m.FreeRewardTimer, Need::Optional);
    Field(node, "FreeRewardProgress", m.FreeRewardProgress, Need::Optional);
  }

  // Serves both gas tanks and the bank. A refusal in here names the record's class and not which
  // building it was; the node's offset tells them apart.
  void Building(const Node& node, BuildingModel& m) const {
    Field(node, "Name", m.Name, Need::Optional);
    Field(node, "Cost", m.Cost, Need::Optional);
    Field(node, "IsUnlocked", m.IsUnlocked, Need::Required);
  }

  void Bus(const Node& node, BusModel& m) const {
    // An absent or null parameter record skips the block, and a present one may lack any of its
    // members; those parameters then keep their defaults. The levels below have no such fallback.
    if (const Node* p = Record(node, "Parameters", Need::Optional)) {
      Field(*p, "TicketBaseCost", m.Parameters.TicketBaseCost, Need::Optional);
      Field(*p, "TicketBaseProfit", m.Parameters.TicketBaseProfit, Need::Optional);
      Field(*p, "TicketCostIncrease", m.Parameters.TicketCostIncrease, Need::Optional);
      Field(*p, "TicketProfitIncrease", m.Parameters.TicketProfitIncrease, Need::Optional);
      Field(*p, "SpeedBaseCost", m.Parameters.SpeedBaseCost, Need::Optional);
      Field(*p, "SpeedBaseVal", m.Parameters.SpeedBaseVal, Need::Optional);
      Field(*p, "SpeedCostIncrease", m.Parameters.SpeedCostIncrease, Need::Optional);
      Field(*p, "SpeedValIncrease", m.Parameters.SpeedValIncrease, Need::Optional);
      Field(*p, "CapacityBaseCost", m.Parameters.CapacityBaseCost, Need::Optional);
      Field(*p, "CapacityBaseVal", m.Parameters.CapacityBaseVal, Need::Optional);
      Field(*p, "CapacityCostIncrease", m.Parameters.CapacityCostIncrease, Need::Optional);
    }
    Field(node, "TicketLevel", m.TicketLevel, Need::Required);
    Field(node, "SpeedLevel", m.SpeedLevel, Need::Required);
    Field(node, "CapacityLevel", m.CapacityLevel, Need::Required);
  }

  void People(const Node& node, PeopleModel& m) const {
    if (const Node* p = Record(node, "Parameters", Need::Optional)) {
      Field(*p, "DensityBaseVal", m.Parameters.DensityBaseVal, Need::Optional);
      Field(*p, "DensityBaseCost", m.Parameters.DensityBaseCost, Need::Optional);
      Field(*p, "DensityCostIncrease", m.Parameters.DensityCostIncrease, Need::Optional);
      Field(*p, "DensityValIncrease", m.Parameters.DensityValIncrease, Need::Optional);
      Field(*p, "SpeedBaseVal", m.Parameters.SpeedBaseVal, Need::Optional);
      Field(*p, "SpeedBaseCost", m.Parameters.SpeedBaseCost, Need::Optional);
      Field(*p, "SpeedCostIncrease", m.Parameters.SpeedCostIncrease, Need::Optional);
      Field(*p, "SpeedValIncrease", m.Parameters.SpeedValIncrease, Need::Optional);
    }
    Field(node, "DensityLevel", m.DensityLevel, Need::Required);
    // Optional here, although the bus record requires its member of the same name.
    Field(node, "SpeedLevel", m.SpeedLevel, Need::Optional);
  }

  void Station(const Node& node, StationModel& m) const {
    if (const Node* p = Record(node, "Parameters", Need::Optional)) {
      Field(*p, "StationCapacityBaseVal", m.Parameters.StationCapacityBaseVal, Need::Optional);
      Field(*p, "StationCapacityBaseCost", m.Parameters.StationCapacityBaseCost, Need::Optional);
      Field(*p, "StationCapacityCostIncrease", m.Parameters.StationCapacityCostIncrease, Need::Optional);
      Field(*p, "QueueCapacityBaseVal", m.Parameters.QueueCapacityBaseVal, Need::Optional);
      Field(*p, "QueueCapacityBaseCost", m.Parameters.QueueCapacityBaseCost, Need::Optional);
      Field(*p, "QueueCapacityCostIncrease", m.Parameters.QueueCapacityCostIncrease, Need::Optional);
    }
    // Copied as stored, including a grade of 0 or less. No range is checked here, so code that
    // uses the model must cope with such values.
    Field(node, "StationBuildingType", m.StationBuildingType, Need::Required);
    Field(node, "StationBuildingTypeCosts", m.StationBuildingTypeCosts, Need::Optional);
    Field(node, "CurrentPeopleCountInStation", m.CurrentPeopleCountInStation, Need::Required);
    Field(node, "CurrentPeopleWaitingInLine", m.CurrentPeopleWaitingInLine, Need::Optional);
    Field(node, "StationCapacityLevel", m.StationCapacityLevel, Need::Required);
    Field(node, "QueueCapacityLevel", m.QueueCapacityLevel, Need::Optional);
  }

  void City(const Node& node, CityModel& m) const {
    Field(node, "Id", m.Id, Need::Optional);
    Field(node, "Name", m.Name, Need::Optional);
    Field(node, "IsUnlocked", m.IsUnlocked, Need::Required);
    Field(node, "UnlockCost", m.UnlockCost, Need::Optional);
    Bus(*Record(node, "Bus", Need::Required), m.Bus);
    People(*Record(node, "People", Need::Required), m.People);
    Station(*Record(node, "Station", Need::Required), m.Station);
    Building(*Record(node, "GasTank1", Need::Required), m.GasTank1);
    Building(*Record(node, "GasTank2", Need::Required), m.GasTank2);
    Building(*Record(node, "Bank", Need::Required), m.Bank);
  }

  // The generic list: an item array whose length is the capacity, and the count in use.
  void Cities(const Node& root, std::vector<CityModel>& out) const {
    const Node& list = *Record(root, "Cities", Need::Required);
    // Get throws when a required member is absent, so the dereference is sound. A stored null
    // still gets through and is caught by the kind test below.
    const Value& itemsValue = *Get(list, "_items", Need::Required);
    if (itemsValue.kind != Value::Kind::Node || graph_.At(itemsValue.node).Kind != NodeKind::Array) {
      Refuse(list, "expected the city list's \"_items\" to be an array, found " + Describe(itemsValue));
    }
    const Node& items = graph_.At(itemsValue.node);
    // The item array can be longer than the list: with 8 slots and a size of 5, slots 5 to 7 are
    // spare and are not looked at.
    int size = 0;
    Field(list, "_size", size, Need::Required);
    // Keeps each index of the loop below inside the item array. A size equal to the array's length
    // is valid and means a full list.
    if (size < 0 || static_cast<std::size_t>(size) > items.Values.size()) {
      Refuse(list, "expected the city list's \"_size\" to be 0 to " + std::to_string(items.Values.size()) +
                       " (its item array's length), found " + std::to_string(size));
    }
    // The limit counts cities in use and not slots: 9 cities in an array of 16 pass, 10 are
    // refused.
    if (static_cast<std::size_t>(size) > GameDataModel::kMaxLegacyCities) {
      Refuse(list, "expected at most " + std::to_string(GameDataModel::kMaxLegacyCities) + " cities, found " +
                       std::to_string(size));
    }
    // Sized once up front so that each city is filled in place. A size of 0 is accepted and gives
    // an empty list.
    out.resize(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
      const Value& item = items.Values[static_cast<std::size_t>(i)];
      // A null among the slots in use is refused, so the result has no gaps and city i of the file
      // stays city i of the model.
      if (item.kind != Value::Kind::Node || graph_.At(item.node).Kind != NodeKind::Class) {
        Refuse(items, "expected city " + std::to_string(i) + " to be a record, found " + Describe(item));
      }
      City(graph_.At(item.node), out[static_cast<std::size_t>(i)]);
    }
  }

  const ObjectGraph& graph_;
};

}  // namespace

GameDataModel ReadLegacySaveFile(std::span<const std::uint8_t> bytes) {
  const ObjectGraph graph = ReadObjectStream(bytes);
  // The visitor ignores its node, so this pass counts only for what Walk itself does, and it comes
  // before any member is mapped.
  graph.Walk([](const Node&) {});
  return LegacyMapper(graph).Map();
}

}  // namespace omnibus
