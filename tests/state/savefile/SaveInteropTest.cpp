// The save files must pass both ways between our codec and the object serializer of the runtime
// that wrote the phone edition's files. tests/interop/SaveFileReference.cs and
// LegacySaveReference.cs write every shape of file that serializer can produce and print what
// they hold; both sides print values as their exact bits, in the order the file keeps them.

#include "state/legacy/LegacySaveFile.h"
#include "state/model/ModelFields.h"
#include "state/persistence/SaveDictionary.h"
#include "state/savefile/SaveFileCodec.h"
#include "state/tuning/DefaultGameData.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace omnibus {
namespace {

namespace fs = std::filesystem;

// std::system returns a wait status, not an exit code. A command that was ended by a signal gives
// -1, which callers treat like any other nonzero result.
int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The quotes keep a path with spaces together as one shell argument.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Binary mode keeps each byte as it is. A file that cannot be opened reads as an empty string.
std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  const std::string text = ReadText(path);
  return {text.begin(), text.end()};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before another program is started to read it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

std::string Hex(std::uint64_t bits, int digits) {
  // Room for 16 hex digits and the terminator, the longest a 64-bit value can need; shorter values
  // are padded with zeros to the given width.
  char text[17];
  std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(bits));
  return text;
}
// Printing bits instead of decimals tells -0.0 from 0.0 and shows a difference in the last place.
// 1.0 prints as 3ff0000000000000.
std::string Bits(double value) { return Hex(std::bit_cast<std::uint64_t>(value), 16); }
// Floats keep their own 8 digits: 1.0f prints as 3f800000. Going through double would give 16
// digits and no longer match the reference.
std::string Bits(float value) { return Hex(std::bit_cast<std::uint32_t>(value), 8); }

// The reference's printed form of a current save file.
std::string Print(const SaveFileContents& contents) {
  std::string text = "timestamp " + Hex(contents.timeStampRaw, 16) + "\n";
  // Pairs are printed in file order without sorting, so a changed order fails the comparison just
  // as a changed value does.
  for (const auto& [key, value] : contents.dic) text += key + "\t" + Bits(value) + "\n";
  return text;
}

// The reference's printed form of a legacy tree: path, tab, value, in member order.
class LegacyPrinter {
 public:
  // One overload for each type a record can hold; DescribeFields passes the member and its C++
  // type selects the printed form. A type without an exact overload could convert silently and
  // print in another form.
  void Field(const char* name, int value) { Line(name, std::to_string(value)); }
  void Field(const char* name, float value) { Line(name, Bits(value)); }
  void Field(const char* name, double value) { Line(name, Bits(value)); }
  void Field(const char* name, bool value) { Line(name, value ? "1" : "0"); }
  void Field(const char* name, const std::string& value) { Line(name, value); }
  void Field(const char* name, DateTime value) {
    // Ticks and kind are printed separately, joined by a slash, so the kind is compared too.
    Line(name, std::to_string(value.Ticks) + "/" + std::to_string(static_cast<int>(value.Kind)));
  }
  void Field(const char* name, const std::vector<double>& values) {
    // The count comes first, then one line per element under name[0], name[1] and so on, so an
    // empty list still leaves a line.
    Line(std::string(name) + ".Count", std::to_string(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) Line(std::string(name) + "[" + std::to_string(i) + "]", Bits(values[i]));
  }
  template <class R>
  void Record(const std::string& name, R& record) {
    // The prefix grows on the way into a record and is put back on the way out, so siblings start
    // from the same path. The first city's bus gives "Cities[0].", then "Cities[0].Bus.", and its
    // ticket level the line "Cities[0].Bus.TicketLevel".
    const std::string outer = prefix_;
    prefix_ += name + ".";
    // The overloads below are declared after this class and are still found, because the printer
    // and they share a namespace and the call is looked up by its arguments when the template is
    // instantiated.
    DescribeFields(*this, record);
    prefix_ = outer;
  }
  template <class R>
  void List(const char* name, std::vector<R>& records) {
    Line(std::string(name) + ".Count", std::to_string(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i) Record(std::string(name) + "[" + std::to_string(i) + "]", records[i]);
  }
  // Prints nothing, so values reported as derived stay out of the compared text.
  template <class T>
  void Derived(const char*, T) {}

  const std::string& text() const { return text_; }

 private:
  void Line(const std::string& name, const std::string& value) { text_ += prefix_ + name + "\t" + value + "\n"; }
  std::string prefix_;
  std::string text_;
};

// The names and the order of calls in these functions decide the printed lines. Both have to agree
// with what the reference prints, so a member moved or renamed here breaks the comparison even
// when the file was read correctly.
template <class V>
void DescribeFields(V& v, BusModel& m) {
  v.Record("Parameters", m.Parameters);
  v.Field("TicketLevel", m.TicketLevel);
  v.Field("SpeedLevel", m.SpeedLevel);
  v.Field("CapacityLevel", m.CapacityLevel);
}
// Costs, people counts and levels all go through the Field overloads; only Parameters opens a path
// of its own.
template <class V>
void DescribeFields(V& v, StationModel& m) {
  v.Record("Parameters", m.Parameters);
  v.Field("StationBuildingType", m.StationBuildingType);
  v.Field("StationBuildingTypeCosts", m.StationBuildingTypeCosts);
  v.Field("CurrentPeopleCountInStation", m.CurrentPeopleCountInStation);
  v.Field("CurrentPeopleWaitingInLine", m.CurrentPeopleWaitingInLine);
  v.Field("StationCapacityLevel", m.StationCapacityLevel);
  v.Field("QueueCapacityLevel", m.QueueCapacityLevel);
}
template <class V>
void DescribeFields(V& v, PeopleModel& m) {
  v.Record("Parameters", m.Parameters);
  v.Field("DensityLevel", m.DensityLevel);
  v.Field("SpeedLevel", m.SpeedLevel);
}
// Nested records print under the city's path, so the two gas tanks stay apart by name even though
// their fields are alike.
template <class V>
void DescribeFields(V& v, CityModel& m) {
  v.Field("Id", m.Id);
  v.Field("Name", m.Name);
  v.Field("IsUnlocked", m.IsUnlocked);
  v.Field("UnlockCost", m.UnlockCost);
  v.Record("Bus", m.Bus);
  v.Record("People", m.People);
  v.Record("Station", m.Station);
  v.Record("GasTank1", m.GasTank1);
  v.Record("GasTank2", m.GasTank2);
  v.Record("Bank", m.Bank);
}
// Starting point for a whole legacy save: it runs with an empty prefix, so these names stand at
// the beginning of their lines.
template <class V>
void DescribeFields(V& v, GameDataModel& m) {
  v.Field("WorldName", m.WorldName);
  v.Field("ActiveCityIndex", m.ActiveCityIndex);
  v.Record("Player", m.Player);
  v.Field("CurrentBalance", m.CurrentBalance);
  v.Field("TimeStamp", m.TimeStamp);
  v.Record("GameSettings", m.GameSettings);
  v.List("Cities", m.Cities);
  v.Record("Boosts", m.Boosts);
}

// Takes a copy because the describing functions work on non-const references, while callers pass a
// freshly read value.
std::string Print(GameDataModel data) {
  LegacyPrinter printer;
  DescribeFields(printer, data);
  return printer.text();
}

// Every shape SaveFileReference.cs writes, by what the runtime's dictionary went through.
enum class History {
  Insertions,  ///< Filled by adds alone, as the game's save step fills it.
  Other,       ///< Overwrites, removals, a capacity or another comparer; values still round-trip.
  Unusable,    ///< Nothing the game could load.
};
struct CurrentShape {
  // Also the stem of the shape's files: .dat holds what the runtime wrote, .txt what it says the
  // file contains.
  const char* name;
  History history;
};
// The names must agree with the files the reference writes. The history decides which tests use a
// shape: unusable ones must be refused, the rest must round-trip, and the insertion ones must also
// match byte for byte.
constexpr CurrentShape kCurrentShapes[] = {
    {"new-game", History::Insertions},         {"reversed", History::Insertions},
    {"shuffled", History::Insertions},         {"five-cities", History::Insertions},
    {"active-quest", History::Insertions},     {"no-gem-balance", History::Insertions},
    {"special-values", History::Insertions},   {"empty", History::Insertions},
    {"rewritten-values", History::Other},      {"removals", History::Other},
    {"emptied", History::Other},               {"presized", History::Other},
    {"ordinal-comparer", History::Other},      {"culture-comparer", History::Other},
    {"null-dictionary", History::Unusable},
};
constexpr const char* kLegacyShapes[] = {"nine-cities", "five-cities", "three-cities-grade-0"};
constexpr const char* kUnusableLegacyShapes[] = {"ten-cities", "city-without-bank"};
// Each legacy shape is written in both forms, with names such as "fields-nine-cities.dat": three
// usable shapes make six files, two unusable ones make four.
constexpr const char* kLegacyForms[] = {"fields", "properties"};

// One temporary folder per run: the compiled references and the files they wrote.
class SaveInterop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Returning with both the folder and the error empty is how SetUp learns that the tools are
    // missing and that the tests are to be skipped.
    if (Shell("command -v mcs > /dev/null && command -v mono > /dev/null") != 0) return;
    // mkdtemp replaces the six X characters in place, so the string has to be writable and holds
    // the real path only after the call.
    std::string pattern = (fs::temp_directory_path() / "omnibus-save-interop-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      setupError_ = "no temporary folder";
      return;
    }
    // Set before Prepare runs, because File builds its paths from this folder.
    folder_ = pattern;
    setupError_ = Prepare();
  }
  static void TearDownTestSuite() {
    // The folder stays empty when none was created, and then there is nothing to remove.
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  void SetUp() override {
    // Skips only when the tools are absent. Any other trouble in the preparation has left a
    // message, and the check below fails each test with it before its body runs.
    if (folder_.empty() && setupError_.empty()) {
      GTEST_SKIP() << "mcs and mono are needed to run the reference (Debian packages mono-mcs and "
                      "mono-runtime; ./test installs them)";
    }
    ASSERT_EQ(setupError_, "");
  }

  static fs::path File(const std::string& name) { return folder_ / name; }

  // What the runtime reads from a file, in the reference's printed form.
  static std::string RuntimeReads(const fs::path& file) {
    // Errors go to a separate log, so a warning from the runtime cannot mix with the text being
    // compared.
    const fs::path out = file.string() + ".read";
    if (Shell("mono " + Quoted(folder_ / "current" / "Omnibus.exe") + " read " + Quoted(file) + " > " +
              Quoted(out) + " 2> " + Quoted(out.string() + ".log")) != 0) {
      // Returned in place of the contents: it cannot equal a printed save, so the caller's
      // comparison fails and shows the reason.
      return "the runtime refused the file: " + ReadText(out.string() + ".log");
    }
    return ReadText(out);
  }

 private:
  // Returns an empty string on success and otherwise a message with the tool's log; Run and
  // Prepare follow the same convention. Programs need separate folders, since each is built as
  // Omnibus.exe.
  static std::string Compile(const fs::path& source, const fs::path& into) {
    fs::create_directories(into);
    const fs::path log = into / "mcs.log";
    if (Shell("mcs -out:" + Quoted(into / "Omnibus.exe") + " " + Quoted(source) + " > " + Quoted(log) + " 2>&1") != 0) {
      return "the reference " + source.string() + " did not compile: " + ReadText(log);
    }
    return "";
  }

  // Arguments are passed to the shell as they are, so the caller quotes the paths among them.
  static std::string Run(const fs::path& program, const std::string& arguments) {
    const fs::path log = program.parent_path() / "run.log";
    if (Shell("mono " + Quoted(program) + " " + arguments + " > " + Quoted(log) + " 2>&1") != 0) {
      return "the reference " + program.string() + " failed: " + ReadText(log);
    }
    return "";
  }

  static std::string Prepare() {
    {
      // The enclosing block closes the file, which makes sure all lines are on disk before the
      // reference reads it below.
      std::ofstream values(File("new-game-values.txt"));
      for (const auto& [key, value] : WriteDataToDictionary(CreateDefaultGameData())) {
        values << key << '\t' << Bits(value) << '\n';
      }
    }
    // The folder with the reference sources is a macro supplied by the build.
    const fs::path interop = OMNIBUS_INTEROP_DIR;
    std::string error = Compile(interop / "SaveFileReference.cs", File("current"));
    if (error.empty()) {
      error = Run(File("current") / "Omnibus.exe",
                  "shapes " + Quoted(File("new-game-values.txt")) + " " + Quoted(folder_));
    }
    // The same records once more with every field as an automatic property.
    {
      // Matches a line holding nothing but a plain public field and captures it without the
      // semicolon: "  public int Id;" becomes "  public int Id { get; set; }". Other lines,
      // methods included, are copied unchanged.
      const std::regex field(R"(^( *public [A-Za-z<>\[\]]+ [A-Za-z0-9]+);$)");
      std::ifstream fields(interop / "LegacySaveReference.cs");
      std::ofstream properties(File("LegacyProperties.cs"));
      for (std::string line; std::getline(fields, line);) properties << std::regex_replace(line, field, "$1 { get; set; }") << '\n';
    }
    const std::pair<fs::path, const char*> legacy[] = {{interop / "LegacySaveReference.cs", "fields"},
                                                       {File("LegacyProperties.cs"), "properties"}};
    for (const auto& [source, form] : legacy) {
      // Each step runs only while no error has been recorded, so the message returned is that of
      // the first failure and not of one that followed from it.
      if (error.empty()) error = Compile(source, File(form));
      if (error.empty()) error = Run(File(form) / "Omnibus.exe", "write " + Quoted(folder_) + " " + form);
    }
    return error;
  }

  // Static because the suite prepares the files once and gtest creates a new fixture object for
  // each test.
  static inline fs::path folder_;
  static inline std::string setupError_;
};

std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  // Lowest byte first, so fa ff ff ff gives -6. Offsets at or past the end contribute zeros, which
  // lets the caller pass the position where the shorter file ends.
  for (std::size_t i = 0; i < 4 && offset + i < bytes.size(); ++i) value |= std::uint32_t{bytes[offset + i]} << (8 * i);
  return static_cast<std::int32_t>(value);
}

TEST_F(SaveInterop, RuntimeFilesReadWithTheirValuesInTheirOrder) {
  for (const CurrentShape& shape : kCurrentShapes) {
    if (shape.history == History::Unusable) continue;
    SCOPED_TRACE(shape.name);
    const std::vector<std::uint8_t> bytes = ReadBytes(File(std::string(shape.name) + ".dat"));
    // The reference wrote the .txt next to the .dat, so its account of the contents is compared
    // with ours, including the order of the pairs.
    EXPECT_EQ(Print(ReadSaveFile(bytes)), ReadText(File(std::string(shape.name) + ".txt")));
  }
}

TEST_F(SaveInterop, RuntimeFilesWithoutADictionaryAreRefused) {
  for (const CurrentShape& shape : kCurrentShapes) {
    if (shape.history != History::Unusable) continue;
    SCOPED_TRACE(shape.name);
    EXPECT_THROW(ReadSaveFile(ReadBytes(File(std::string(shape.name) + ".dat"))), ObjectStreamError);
  }
}

TEST_F(SaveInterop, OurFilesReadInTheRuntimeWithTheSameValues) {
  for (const CurrentShape& shape : kCurrentShapes) {
    if (shape.history == History::Unusable) continue;
    SCOPED_TRACE(shape.name);
    // The contents come from the runtime's own file, so the special values and unusual orders
    // among the shapes pass through our writer as well.
    const SaveFileContents contents = ReadSaveFile(ReadBytes(File(std::string(shape.name) + ".dat")));
    const fs::path ours = File(std::string(shape.name) + ".ours");
    WriteBytes(ours, WriteSaveFile(contents));
    // The runtime reads our file here, and its output is compared with the contents we meant to
    // write.
    EXPECT_EQ(RuntimeReads(ours), Print(contents));
  }
}

// The runtime stores its dictionary's modification count ("Version") and table size
// ("HashSize"), which only a dictionary filled by insertions shares with ours; other histories are
// printed with the first difference, for the record.
TEST_F(SaveInterop, OurBytesAreTheRuntimesForDictionariesFilledByInsertions) {
  for (const CurrentShape& shape : kCurrentShapes) {
    if (shape.history == History::Unusable) continue;
    const std::vector<std::uint8_t> runtime = ReadBytes(File(std::string(shape.name) + ".dat"));
    const std::vector<std::uint8_t> ours = WriteSaveFile(ReadSaveFile(runtime));
    // Given both ends, mismatch stops at the end of the shorter file. If one is a prefix of the
    // other, the first difference is therefore the shorter length.
    const auto [oursAt, runtimeAt] = std::mismatch(ours.begin(), ours.end(), runtime.begin(), runtime.end());
    const auto first = static_cast<std::size_t>(oursAt - ours.begin());
    if (ours == runtime) {
      std::printf("[ bytes    ] %-17s identical, %zu bytes\n", shape.name, ours.size());
    } else {
      // The 32-bit view suits the two stored numbers: sizes 3 and 7 differ in their lowest byte,
      // so the offset is the start of the field and the printout shows 3 and 7.
      std::printf("[ bytes    ] %-17s differ: %zu bytes ours, %zu the runtime's; first at offset %zu, as int32 %d ours, %d the runtime's\n",
                  shape.name, ours.size(), runtime.size(), first, Int32At(ours, first), Int32At(runtime, first));
    }
    // Only this history has to match exactly; for the others the printed line is the whole result.
    if (shape.history == History::Insertions) {
      EXPECT_TRUE(ours == runtime) << shape.name << ": first difference at offset " << first;
    }
  }
}

TEST_F(SaveInterop, RuntimeLegacyFilesReadWithEveryValue) {
  for (const char* form : kLegacyForms) {
    for (const char* shape : kLegacyShapes) {
      const std::string name = std::string(form) + "-" + shape;
      SCOPED_TRACE(name);
      const std::vector<std::uint8_t> bytes = ReadBytes(File(name + ".dat"));
      // C# stores an automatic property in a field of this name, and the serializer writes field
      // names into the file. Finding it shows which form the records had.
      const bool backingFields = std::string(bytes.begin(), bytes.end()).find("<Cities>k__BackingField") != std::string::npos;
      // Guards the rewriting by regular expression: if it stopped matching the source, both forms
      // would be plain fields and the property form would go untested.
      ASSERT_EQ(backingFields, std::string(form) == "properties") << "the records were not declared as intended";
      EXPECT_EQ(Print(ReadLegacySaveFile(bytes)), ReadText(File(name + ".txt")));
    }
  }
}

TEST_F(SaveInterop, RuntimeLegacyFilesNoConversionCanUseAreRefused) {
  for (const char* form : kLegacyForms) {
    for (const char* shape : kUnusableLegacyShapes) {
      const std::string name = std::string(form) + "-" + shape;
      SCOPED_TRACE(name);
      // The refusal has to come from reading the file itself, with the same error type as for a
      // damaged stream, so callers need only one handler.
      EXPECT_THROW(ReadLegacySaveFile(ReadBytes(File(name + ".dat"))), ObjectStreamError);
    }
  }
}

}  // namespace
}  // namespace omnibus
