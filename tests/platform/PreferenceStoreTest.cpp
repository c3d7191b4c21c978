/*
 * Exercises PreferenceStore, a typed key-value store that can keep its values in a JSON file, and
 * the PlayerPrefs statics that act on one chosen store. Persistence is checked by opening a second
 * store on the same path, which loads what the first one wrote. Damage is checked through the
 * folder's entries, the bytes set aside and the captured log lines. The clock is pinned because
 * its time becomes part of the name a damaged file is kept under.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/clock/LocalClock.h"
#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace omnibus {
namespace {

using Names = std::vector<std::string>;

// Joins prefix and index, as in "f0" or "s3". The prefix keeps floats, ints and strings apart,
// since a key holds one type at a time.
std::string Key(char prefix, std::size_t index) {
  std::string key(1, prefix);
  key += std::to_string(index);
  return key;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  PreferenceStoreTest() {
    // 03:40:17 on this day gives the suffix 20261223T034017 that the tests below spell out; the
    // fraction of a second does not show in it.
    LocalClock::SetFixed(DateTime::FromCivil(2026, 12, 23, 3, 40, 17, 1'234'567, DateTimeKind::Local));
  }
  ~PreferenceStoreTest() override { LocalClock::SetFixed(std::nullopt); }

  test::TempFolder folder;
  // Must stay below folder: members are initialized in declaration order, and this one reads
  // folder.
  const std::filesystem::path file = folder / PlayerPrefs::kFileName;
};

TEST_F(PreferenceStoreTest, EachKeyHoldsOneType) {
  PreferenceStore store;
  EXPECT_EQ(store.GetString("k"), "");
  EXPECT_EQ(store.GetInt("k"), 0);
  EXPECT_EQ(store.GetFloat("k"), 0.0f);
  EXPECT_EQ(store.GetInt("k", 9), 9);
  EXPECT_FALSE(store.HasKey("k"));

  store.SetInt("k", 7);
  EXPECT_TRUE(store.HasKey("k"));
  EXPECT_EQ(store.GetInt("k", -1), 7);
  // A read of another type gets the fallback, not a conversion: the stored 7 does not come back as
  // 7.0f.
  EXPECT_EQ(store.GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(store.GetString("k", "none"), "none");

  store.SetFloat("k", 2.5f);
  EXPECT_EQ(store.GetFloat("k", -1.0f), 2.5f);
  // Setting the float replaced the int under the same key, so the int read falls back.
  EXPECT_EQ(store.GetInt("k", -1), -1);

  store.SetString("k", "seven");
  EXPECT_EQ(store.GetString("k"), "seven");
  EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAll) {
  PreferenceStore store(file);
  store.SetInt("a", 1);
  store.SetString("b", "2");
  store.SetFloat("c", 3.0f);
  store.DeleteKey("a");
  store.DeleteKey("never-set");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));
  EXPECT_FALSE(PreferenceStore(file).HasKey("a"));

  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
  const PreferenceStore reopened(file);
  EXPECT_FALSE(reopened.HasKey("b"));
  EXPECT_FALSE(reopened.HasKey("c"));
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningBitForBit) {
  // JSON numbers cannot express infinity or NaN, so those need another form in the file. The
  // signed zeros and the values below FLT_MIN catch a lost sign or a flush to zero.
  const float floats[] = {0.1f,     1.0f / 3.0f, -0.0f, 0.0f, 3.0f, 16777215.0f, FLT_MAX, -FLT_MAX,
                          FLT_MIN, std::numeric_limits<float>::denorm_min(), 1e-40f,
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  const int ints[] = {0, -1, INT_MIN, INT_MAX};
  // The length 10 counts the nul inside (3 + 1 + 6); built from the bare literal, the string would
  // end after "nul".
  const std::string strings[] = {"", "Gare du Nord \xE2\x9C\x93", "quote \" backslash \\ tab \t\nline",
                                 std::string("nul\0inside", 10)};
  {
    PreferenceStore store(file);
    for (std::size_t i = 0; i < std::size(floats); ++i) store.SetFloat(Key('f', i), floats[i]);
    for (std::size_t i = 0; i < std::size(ints); ++i) store.SetInt(Key('i', i), ints[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i) store.SetString(Key('s', i), strings[i]);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("", "empty key");
  }
  test::LogCapture log;
  const PreferenceStore reopened(file);
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    // Compared as bits because -0.0f == 0.0f would hide a lost sign. The fallback 42 is in neither
    // number list, so a missing key cannot pass for a stored value.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(reopened.GetFloat(Key('f', i), 42.0f)),
              std::bit_cast<std::uint32_t>(floats[i]))
        << floats[i];
  }
  for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(reopened.GetInt(Key('i', i), 42), ints[i]);
  for (std::size_t i = 0; i < std::size(strings); ++i)
    EXPECT_EQ(reopened.GetString(Key('s', i), "missing"), strings[i]);
  // Only NaN-ness is checked, which leaves the payload bits open.
  EXPECT_TRUE(std::isnan(reopened.GetFloat("nan")));
  EXPECT_EQ(reopened.GetString(""), "empty key");
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(PreferenceStoreTest, NegativeZeroOverZeroIsAChange) {
  {
    PreferenceStore store(file);
    store.SetFloat("x", 0.0f);
    // The two zeros compare equal, so a store that skipped the write for an equal value would
    // leave 0.0f on disk.
    store.SetFloat("x", -0.0f);
  }
  EXPECT_TRUE(std::signbit(PreferenceStore(file).GetFloat("x", 1.0f)));
}

TEST_F(PreferenceStoreTest, EveryChangeIsOnDiskAtOnceWithNoTemporaryLeft) {
  PreferenceStore store(file);
  store.SetInt("coins", 10);
  // The first store is still open here, so the value must come from the write made by SetInt and
  // not from a destructor.
  EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 10);
  store.SetInt("coins", 11);
  EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 11);
  store.SetString("coins", "many");
  EXPECT_EQ(PreferenceStore(file).GetString("coins"), "many");
  store.DeleteKey("coins");
  EXPECT_FALSE(PreferenceStore(file).HasKey("coins"));
  EXPECT_EQ(folder.Entries(), Names{"prefs.json"});
}

TEST_F(PreferenceStoreTest, DamagedFileIsSetAsideWithItsBytesAndReported) {
  // An empty file counts as damage, not as a fresh start. Among the numbers, 3000000000 is above
  // INT_MAX, -2147483649 is one below INT_MIN, and 1e39 exceeds FLT_MAX (about 3.4e38). The last
  // two cases are a key held under two types and a section the store does not know.
  const std::string damaged[] = {
      "{oops",
      "",
      "null",
      "[1, 2]",
      "\xff\xfe{}",
      R"({"ints": {"a": "text"}})",
      R"({"ints": {"a": 1.5}})",
      R"({"ints": {"a": 3000000000}})",
      R"({"ints": {"a": -2147483649}})",
      R"({"ints": [1]})",
      R"({"floats": {"a": 1e39}})",
      R"({"floats": {"a": "loud"}})",
      R"({"floats": {"a": null}})",
      R"({"strings": {"a": 1}})",
      R"({"ints": {"a": 1}, "strings": {"a": "x"}})",
      R"({"bools": {"a": true}})",
  };
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(bytes);
    // A folder for each case: the clock stands still, so in a shared one the second damaged file
    // would get a "-2" name.
    test::TempFolder place;
    const auto path = place / "prefs.json";
    const auto aside = place / "prefs.json.damaged-20261223T034017";
    WriteFileAtomically(path, bytes);
    test::LogCapture log;
    PreferenceStore store(path);
    EXPECT_FALSE(store.HasKey("a"));
    // The set-aside file is the only entry, so opening moves the damaged one and does not yet
    // write a new one.
    EXPECT_EQ(place.Entries(), Names{aside.filename().string()});
    EXPECT_EQ(ReadWholeFile(aside, PreferenceStore::kMaxFileBytes), bytes);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_NE(log.lines[0].message.find(aside.string()), std::string::npos) << log.lines[0].message;

    store.SetInt("a", 5);  // the store carries on with a fresh file
    EXPECT_EQ(PreferenceStore(path).GetInt("a"), 5);
  }
}

TEST_F(PreferenceStoreTest, AFileThatCannotBeReadIsKeptAsideNotWrittenOver) {
  // A folder where the file should be: reading it fails, as for a file the player may not read.
  std::filesystem::create_directory(file);
  // Shows below that the folder was moved whole, with its contents.
  WriteFileAtomically(file / "inside", "kept");
  test::LogCapture log;
  PreferenceStore store(file);
  const auto aside = folder / "prefs.json.damaged-20261223T034017";
  EXPECT_EQ(store.problem().keptAs, aside);
  EXPECT_FALSE(store.problem().detached);
  EXPECT_NE(store.problem().reason.find("unreadable"), std::string::npos) << store.problem().reason;
  EXPECT_EQ(ReadWholeFile(aside / "inside", PreferenceStore::kMaxFileBytes), "kept");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, LogLevel::Error);

  store.SetInt("a", 5);
  EXPECT_EQ(PreferenceStore(file).GetInt("a"), 5);
}

TEST_F(PreferenceStoreTest, ReadOnlyAccessReadsButNeverWritesOrMoves) {
  WriteFileAtomically(file, R"({"strings": {"Language": "zh"}})");
  {
    PreferenceStore store(file, PreferenceStore::Access::ReadOnly);
    EXPECT_EQ(store.GetString("Language"), "zh");
    // Neither change may reach the file, whose bytes are compared once the store is gone.
    store.SetFloat("Subs1Timer", 5);
    store.DeleteKey("Language");
  }
  EXPECT_EQ(ReadWholeFile(file, PreferenceStore::kMaxFileBytes), R"({"strings": {"Language": "zh"}})");

  WriteFileAtomically(file, "{oops");
  test::LogCapture log;
  // Read-only, the damaged file stays under its own name and the report is a Warning; a writing
  // store moves it and reports an Error.
  PreferenceStore store(file, PreferenceStore::Access::ReadOnly);
  store.SetInt("a", 1);
  EXPECT_EQ(folder.Entries(), Names{"prefs.json"});
  EXPECT_EQ(ReadWholeFile(file, PreferenceStore::kMaxFileBytes), "{oops");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
}

TEST_F(PreferenceStoreTest, SecondDamageInTheSameSecondGetsItsOwnName) {
  test::LogCapture log;
  for (int i = 0; i < 2; ++i) {
    // Writes "#0", then "#1". Neither is JSON, and the different bytes tell which round ended up
    // under the "-2" name.
    WriteFileAtomically(file, Key('#', i));
    PreferenceStore store(file);
  }
  EXPECT_EQ(folder.Entries(),
            (Names{"prefs.json.damaged-20261223T034017", "prefs.json.damaged-20261223T034017-2"}));
  EXPECT_EQ(ReadWholeFile(folder / "prefs.json.damaged-20261223T034017-2", PreferenceStore::kMaxFileBytes), "#1");
}

TEST_F(PreferenceStoreTest, HandWrittenFileInTheRightShapeIsAccepted) {
  test::LogCapture log;
  // A missing "ints" section and an empty "strings" are both fine. The integer 1 is taken as a
  // float, though 1.5 among the ints is damage, and infinity is spelled as a string.
  WriteFileAtomically(file, R"({"floats": {"volume": 1, "pitch": 0.5, "gain": "-inf"}, "strings": {}})");
  const PreferenceStore store(file);
  EXPECT_EQ(store.GetFloat("volume"), 1.0f);
  EXPECT_EQ(store.GetFloat("pitch"), 0.5f);
  EXPECT_EQ(store.GetFloat("gain"), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(folder.Entries(), Names{"prefs.json"});
}

// Opening the store must not wait on a FIFO nor read a file no preferences come near whole.
TEST_F(PreferenceStoreTest, AFifoOrAnOversizedFileIsReportedAndNotRead) {
  test::TempFolder fifoPlace, hugePlace;
  // Nobody opens the FIFO for writing, so a blocking open for reading would never return.
  ASSERT_EQ(::mkfifo((fifoPlace / "prefs.json").c_str(), 0600), 0);
  // The JSON is valid and padded with spaces, so its size alone can be the reason key "a" is not
  // found.
  WriteFileAtomically(hugePlace / "prefs.json", R"({"ints": {"a": 1}})" + std::string(PreferenceStore::kMaxFileBytes, ' '));
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {fifoPlace / "prefs.json", "it is a FIFO, not a regular file"},
      {hugePlace / "prefs.json", "more than the 1048576"},
  };
  for (const auto& [path, reason] : cases) {
    test::LogCapture log;
    const PreferenceStore store(path);
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_EQ(log.lines.size(), 1u) << reason;
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_NE(log.lines[0].message.find(reason), std::string::npos) << log.lines[0].message;
  }
}

TEST_F(PreferenceStoreTest, ChangeThatCannotBeWrittenIsReportedAndKept) {
  std::filesystem::create_directory(folder / "sub");
  PreferenceStore store(folder / "sub" / "prefs.json");
  // Removed after the store has opened, so that opening succeeds and only the later write fails.
  std::filesystem::remove(folder / "sub");
  // Starts after construction, so the single line expected below comes from SetInt.
  test::LogCapture log;
  store.SetInt("level", 3);
  EXPECT_EQ(store.GetInt("level"), 3);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, LogLevel::Error);
  EXPECT_NE(log.lines[0].message.find((folder / "sub" / "prefs.json").string()), std::string::npos)
      << log.lines[0].message;
}

// The store that PlayerPrefs acts on is static state. UseDefault on both sides keeps a choice or a
// value from reaching the next test.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  PlayerPrefsTest() { PlayerPrefs::UseDefault(); }
  ~PlayerPrefsTest() override { PlayerPrefs::UseDefault(); }
};

TEST_F(PlayerPrefsTest, StaticsActOnTheChosenStore) {
  PreferenceStore chosen;
  PlayerPrefs::Use(chosen);
  PlayerPrefs::SetInt("level", 4);
  PlayerPrefs::SetFloat("volume", 0.25f);
  PlayerPrefs::SetString("name", "Depot");
  EXPECT_EQ(chosen.GetInt("level"), 4);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Depot");
  // The one-type rule holds through the statics too: "volume" is a float, so the int read falls
  // back.
  EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
  PlayerPrefs::DeleteKey("level");
  EXPECT_FALSE(chosen.HasKey("level"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(PlayerPrefsTest, DestroyedStoreHandsBackToTheBuiltInOne) {
  PlayerPrefs::SetInt("built-in", 1);
  {
    PreferenceStore chosen;
    PlayerPrefs::Use(chosen);
    PlayerPrefs::SetInt("chosen", 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("built-in"));
  }
  // Destroying the store in use switches back to the built-in one, which kept its value meanwhile;
  // nothing from the chosen store is carried over.
  EXPECT_EQ(PlayerPrefs::GetInt("built-in"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("chosen"));
  // UseDefault also empties the built-in store, which is what the fixture relies on.
  PlayerPrefs::UseDefault();
  EXPECT_FALSE(PlayerPrefs::HasKey("built-in"));
}

}  // namespace
}  // namespace omnibus
