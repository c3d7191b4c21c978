// Writes the fuzzer's starting corpus into the folder given: current save files of several sizes
// and a legacy file, all produced by our own writers.

#include "state/legacy/LegacyFixture.h"
#include "state/savefile/SaveFileCodec.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

// A path that cannot be opened puts the stream in its fail state, the write then does nothing and
// the result is false. The stream creates no folders, so the corpus folder must already exist.
bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: save_reader_seeds <corpus folder>\n";
    return 2;
  }
  const std::string folder = argv[1];
  // Used for the empty and the two-entry save; save-163.dat is written with the codec's default
  // names.
  omnibus::SaveFileNames shortNames;
  shortNames.library = "L";
  shortNames.dictionaryType = "D";
  shortNames.comparerType = "C";
  shortNames.pairType = "P";
  omnibus::SaveFileContents contents;
  contents.SetTimeStamp({638'000'000'000'000'000, omnibus::DateTimeKind::Local});
  bool ok = Write(folder + "/save-empty.dat", omnibus::WriteSaveFile(contents, shortNames));
  for (int i = 0; i < 163; ++i) {
    contents.dic.emplace_back("CityBusTicketLevel" + std::to_string(i) + "1", i);
    // At i = 1 the list holds entries 0 and 1, hence save-2.dat. Once a write has failed, `&&`
    // skips the later ones while the list still grows.
    if (i == 1) ok = ok && Write(folder + "/save-2.dat", omnibus::WriteSaveFile(contents, shortNames));
  }
  ok = ok && Write(folder + "/save-163.dat", omnibus::WriteSaveFile(contents));
  omnibus::test::LegacyFixture legacy;
  ok = ok && Write(folder + "/legacy-2.dat", legacy.Build());
  legacy.backingFields = true;
  legacy.cities = 1;
  ok = ok && Write(folder + "/legacy-1.dat", legacy.Build());
  // Files written before the failure stay in the folder.
  if (!ok) std::cerr << "save_reader_seeds: cannot write into " << folder << "\n";
  return ok ? 0 : 1;
}
