#pragma once
// What a frame of the window costs: CPU time of the game's own thread (simulation, drawing,
// handing the frame to GL) and of the whole process (with software GL's and the audio's
// threads), measured around each frame without the wait for the next one.

#include <cstddef>
#include <string>
#include <vector>

namespace omnibus {

class FrameMeter {
 public:
  void BeginFrame();
  void EndFrame();

  std::size_t frames() const { return thread_.size(); }
  /// "N frames: thread mean X ms, p95 Y ms, max Z ms; process mean W ms" (milliseconds).
  std::string Summary() const;

 private:
  double threadStart_ = 0;
  double processStart_ = 0;
  std::vector<double> thread_;   ///< Milliseconds per frame.
  std::vector<double> process_;
};

}  // namespace omnibus
