#pragma once
// Points the audio log at a file of a test's own folder while it lives, and reads it back.

#include "platform/TempFolder.h"
#include "platform/audio/AudioDevice.h"

#include <fstream>
#include <string>
#include <vector>

namespace omnibus::test {

struct AudioLogFile {
  TempFolder folder;
  std::string path = (folder / "audio.log").string();

  AudioLogFile() { AudioDevice::SetLogFile(path); }
  ~AudioLogFile() { AudioDevice::SetLogFile(""); }
  AudioLogFile(const AudioLogFile&) = delete;
  AudioLogFile& operator=(const AudioLogFile&) = delete;

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

}  // namespace omnibus::test
