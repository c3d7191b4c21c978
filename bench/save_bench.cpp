// Cost of the save file as the game pays it. The autosave runs every 8 seconds of game time:
// collect the tree into the 163-pair dictionary, encode it and replace the file; every load reads
// the file, decodes it and applies it over a new game. SaveFile/save and SaveFile/load time those
// whole steps (the save with a plain write, SaveFile/save_crash_safe with the fsync, rename and
// backup the game really does); the other cases time each step alone. SaveFile/runtime_formatter
// runs the object serializer of the runtime that wrote the phone edition's files on the same
// dictionary (tests/interop/SaveFileReference.cs, timed inside that runtime) and puts its figures
// beside ours, with speedup = (runtime serialize + deserialize) / (our save + load), and
// speedup_in_memory the same without the files: over collect + encode + decode + apply.
// The scratch files live under $TMPDIR (or /tmp); on a tmpfs the fsync costs next to nothing.

#include "platform/clock/DateTime.h"
#include "state/persistence/SaveDictionary.h"
#include "state/persistence/SaveFiles.h"
#include "state/savefile/SaveFileCodec.h"
#include "state/tuning/DefaultGameData.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <bit>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace omnibus {
namespace {

namespace fs = std::filesystem;

const DateTime kStamp = DateTime::FromCivil(2024, 6, 11, 14, 30, 15, 0, DateTimeKind::Local);

// A game some way in, so the saved values are not all the new-game ones.
const NewGameDataModel& LiveTree() {
  static const NewGameDataModel tree = [] {
    NewGameDataModel data = CreateDefaultGameData();
    data.CurrentBalance = 1234567.25;
    data.CurrentGemBalance = 42;
    data.Player.Level = 7;
    data.Player.CurrentProgress = 0.375f;
    data.Cities[0].Bus.TicketLevel = 25;
    data.Cities[0].Bus.SpeedLevel = 12;
    data.Cities[0].GasTank1.IsUnlocked = true;
    data.Cities[1].IsUnlocked = true;
    return data;
  }();
  return tree;
}

// A folder of its own for the run, removed at exit.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "omnibus-save-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder for the save benchmark");
    folder_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  const fs::path& Folder() const { return folder_; }

 private:
  fs::path folder_;
};

const fs::path& Folder() {
  static const Scratch scratch;
  return scratch.Folder();
}

const fs::path& PlainFile() {
  static const fs::path file = Folder() / "plain" / "save.dat";
  return file;
}

const fs::path& SafeFile() {
  static const fs::path file = Folder() / "safe" / "save.dat";
  return file;
}

const SaveDictionary& LiveDictionary() {
  static const SaveDictionary dic = WriteDataToDictionary(LiveTree());
  return dic;
}

const std::vector<std::uint8_t>& LiveBytes() {
  static const std::vector<std::uint8_t> bytes = EncodeCurrentSave(LiveDictionary(), kStamp);
  return bytes;
}

// Into a new file each time: ext4 pushes a file that was truncated and rewritten to the disk when
// it is closed, which costs a few hundred microseconds of waiting that is not our work.
void WritePlain(const std::vector<std::uint8_t>& bytes) {
  std::error_code ignored;
  fs::remove(PlainFile(), ignored);
  std::ofstream out(PlainFile(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + PlainFile().string());
}

void Collect() { benchmark::DoNotOptimize(WriteDataToDictionary(LiveTree()).data()); }
void Encode() { benchmark::DoNotOptimize(EncodeCurrentSave(LiveDictionary(), kStamp).data()); }
void Save() { WritePlain(EncodeCurrentSave(WriteDataToDictionary(LiveTree()), kStamp)); }
void SaveCrashSafe() { WriteCurrentSave(SafeFile(), EncodeCurrentSave(WriteDataToDictionary(LiveTree()), kStamp)); }

void Decode() { benchmark::DoNotOptimize(DecodeCurrentSave(LiveBytes()).dic.data()); }
void NewGame() { benchmark::DoNotOptimize(CreateDefaultGameData().Cities.data()); }
void Apply() { benchmark::DoNotOptimize(ReadDictionaryOver(LiveDictionary(), CreateDefaultGameData(), 0).data.Cities.data()); }
void Load() {
  const CurrentSave save = ReadCurrentSave(PlainFile());
  benchmark::DoNotOptimize(ReadDictionaryOver(save.dic, CreateDefaultGameData(), 0).data.Cities.data());
}

// The codec alone, on the same file.
void WriteCodec() {
  SaveFileContents contents;
  contents.dic = LiveDictionary();
  contents.SetTimeStamp(kStamp);
  benchmark::DoNotOptimize(WriteSaveFile(contents).data());
}
void ReadCodec() { benchmark::DoNotOptimize(ReadSaveFile(LiveBytes()).dic.data()); }

void Prepare() {
  fs::create_directories(PlainFile().parent_path());
  WritePlain(LiveBytes());
}

template <void (*Step)()>
void Ours(benchmark::State& state) {
  Prepare();
  for (auto _ : state) Step();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LiveBytes().size()));
}
BENCHMARK_TEMPLATE(Ours, Collect)->Name("SaveFile/collect");
BENCHMARK_TEMPLATE(Ours, Encode)->Name("SaveFile/encode");
BENCHMARK_TEMPLATE(Ours, Save)->Name("SaveFile/save");
BENCHMARK_TEMPLATE(Ours, SaveCrashSafe)->Name("SaveFile/save_crash_safe");
BENCHMARK_TEMPLATE(Ours, Decode)->Name("SaveFile/decode");
BENCHMARK_TEMPLATE(Ours, NewGame)->Name("SaveFile/new_game");
BENCHMARK_TEMPLATE(Ours, Apply)->Name("SaveFile/apply");
BENCHMARK_TEMPLATE(Ours, Load)->Name("SaveFile/load");
BENCHMARK_TEMPLATE(Ours, WriteCodec)->Name("SaveFile/write_163_pairs");
BENCHMARK_TEMPLATE(Ours, ReadCodec)->Name("SaveFile/read_163_pairs");

template <void (*Step)()>
double NanosecondsPerCall(int rounds) {
  for (int i = 0; i < rounds / 10 + 1; ++i) Step();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) Step();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / rounds;
}

int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// "name value" lines from the reference's bench mode, or an empty map when it could not run.
std::map<std::string, double> RunRuntime(int rounds, std::string& error) {
  const fs::path source = fs::path(__FILE__).parent_path().parent_path() / "tests" / "interop" / "SaveFileReference.cs";
  const fs::path folder = Folder() / "runtime";
  fs::create_directories(folder);
  const std::string dir = "'" + folder.string() + "'";
  {
    std::ofstream values(folder / "values.txt");
    for (const auto& [key, value] : LiveDictionary()) {
      char bits[17];
      std::snprintf(bits, sizeof bits, "%016" PRIx64, std::bit_cast<std::uint64_t>(value));
      values << key << '\t' << bits << '\n';
    }
  }
  std::map<std::string, double> figures;
  if (Shell("command -v mcs > /dev/null && command -v mono > /dev/null") != 0) {
    error = "mcs and mono are needed (Debian packages mono-mcs and mono-runtime)";
  } else if (Shell("mcs -out:" + dir + "/Omnibus.exe '" + source.string() + "' > " + dir + "/mcs.log 2>&1") != 0) {
    error = "the reference did not compile: " + source.string();
  } else if (Shell("mono " + dir + "/Omnibus.exe bench " + dir + "/values.txt " + std::to_string(rounds) + " > " + dir +
                   "/figures.txt") != 0) {
    error = "the reference failed to run";
  } else {
    std::ifstream lines(folder / "figures.txt");
    std::string name;
    double value = 0;
    while (lines >> name >> value) figures[name] = value;
  }
  fs::remove_all(folder);
  return figures;
}

// Runs once: the runtime's figures come from its own clock, ours are timed here over the same
// number of rounds, so the ratios compare like with like. The crash-safe save waits for the disk,
// so it runs a twentieth of the rounds.
void RuntimeFormatter(benchmark::State& state) {
  const int rounds = static_cast<int>(state.range(0));
  Prepare();
  std::map<std::string, double> runtime;
  std::string error;
  for (auto _ : state) runtime = RunRuntime(rounds, error);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  const double save = NanosecondsPerCall<Save>(rounds);
  const double load = NanosecondsPerCall<Load>(rounds);
  const double serialize = runtime["serialize_ns"];
  const double deserialize = runtime["deserialize_ns"];
  state.counters["runtime_serialize_ns"] = serialize;
  state.counters["runtime_deserialize_ns"] = deserialize;
  state.counters["runtime_bytes"] = runtime["bytes"];
  state.counters["ours_save_ns"] = save;
  state.counters["ours_save_crash_safe_ns"] = NanosecondsPerCall<SaveCrashSafe>(rounds / 20 + 1);
  state.counters["ours_load_ns"] = load;
  const double collect = NanosecondsPerCall<Collect>(rounds);
  const double encode = NanosecondsPerCall<Encode>(rounds);
  const double decode = NanosecondsPerCall<Decode>(rounds);
  const double apply = NanosecondsPerCall<Apply>(rounds);
  state.counters["ours_collect_ns"] = collect;
  state.counters["ours_encode_ns"] = encode;
  state.counters["ours_decode_ns"] = decode;
  state.counters["ours_new_game_ns"] = NanosecondsPerCall<NewGame>(rounds);
  state.counters["ours_apply_ns"] = apply;
  state.counters["ours_bytes"] = static_cast<double>(LiveBytes().size());
  state.counters["speedup"] = (serialize + deserialize) / (save + load);
  state.counters["speedup_in_memory"] = (serialize + deserialize) / (collect + encode + decode + apply);
}
BENCHMARK(RuntimeFormatter)->Name("SaveFile/runtime_formatter")->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace omnibus
