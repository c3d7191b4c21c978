// Feeds arbitrary bytes to both save readers. Refusing a file is the expected outcome; any other
// exception, a crash or a sanitizer report is a finding.

#include "state/legacy/LegacySaveFile.h"
#include "state/savefile/SaveFileCodec.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    omnibus::ReadSaveFile(bytes);
  } catch (const omnibus::ObjectStreamError&) {
  }
  try {
    omnibus::ReadLegacySaveFile(bytes);
  } catch (const omnibus::ObjectStreamError&) {
  }
  return 0;
}
