/*
 * Walks the game-state records on behalf of a visitor: each overload hands over a record's members
 * by reference, so one listing serves both showing and changing them. A visitor's Record call
 * re-enters DescribeFields for the nested type, found by argument-dependent lookup at
 * instantiation, so the order of the overloads does not matter. Derived values are computed before
 * the visitor receives them, even if it ignores them, and some of the bus's read the live game
 * state. The name strings form the paths, so changing one changes the path a tool must use.
 */
#pragma once
// The records' fields and derived values by name, in declaration order, for the tools that show
// or change a game-state tree by path (`Cities[2].Bus.SpeedLevel`).
//
// A visitor provides:
//   template <class T> void Field(const char* name, T& value);          // int, float, double, bool, string, DateTime
//   template <class T, std::size_t N> void Field(const char* name, std::array<T, N>& values);
//   template <class R> void Record(const char* name, R& record);        // calls DescribeFields(visitor, record)
//   template <class R> void List(const char* name, std::vector<R>& records);
//   template <class T> void Derived(const char* name, T value);         // read-only, computed now

#include "state/model/NewGameDataModel.h"

namespace omnibus {

template <class V>
void DescribeFields(V& v, BusParameters& p) {
  v.Field("TicketBaseCost", p.TicketBaseCost);
  v.Field("TicketBaseProfit", p.TicketBaseProfit);
  v.Field("TicketCostIncrease", p.TicketCostIncrease);
  v.Field("TicketProfitIncrease", p.TicketProfitIncrease);
  v.Field("SpeedBaseCost", p.SpeedBaseCost);
  v.Field("SpeedBaseVal", p.SpeedBaseVal);
  v.Field("SpeedCostIncrease", p.SpeedCostIncrease);
  v.Field("SpeedValIncrease", p.SpeedValIncrease);
  v.Field("CapacityBaseCost", p.CapacityBaseCost);
  v.Field("CapacityBaseVal", p.CapacityBaseVal);
  v.Field("CapacityCostIncrease", p.CapacityCostIncrease);
}

// Walking a bus needs the live tree in place with a valid ActiveCityIndex, even when the bus
// belongs to another tree: the ticket profits read its boost, and the capacities read its active
// station.
template <class V>
void DescribeFields(V& v, NewBusModel& m) {
  v.Record("Parameters", m.Parameters);
  v.Field("ProfitMultiplier", m.ProfitMultiplier);
  v.Field("TicketLevel", m.TicketLevel);
  v.Field("SpeedLevel", m.SpeedLevel);
  v.Field("CapacityLevel", m.CapacityLevel);
  // Derived values follow the fields, so a visitor that writes during the walk gets results from
  // the new value: raising TicketLevel from 4 to 5 makes this cost use exponent 6.
  v.Derived("TicketNextCost", m.TicketNextCost());
  v.Derived("TicketCurrentProfit", m.TicketCurrentProfit());
  v.Derived("TicketNextProfit", m.TicketNextProfit());
  v.Derived("SpeedNextCost", m.SpeedNextCost());
  v.Derived("SpeedCurrentVal", m.SpeedCurrentVal());
  v.Derived("SpeedNextVal", m.SpeedNextVal());
  v.Derived("CapacityNextCost", m.CapacityNextCost());
  // Scaled by the grade of the city being played, so for Cities[2] while city 0 is active this
  // need not match the grade shown under Cities[2].Station.
  v.Derived("CapacityCurrentVal", m.CapacityCurrentVal());
  v.Derived("CapacityNextVal", m.CapacityNextVal());
}

template <class V>
void DescribeFields(V& v, StationParameters& p) {
  v.Field("StationCapacityBaseVal", p.StationCapacityBaseVal);
  v.Field("StationCapacityBaseCost", p.StationCapacityBaseCost);
  v.Field("StationCapacityCostIncrease", p.StationCapacityCostIncrease);
  v.Field("QueueCapacityBaseVal", p.QueueCapacityBaseVal);
  v.Field("QueueCapacityBaseCost", p.QueueCapacityBaseCost);
  v.Field("QueueCapacityCostIncrease", p.QueueCapacityCostIncrease);
}

// Unlike the bus, the station derives its values from its own members alone, so it can be walked
// without a live tree.
template <class V>
void DescribeFields(V& v, NewStationModel& m) {
  v.Record("Parameters", m.Parameters);
  v.Field("StationBuildingType", m.StationBuildingType);
  // Goes to the visitor's std::array overload, which learns the element count, kGradeCount - 1 =
  // 5, from its template argument.
  v.Field("StationBuildingTypeCosts", m.StationBuildingTypeCosts);
  v.Field("CurrentPeopleCountInStation", m.CurrentPeopleCountInStation);
  v.Field("CurrentPeopleWaitingInLine", m.CurrentPeopleWaitingInLine);
  v.Field("StationCapacityLevel", m.StationCapacityLevel);
  v.Field("QueueCapacityLevel", m.QueueCapacityLevel);
  v.Derived("CapacityMultiplier", m.CapacityMultiplier());
  v.Derived("StationCapacityNextCost", m.StationCapacityNextCost());
  v.Derived("StationCapacityCurrentVal", m.StationCapacityCurrentVal());
  v.Derived("StationCapacityNextVal", m.StationCapacityNextVal());
  v.Derived("QueueCapacityNextCost", m.QueueCapacityNextCost());
  v.Derived("QueueCapacityCurrentVal", m.QueueCapacityCurrentVal());
  v.Derived("QueueCapacityNextVal", m.QueueCapacityNextVal());
}

template <class V>
void DescribeFields(V& v, PeopleParameters& p) {
  v.Field("DensityBaseVal", p.DensityBaseVal);
  v.Field("DensityBaseCost", p.DensityBaseCost);
  v.Field("DensityCostIncrease", p.DensityCostIncrease);
  // Changing this leaves DensityCurrentVal and DensityNextVal as they are, because they raise the
  // level to kDensityExponent instead.
  v.Field("DensityValIncrease", p.DensityValIncrease);
  v.Field("SpeedBaseVal", p.SpeedBaseVal);
  v.Field("SpeedBaseCost", p.SpeedBaseCost);
  v.Field("SpeedCostIncrease", p.SpeedCostIncrease);
  v.Field("SpeedValIncrease", p.SpeedValIncrease);
}

template <class V>
void DescribeFields(V& v, NewPeopleModel& m) {
  v.Record("Parameters", m.Parameters);
  v.Field("DensityMultiplier", m.DensityMultiplier);
  v.Field("DensityLevel", m.DensityLevel);
  // The bus has a field of the same name; only the enclosing record keeps the paths apart, as in
  // People.SpeedLevel and Bus.SpeedLevel.
  v.Field("SpeedLevel", m.SpeedLevel);
  v.Derived("DensityNextCost", m.DensityNextCost());
  v.Derived("DensityCurrentVal", m.DensityCurrentVal());
  v.Derived("DensityNextVal", m.DensityNextVal());
  v.Derived("SpeedNextCost", m.SpeedNextCost());
  v.Derived("SpeedCurrentVal", m.SpeedCurrentVal());
  v.Derived("SpeedNextVal", m.SpeedNextVal());
}

template <class V>
void DescribeFields(V& v, BuildingModel& m) {
  v.Field("Name", m.Name);
  v.Field("Cost", m.Cost);
  v.Field("IsUnlocked", m.IsUnlocked);
}

template <class V>
void DescribeFields(V& v, NewCityModel& m) {
  v.Field("Id", m.Id);
  v.Field("Name", m.Name);
  v.Field("IsUnlocked", m.IsUnlocked);
  v.Field("UnlockCost", m.UnlockCost);
  v.Record("Bus", m.Bus);
  v.Record("People", m.People);
  v.Record("Station", m.Station);
  // The seven buildings share one type, so a path tells them apart by these member names, not by
  // BuildingModel::Name.
  v.Record("GasTank1", m.GasTank1);
  v.Record("GasTank2", m.GasTank2);
  v.Record("Bank", m.Bank);
  v.Record("FoodStall", m.FoodStall);
  v.Record("Billboard", m.Billboard);
  v.Record("Trees", m.Trees);
  v.Record("Decorations", m.Decorations);
}

template <class V>
void DescribeFields(V& v, PlayerModel& m) {
  v.Field("Level", m.Level);
  v.Field("CurrentProgress", m.CurrentProgress);
  v.Field("CurrentLevelTarget", m.CurrentLevelTarget);
  v.Field("IsTutorialCompleted", m.IsTutorialCompleted);
  v.Field("GlobalProfitMultiplier", m.GlobalProfitMultiplier);
  v.Field("GlobalSpeedMultiplier", m.GlobalSpeedMultiplier);
  v.Field("BaseLevelReward", m.BaseLevelReward);
  v.Field("LevelRewardMultiplier", m.LevelRewardMultiplier);
}

template <class V>
void DescribeFields(V& v, BoostModel& m) {
  v.Field("ProfitBoostDuration", m.ProfitBoostDuration);
  v.Field("FreeRewardTimer", m.FreeRewardTimer);
  v.Field("FreeRewardProgress", m.FreeRewardProgress);
  // Uses this record's own timer, whereas the ticket profits use the live tree's boost, so the two
  // can disagree when another tree is walked.
  v.Derived("ProfitBoostMultiplier", m.ProfitBoostMultiplier());
}

template <class V>
void DescribeFields(V& v, GameSettingModel& m) {
  v.Field("Music", m.Music);
  v.Field("SoundFx", m.SoundFx);
  v.Field("Notifications", m.Notifications);
  v.Field("HapticFeedBack", m.HapticFeedBack);
}

template <class V>
void DescribeFields(V& v, NewGameDataModel& m) {
  v.Field("WorldName", m.WorldName);
  // Passed on without a range check. In the live tree, an index outside Cities written here makes
  // the bus capacities further down throw std::logic_error.
  v.Field("ActiveCityIndex", m.ActiveCityIndex);
  v.Record("Player", m.Player);
  // A copy of the economy core's figure, so writing it does not by itself change the live balance.
  v.Field("CurrentBalance", m.CurrentBalance);
  v.Field("CurrentGemBalance", m.CurrentGemBalance);
  v.Field("TimeStamp", m.TimeStamp);
  v.Record("GameSettings", m.GameSettings);
  // The visitor receives the vector itself, so indexing, bounds checks and the DescribeFields call
  // for each element are its job.
  v.List("Cities", m.Cities);
  v.Record("Boosts", m.Boosts);
}

}  // namespace omnibus
