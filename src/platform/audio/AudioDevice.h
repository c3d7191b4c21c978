#pragma once
// Where sources sound. Until OpenSdl succeeds (and after Close) a silent back end keeps time
// instead, so headless runs and tests behave the same, only quiet.
//
// The audio log: one line per Play and per mixer SetFloat, flushed at once, for scripts that
// check what the game played:
//   "12.345 play Horn clip=Horn2 pitch=0.93 group=SFX vol=0"  (game seconds, the source's object
//                                                              name, the group's dB at that time)
//   "12.345 set VolMusic -80"

#include <string>

namespace omnibus {

struct AudioDevice {
  /// Opens the default SDL audio device (44100 Hz, 16-bit stereo) with SDL_mixer, starting
  /// SDL's audio subsystem if nobody has (and stopping it again on Close). On failure logs the
  /// reason as a warning and returns false; the game then runs silent.
  /// True at once if already open. Loops playing on the silent back end carry over; short
  /// sounds playing at that moment end.
  static bool OpenSdl();
  /// Closes the SDL device (if open) and returns to the silent back end (loops carry over).
  static void Close();
  /// The SDL device is open.
  static bool isOpen();

  /// Appends the audio log to `path` (created if missing); an empty path turns the log off.
  /// Logs a warning and turns it off when the file cannot be opened.
  static void SetLogFile(const std::string& path);
};

}  // namespace omnibus
