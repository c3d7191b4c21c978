// `omnibus save`: making, changing, showing and loading save files, and what damaged ones give.

#include "ToolRun.h"
#include "platform/TempFolder.h"
#include "platform/clock/DateTime.h"
#include "state/persistence/SaveFiles.h"
#include "state/savefile/StreamBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace omnibus {
namespace {

namespace fs = std::filesystem;
using testing::RunTool;
using testing::ToolResult;

// Whether `text` holds a byte a terminal would act on: a control character other than the line
// break, DEL or a C1 control (U+0080 to U+009F).
bool HasRawControls(const std::string& text) {
  // In UTF-8 a C1 control is the byte 0xC2 followed by 0x80 to 0x9F, so the second test looks at a
  // pair and must not read past the end. C2 9B is reported, while C2 A0, a no-break space, is not.
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, bytes from 0x80 up are negative and would all pass for less than 0x20.
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\n') || c == 0x7F) return true;
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return true;
  }
  return false;
}

// Runs `omnibus save` on files in a temporary folder. GoogleTest builds a new fixture for each
// test, so no file carries over from one to the next. `folder` must stay declared before `file`,
// whose initial value is made from it.
struct SaveCommand : ::testing::Test {
  test::TempFolder folder;
  std::string file = (folder / "default_1.5.dat").string();

  // Points the tool at a data folder inside the temporary one, so the player's own is not used.
  // The verb and its arguments follow `save`.
  ToolResult Save(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--data-dir", (folder / "data").string(), "save"});
    return RunTool(arguments);
  }
  // Only for runs that should succeed: it expects status 0 and parses the whole of standard
  // output. The ordered type keeps the keys as printed, which the check of the first key needs,
  // since plain nlohmann::json sorts them. EXPECT is used because a fatal ASSERT cannot stand in a
  // function that returns a value.
  nlohmann::ordered_json Json(const ToolResult& result) {
    EXPECT_EQ(result.status, 0) << result.err;
    return nlohmann::ordered_json::parse(result.out);
  }
};

TEST_F(SaveCommand, NewSetAndDumpRoundTrip) {
  ASSERT_EQ(Save({"new", file}).status, 0);
  // The keys are the flat names stored in the file. The first digit of CityBusTicketLevel31 is the
  // city index, so the 7 is looked for below in `Cities[3]`, and the balance must show both in the
  // dictionary and in the game data.
  ASSERT_EQ(Save({"set", file, "CurrentBalance=1234.5", "CityBusTicketLevel31=7", "ActiveCity=3"}).status, 0);
  const auto dump = Json(Save({"dump", file, "--json"}));
  EXPECT_EQ(dump["Format"], "current");
  EXPECT_EQ(dump["TimeStamp"]["Kind"], "Local");
  EXPECT_EQ(dump["Dictionary"].size(), 163u);
  EXPECT_EQ(dump["Dictionary"].begin().key(), "Music");
  EXPECT_EQ(dump["Dictionary"]["CurrentBalance"], 1234.5);
  EXPECT_EQ(dump["GameData"]["CurrentBalance"], 1234.5);
  EXPECT_EQ(dump["GameData"]["Cities"][3]["Bus"]["TicketLevel"], 7);
  EXPECT_TRUE(dump["GameData"].contains("ProfitPerSecond"));
  EXPECT_TRUE(dump["GameData"]["Cities"][3]["Bus"].contains("TicketCurrentProfit"));
  // The file it replaced is kept beside it.
  EXPECT_TRUE(std::filesystem::exists(file + ".bak"));

  // `check` has to count the same 163 keys that the dump listed.
  const ToolResult check = Save({"check", file});
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_NE(check.out.find("current save, 163 keys"), std::string::npos) << check.out;
  EXPECT_EQ(Save({"dump", file}).status, 0);
}

TEST_F(SaveCommand, DamagedFilesAreReportedAndLeftAlone) {
  // The length has to be given because the first byte is zero: built from the literal alone, the
  // string would be empty. The 17 counts the sixteen bytes written out and the literal's closing
  // zero.
  const std::string garbage("\0\1\0\0\0\xff\xff\xff\xff\1\0\0\0\0\0\0", 17);
  std::ofstream(file, std::ios::binary) << garbage;
  for (const char* command : {"check", "dump"}) {
    const ToolResult result = Save({command, file});
    EXPECT_EQ(result.status, 1) << command;
    EXPECT_NE(result.err.find("offset"), std::string::npos) << result.err;
  }
  // `set` has to read the file before it can change it, so it fails with 1 here as the reading
  // verbs do, and the bytes must stay as they were.
  EXPECT_EQ(Save({"set", file, "CurrentBalance=1"}).status, 1);
  EXPECT_EQ(ReadSaveFileBytes(file), garbage);
  EXPECT_EQ(Save({"check", (folder / "missing.dat").string()}).status, 1);
}

TEST_F(SaveCommand, ABareFileNameIsWrittenInTheWorkingFolder) {
  // The working folder belongs to the whole process and is inherited by the tool. It is put back
  // straight after the run, before any check, so later tests are not affected.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  const ToolResult made = Save({"new", "bare.dat"});
  std::filesystem::current_path(before);
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(std::filesystem::exists(folder / "bare.dat"));
}

TEST_F(SaveCommand, ExportAndImportCarryTheSaveAsOneLineByteForByte) {
  const std::string other = (folder / "other.dat").string();
  ASSERT_EQ(Save({"new", file}).status, 0);
  ASSERT_EQ(Save({"set", file, "CurrentBalance=98765.25", "PlayerLevel=12"}).status, 0);
  ASSERT_EQ(Save({"new", other}).status, 0);
  const ToolResult exported = Save({"export", file});
  ASSERT_EQ(exported.status, 0) << exported.err;
  ASSERT_TRUE(exported.out.starts_with("omnibus-save-v1.")) << exported.out;
  // The first line break found must also be the last byte, which rules out a second line.
  ASSERT_EQ(exported.out.find('\n'), exported.out.size() - 1) << "one line";
  const std::string line = exported.out.substr(0, exported.out.size() - 1);

  // As an argument, then from standard input (with the line break a pipe brings).
  for (const bool fromInput : {false, true}) {
    // `other` is made anew in each round. Otherwise the second import would find the file already
    // equal to the exported save, and the comparison would pass even if nothing was written.
    ASSERT_EQ(Save({"new", other}).status, 0);
    const std::string replaced = ReadSaveFileBytes(other);
    const ToolResult imported =
        fromInput ? RunTool({"save", "import", other, "-"}, exported.out) : Save({"import", other, line});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(ReadSaveFileBytes(other), ReadSaveFileBytes(file)) << fromInput;
    const auto kept = imported.out.find("kept as ");
    ASSERT_NE(kept, std::string::npos) << imported.out;
    // The path runs from behind the 8 characters of "kept as " to just before the final line
    // break: (size - 1) - (kept + 8) is size - kept - 9.
    const std::string keptAs = imported.out.substr(kept + 8, imported.out.size() - kept - 9);
    EXPECT_TRUE(keptAs.starts_with(other + ".before-import-")) << keptAs;
    // The import moves the old save aside under a new name, and that copy must hold its exact
    // bytes.
    EXPECT_EQ(ReadSaveFileBytes(keptAs), replaced);
  }
}

TEST_F(SaveCommand, ARefusedLineChangesNothingAndSaysWhichCheckFailed) {
  ASSERT_EQ(Save({"new", file}).status, 0);
  ASSERT_EQ(Save({"new", file}).status, 0);  // and a backup beside it
  std::string line = Save({"export", file}).out;
  line.pop_back();
  std::string changed = line;
  // Swaps one character for another letter of the same alphabet, so the length and the characters
  // stay valid and only the checksum can find the change.
  changed[100] = changed[100] == 'A' ? 'B' : 'A';
  // Taken after all set-up is done: the names in the folder and the bytes of both the save and its
  // backup are compared after every refusal, so a leftover temporary file would show as well.
  const auto entries = folder.Entries();
  const std::string save = ReadSaveFileBytes(file), backup = ReadSaveFileBytes(file + ".bak");
  const std::pair<std::string, const char*> cases[] = {
      {changed, "(checksum: "},
      {line.substr(0, line.size() - 20), "(length: "},
      {"", "(empty: "},
      {"omnibus-save-v1.3.AP+Q.00000000", "(alphabet: "},
  };
  for (const auto& [text, check] : cases) {
    // The text goes through standard input, which also lets the empty case arrive as empty input.
    const ToolResult result = RunTool({"save", "import", file, "-"}, text);
    EXPECT_EQ(result.status, 1) << check;
    EXPECT_NE(result.err.find("refused, nothing was changed " + std::string(check)), std::string::npos) << result.err;
    EXPECT_EQ(folder.Entries(), entries) << check;
    EXPECT_EQ(ReadSaveFileBytes(file), save) << check;
    EXPECT_EQ(ReadSaveFileBytes(file + ".bak"), backup) << check;
  }
  // Nor does a file the game would not load give a line.
  std::ofstream(folder / "garbage.dat") << "garbage";
  const ToolResult garbage = Save({"export", (folder / "garbage.dat").string()});
  // An export that fails must leave standard output empty, or a script could take the partial text
  // for a save line.
  EXPECT_EQ(garbage.status, 1);
  EXPECT_TRUE(garbage.out.empty()) << garbage.out;
}

TEST_F(SaveCommand, AnImportFromStandardInputStopsReadingWhereNoSaveLineCanReach) {
  // An input that never ends (a device, a program that keeps writing) must be refused, not read
  // into memory until it runs out: here 64 MiB of zero bytes from a file that takes no disk
  // space, whose read position tells how much the tool took.
  ASSERT_EQ(Save({"new", file}).status, 0);
  const std::string save = ReadSaveFileBytes(file);
  const fs::path input = folder / "endless";
  std::ofstream{input};
  constexpr off_t kInputBytes = off_t{64} << 20;
  // Growing an empty file this way leaves a hole that reads as zeros, which is why the 64 MiB take
  // no disk space.
  fs::resize_file(input, kInputBytes);
  // The close-on-exec flag keeps this descriptor itself out of the tool, which gets only the copy
  // made for its standard input below.
  const int in = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(in, 0);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // A duplicated descriptor shares its read position with the original. That is why the tool is
  // spawned by hand here: what it reads from descriptor 0 moves the position of `in` in this
  // process.
  posix_spawn_file_actions_adddup2(&files, in, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, (folder / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // `posix_spawn` takes pointers to writable characters, so the arguments are kept in named
  // strings that live until the call has returned.
  std::string binary = OMNIBUS_BINARY, command = "save", verb = "import", dash = "-";
  char* argv[] = {binary.data(), command.data(), verb.data(), file.data(), dash.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &files, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  // The position is final only once the tool has ended, so the wait must come before the `lseek`.
  waitpid(pid, &status, 0);
  // Asks for the position without moving it, which gives the bytes the tool took. The limit
  // checked below is 64 MiB / 16 = 4 MiB, room for the longest save line and some read-ahead, yet
  // far from the whole input.
  const off_t taken = ::lseek(in, 0, SEEK_CUR);
  ::close(in);
  // The exit status has a meaning only if the process ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ostringstream err;
  err << std::ifstream(folder / "err").rdbuf();
  EXPECT_NE(err.str().find("refused, nothing was changed (length: "), std::string::npos) << err.str();
  // The longest line the game reads is about 1.4 MB.
  EXPECT_LT(taken, kInputBytes / 16);
  EXPECT_EQ(ReadSaveFileBytes(file), save);
}

TEST_F(SaveCommand, BadUsageIsStatusTwo) {
  ASSERT_EQ(Save({"new", file}).status, 0);
  // Status 2 is for a command that is wrong in itself, whatever the file holds: no equals sign, a
  // value that is not a number, an unreadable time, an unknown preference or verb, an import
  // without a line. The file is valid throughout, so it cannot be the cause.
  EXPECT_EQ(Save({"set", file, "CurrentBalance"}).status, 2);
  EXPECT_EQ(Save({"set", file, "CurrentBalance=lots"}).status, 2);
  EXPECT_EQ(Save({"load", file, "--now", "yesterday"}).status, 2);
  EXPECT_EQ(Save({"load", file, "--pref", "Unknown=1"}).status, 2);
  EXPECT_EQ(Save({"frobnicate", file}).status, 2);
  EXPECT_EQ(Save({"import", file}).status, 2);
}

TEST_F(SaveCommand, LoadRunsTheGamesLoadStepsWithTheGivenClock) {
  ASSERT_EQ(Save({"new", file}).status, 0);
  const std::string savedAt = Json(Save({"dump", file, "--json"}))["TimeStamp"]["LocalTime"];
  ASSERT_EQ(Save({"set", file, "ProfitBoostDuration=600"}).status, 0);
  // A change to a key must not move the time stamp, because the time away is counted from it: a
  // new stamp would shorten the absence worked out below.
  EXPECT_EQ(Json(Save({"dump", file, "--json"}))["TimeStamp"]["LocalTime"], savedAt);  // kept by set

  // A day away.
  DateTime stamp = *DateTime::ParseIso(savedAt, DateTimeKind::Local);
  // Ticks are the clock's smallest unit, so the day's 86400 seconds are scaled before they are
  // added. Starting from the saved stamp and not from the real time makes the absence exactly one
  // day.
  stamp.Ticks += 86400 * DateTime::kTicksPerSecond;
  const std::string later = stamp.ToIso();
  const auto loaded = Json(Save({"load", file, "--now", later, "--pref", "TimeTravelCooldown=300", "--json"}));
  EXPECT_EQ(loaded["Format"], "current");
  ASSERT_TRUE(loaded["Offline"].contains("WelcomeBack"));
  // The rate is read after the load, when the boost has run out, so it is the unboosted one. The
  // factor below is 0.02 as a float, widened to double; a plain 0.02 differs by more than
  // EXPECT_DOUBLE_EQ allows. In numbers, 600 + 14400 = 15000 seconds at 2 % pay about 300 seconds
  // of profit.
  const double pps = loaded["GameData"]["ProfitPerSecond"];
  // A 600 s boost ran out during the day away: 600 + the 4 h cap, at the unboosted rate.
  EXPECT_DOUBLE_EQ(loaded["Offline"]["WelcomeBack"].get<double>(), pps * (600 + 14400) * 0.019999999552965164);
  EXPECT_EQ(loaded["GameData"]["Boosts"]["ProfitBoostDuration"], 0);
  // A cooldown of 300 seconds is long over after a day, and it stops at zero instead of going
  // negative.
  EXPECT_EQ(loaded["Preferences"]["TimeTravelCooldown"], 0);
  EXPECT_EQ(loaded["Preferences"]["Subs1Timer"], 86400 + 86400);
  EXPECT_EQ(loaded["Balance"], 500);  // the panel pays when collected
  EXPECT_EQ(loaded["Gems"], 0);
}

TEST_F(SaveCommand, LoadOfADamagedFileStartsANewGameAndSaysWhy) {
  std::ofstream(file, std::ios::binary) << "junk";
  const ToolResult result = Save({"load", file, "--json"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("damaged"), std::string::npos) << result.err;
  // The result is printed although the status is 1, so the output is parsed directly; the
  // fixture's `Json` would expect status 0.
  const auto loaded = nlohmann::json::parse(result.out);
  EXPECT_GE(loaded["Balance"].get<double>(), 500);
  // Starting a new game in memory must not overwrite the damaged file.
  EXPECT_EQ(ReadSaveFileBytes(file), "junk");
}

// A save path is outside input too: what is not a regular file, or is larger than any save, is
// refused before it is read (a FIFO would make the read wait for a writer, /dev/zero never end).
TEST_F(SaveCommand, WhatIsNotASaveFileIsRefusedUnreadAndLeftAsItIs) {
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder / "endless");
  // One byte over the limit, so this is the smallest file that must be refused; it gives the
  // 1048577 in the message.
  const std::string huge(kMaxSaveFileBytes + 1, ' ');
  std::ofstream(folder / "huge", std::ios::binary) << huge;
  const std::pair<const char*, const char*> cases[] = {
      {"fifo", "it is a FIFO, not a regular file"},
      {"endless", "it is a character device, not a regular file"},
      {"huge", "holds 1048577 bytes, more than the 1048576"},
  };
  for (const auto& [name, reason] : cases) {
    const std::string path = (folder / name).string();
    // These are the verbs that read an existing save, `set` among them because it reads before it
    // writes.
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"check", path}, {"dump", path}, {"load", path}, {"set", path, "CurrentBalance=1"}}) {
      const ToolResult result = Save(command);
      EXPECT_EQ(result.status, 1) << command[0] << " " << name;
      EXPECT_NE(result.err.find(reason), std::string::npos) << command[0] << " " << name << ": " << result.err;
    }
  }
  EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
  EXPECT_TRUE(fs::is_symlink(folder / "endless"));
  EXPECT_EQ(fs::file_size(folder / "huge"), huge.size());
}

// A save kept elsewhere behind a link stays linked; a link to a device is not followed into it.
TEST_F(SaveCommand, WritesGoThroughALinkAndNeverReplaceADevice) {
  fs::create_directory(folder / "kept");
  // A relative link target is resolved from the link's own folder, so this names real.dat inside
  // `kept`. The link points at nothing until `new` writes through it.
  fs::create_symlink("kept/real.dat", file);
  ASSERT_EQ(Save({"new", file}).status, 0);
  ASSERT_EQ(Save({"set", file, "CurrentBalance=77"}).status, 0);
  EXPECT_TRUE(fs::is_symlink(file));
  // Read by its real path, so the 77 shows that the write reached the file behind the link.
  EXPECT_EQ(Json(Save({"dump", (folder / "kept" / "real.dat").string(), "--json"}))["Dictionary"]["CurrentBalance"], 77);
  EXPECT_TRUE(fs::is_regular_file(file + ".bak"));  // the backup sits beside the link

  const std::string null = (folder / "null.dat").string();
  fs::create_symlink("/dev/null", null);
  // Both ways of writing are tried: `new` has no need of the old content, `set` reads it first,
  // and neither may go through to the device.
  for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{{"new", null}, {"set", null, "X=1"}}) {
    const ToolResult result = Save(command);
    EXPECT_EQ(result.status, 1) << command[0];
    EXPECT_NE(result.err.find("a character device, not a regular file"), std::string::npos) << result.err;
  }
  // Renaming a finished file over the path would have turned the link into a regular file, so the
  // link is checked as well as the device.
  EXPECT_TRUE(fs::is_symlink(null));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(SaveCommand, SetRefusesWhatTheGameCouldNotReadBack) {
  ASSERT_EQ(Save({"new", file}).status, 0);
  const std::string before = ReadSaveFileBytes(file);
  const std::pair<std::string, const char*> invalidKeys[] = {
      {"\xff", "\"\\xff\" is not valid UTF-8"},
      {"Caf\xe9", "\"Caf\\xe9\" is not valid UTF-8"},
      {"\xed\xa0\x80", "not valid UTF-8"},  // a surrogate
      {"\xc0\xaf", "not valid UTF-8"},       // an overlong slash
  };
  for (const auto& [key, message] : invalidKeys) {
    const ToolResult result = Save({"set", file, key + "=1"});
    // A key that is not valid UTF-8 counts as bad usage, hence 2. The message shows the bad bytes
    // as escapes, so the error text stays readable itself.
    EXPECT_EQ(result.status, 2) << message;
    EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
  }
  std::vector<std::string> longKeys = {"set", file};
  // Nine keys of 120001 characters make 1080009 bytes, above the limit of 1048576, where eight
  // would make 960008. They are separate arguments because Linux does not take a single one over
  // 128 KiB.
  for (int i = 0; i < 9; ++i) longKeys.push_back(std::string(120'000, 'k') + std::to_string(i) + "=1");
  const ToolResult tooLong = Save(longKeys);
  EXPECT_EQ(tooLong.status, 2);
  EXPECT_NE(tooLong.err.find("more than the 1048576 the game reads"), std::string::npos) << tooLong.err;
  EXPECT_EQ(ReadSaveFileBytes(file), before);
}

// Keys and class names come from the file: what a terminal would act on is shown escaped.
TEST_F(SaveCommand, ControlCharactersFromTheFileAreShownEscaped) {
  // The literal is split before "2J" because a hex escape takes every hex digit that follows, and
  // the 2 would become part of `\x9b`. The name holds an escape, a bell and a C1 control in UTF-8,
  // so both tests in HasRawControls have something to find.
  const std::string evil = "Evil\x1b]0;title\x07\xc2\x9b" "2J";
  ASSERT_EQ(Save({"new", file}).status, 0);
  // The key is added with the game's own save functions, and the time stamp is passed through
  // unchanged, so the file stays a valid save apart from its odd key.
  CurrentSave save = ReadCurrentSave(file);
  save.dic.emplace_back(evil, 1);
  WriteCurrentSave(file, EncodeCurrentSave(save.dic, save.TimeStamp));

  const ToolResult text = Save({"dump", file});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_FALSE(HasRawControls(text.out));
  EXPECT_NE(text.out.find("  Evil\\x1b]0;title\\x07\\u009b2J = 1\n"), std::string::npos);
  const ToolResult json = Save({"dump", file, "--json"});
  EXPECT_FALSE(HasRawControls(json.out));
  // Parsing undoes the escapes, so finding the value under the original name shows that no byte
  // was lost.
  EXPECT_EQ(Json(json)["Dictionary"][evil], 1);  // escaped, not altered

  test::StreamBuilder damaged;
  // Now the name stands where the stream names a class, so it comes out through the error text and
  // not through the dump.
  damaged.Header(1).Class(1, evil, {}).End();
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(damaged.bytes.data()), static_cast<std::streamsize>(damaged.bytes.size()));
  for (const char* command : {"check", "dump", "load"}) {
    const ToolResult result = Save({command, file});
    EXPECT_EQ(result.status, 1) << command;
    EXPECT_FALSE(HasRawControls(result.err)) << command;
    EXPECT_FALSE(HasRawControls(result.out)) << command;
    // The load reads the file as a current save only, whose reason names no class.
    if (std::string(command) != "load") {
      EXPECT_NE(result.err.find("\"Evil\\x1b]0;title"), std::string::npos) << result.err;
    }
  }
}

}  // namespace
}  // namespace omnibus
