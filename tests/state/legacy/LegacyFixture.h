/*
 * Writes the bytes of an old save as a tree of records. Build opens the stream and writes the
 * root, and the private methods each write one kind of record, nearly all through Record, which
 * applies the omission and naming switches. All of them append to one builder, so the bytes come
 * out depth first, and ids are drawn from one shared counter. Set the public fields before calling
 * Build.
 */
#pragma once
// A small legacy save stream for tests and fuzz seeds, with switches for the faults a reader must
// refuse.

#include "state/savefile/StreamBuilder.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace omnibus::test {

// A legacy stream in the old serializer's shape: records by reference are written in place here,
// which the format allows and the reader must take the same way.
struct LegacyFixture {
  int cities = 2;
  // Length of the list's item array, which must be at least `cities`: the slots left over are
  // filled with nulls, but a smaller value would announce fewer items than are written.
  int capacity = 4;
  // Written independently of the items, so it can contradict them. With two cities and four slots,
  // 3 points at a null slot and 5 points past the array.
  std::optional<int> size;       // the list's count; the number of cities when unset
  bool backingFields = false;    // member names as automatic properties store them
  // Matched by plain name at every depth: omitting "IsUnlocked" removes it from the cities and
  // from their buildings alike.
  std::set<std::string> omit;    // fields left out of every record

  std::vector<std::uint8_t> Build() const {
    StreamBuilder b;
    // Restarting the counter makes repeated builds give the same bytes. Starting at 10 keeps clear
    // of ids 1 to 3, which the root, the library and the world name use.
    next_ = 10;
    b.Header(1).Library(2, "Old, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    // The time stamp packs two values into one number: ticks in the low 62 bits and the kind in
    // the top two, where 2 reads back as local time.
    Record(b, 1, "GameDataModel",
           {{test::Text("WorldName"), [](StreamBuilder& s) { s.String(3, "Default"); }},
            {test::Prim("ActiveCityIndex", test::kInt32), [](StreamBuilder& s) { s.I32(1); }},
            {test::Cls("Player", "PlayerModel", 2), [this](StreamBuilder& s) { Player(s); }},
            {test::Prim("CurrentBalance", test::kDouble), [](StreamBuilder& s) { s.F64(1234.5); }},
            {test::Prim("TimeStamp", test::kDateTime), [](StreamBuilder& s) { s.U64(637'500'000'000'000'000ull | 2ull << 62); }},
            {test::Cls("GameSettings", "GameSettingModel", 2), [this](StreamBuilder& s) { Settings(s); }},
            {test::Sys("Cities", "System.Collections.Generic.List`1[[CityModel, Old]]"), [this](StreamBuilder& s) { List(s); }},
            {test::Cls("Boosts", "BoostModel", 2), [this](StreamBuilder& s) { Boosts(s); }}});
    return b.End().bytes;
  }

 private:
  using Field = std::pair<MemberSpec, std::function<void(StreamBuilder&)>>;

  // A class record names all its members before the first value, so names and value writers are
  // gathered into two parallel lists first. A field must be dropped from both, or every later
  // value would be read under the wrong name.
  void Record(StreamBuilder& b, std::int32_t id, const char* cls, std::vector<Field> fields) const {
    std::vector<MemberSpec> members;
    std::vector<std::function<void(StreamBuilder&)>> values;
    for (Field& f : fields) {
      // Tested before the name is wrapped, so `omit` works the same in both naming forms.
      if (omit.contains(f.first.name)) continue;
      if (backingFields) f.first.name = "<" + f.first.name + ">k__BackingField";
      members.push_back(f.first);
      values.push_back(f.second);
    }
    // The last argument is the id of the library that Build declared, so that must already be in
    // the stream.
    b.Class(id, cls, members, 2);
    // Values follow in member order. A writer for a nested record calls Record again from here,
    // which is why a parent's id is lower than those of its children.
    for (auto& write : values) write(b);
  }
  // Const, because the writers run from the const Build; hence the mutable counter.
  std::int32_t Id() const { return next_++; }

  void Player(StreamBuilder& b) const {
    Record(b, Id(), "PlayerModel",
           {{test::Prim("Level", test::kInt32), [](StreamBuilder& s) { s.I32(7); }},
            {test::Prim("CurrentProgress", test::kSingle), [](StreamBuilder& s) { s.F32(0.25f); }},
            {test::Prim("IsTutorialCompleted", test::kBool), [](StreamBuilder& s) { s.U8(1); }}});
  }
  void Settings(StreamBuilder& b) const {
    Record(b, Id(), "GameSettingModel",
           {{test::Prim("Music", test::kBool), [](StreamBuilder& s) { s.U8(1); }},
            {test::Prim("SoundFx", test::kBool), [](StreamBuilder& s) { s.U8(0); }},
            {test::Prim("Notifications", test::kBool), [](StreamBuilder& s) { s.U8(1); }},
            {test::Prim("HapticFeedBack", test::kBool), [](StreamBuilder& s) { s.U8(0); }}});
  }
  void Boosts(StreamBuilder& b) const {
    Record(b, Id(), "BoostModel", {{test::Prim("ProfitBoostDuration", test::kSingle), [](StreamBuilder& s) { s.F32(90); }}});
  }
  void Building(StreamBuilder& b, bool unlocked) const {
    Record(b, Id(), "BuildingModel", {{test::Prim("IsUnlocked", test::kBool), [unlocked](StreamBuilder& s) { s.U8(unlocked); }}});
  }
  void City(StreamBuilder& b, int i) const {
    // Adds the city's index to a base that differs from field to field, so swapped fields or
    // cities show up: TicketLevel is 10 in city 0 and 11 in city 1. The base is captured by value
    // because the returned writer outlives this call.
    const auto level = [i](int base) { return [i, base](StreamBuilder& s) { s.I32(base + i); }; };
    Record(b, Id(), "CityModel",
           {{test::Prim("Id", test::kInt32), level(0)},
            {test::Prim("IsUnlocked", test::kBool), [](StreamBuilder& s) { s.U8(1); }},
            {test::Cls("Bus", "BusModel", 2), [=, this](StreamBuilder& s) {
               Record(s, Id(), "BusModel",
                      {{test::Cls("Parameters", "BusParameters", 2), [this](StreamBuilder& p) {
                          Record(p, Id(), "BusParameters", {{test::Prim("SpeedBaseVal", test::kSingle), [](StreamBuilder& v) { v.F32(4.5f); }}});
                        }},
                       {test::Prim("TicketLevel", test::kInt32), level(10)},
                       {test::Prim("SpeedLevel", test::kInt32), level(20)},
                       {test::Prim("CapacityLevel", test::kInt32), level(30)}});
             }},
            {test::Cls("People", "PeopleModel", 2), [=, this](StreamBuilder& s) {
               Record(s, Id(), "PeopleModel", {{test::Prim("DensityLevel", test::kInt32), level(40)}});
             }},
            {test::Cls("Station", "StationModel", 2), [=, this](StreamBuilder& s) {
               Record(s, Id(), "StationModel",
                      {{test::Prim("StationBuildingType", test::kInt32), level(0)},
                       {MemberSpec{"StationBuildingTypeCosts", 7, test::kDouble, {}, 0},
                        [this](StreamBuilder& p) { p.PrimitiveArray(Id(), 2, test::kDouble).F64(500).F64(900); }},
                       {test::Prim("CurrentPeopleCountInStation", test::kInt32), level(50)},
                       {test::Prim("StationCapacityLevel", test::kInt32), level(60)}});
             }},
            {test::Cls("GasTank1", "BuildingModel", 2), [this, i](StreamBuilder& s) { Building(s, i == 0); }},
            {test::Cls("GasTank2", "BuildingModel", 2), [this](StreamBuilder& s) { Building(s, false); }},
            {test::Cls("Bank", "BuildingModel", 2), [this](StreamBuilder& s) { Building(s, true); }}});
  }
  void List(StreamBuilder& b) const {
    b.Class(Id(), "System.Collections.Generic.List`1[[CityModel, Old]]",
            {test::Obj("_items"), test::Prim("_size", test::kInt32), test::Prim("_version", test::kInt32)});
    // The item array is written in place, straight after the list's member names, with its own id
    // and `capacity` as its length. The items must follow at once.
    b.U8(7).I32(Id()).U8(0).I32(1).I32(capacity).U8(4).Str("CityModel").I32(2);
    for (int i = 0; i < cities; ++i) City(b, i);
    // Fills the unused slots: capacity 4 with 2 cities needs a run of 2 nulls. With a full array
    // no run is written.
    if (capacity > cities) b.NullRun(capacity - cities);
    // The list's other two members come after the whole array, in declared order: `_size`, then
    // `_version`.
    b.I32(size.value_or(cities)).I32(cities);
  }

  mutable std::int32_t next_ = 10;
};

}  // namespace omnibus::test
