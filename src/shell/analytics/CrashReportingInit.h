#pragma once
// Starts crash reporting once a run: checks, off the frame loop, that a crash report could be
// written into the data folder (CrashReporting.h), and on the frame that learns the answer
// either turns the log up to debug lines (what explains a crash) and says reporting is on, or
// logs an error with the reason. Kept across scene loads; the first live one is `instance`, a
// later one destroys its object.

#include "platform/core/Behaviour.h"
#include "platform/crash/CrashReporting.h"

#include <future>

namespace omnibus {

class CrashReportingInit : public Behaviour {
 public:
  static inline CrashReportingInit* instance = nullptr;

  /// The line logged once reporting is on.
  static constexpr const char* kInitialisedLine = "crash reporting initialised";

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::future<CrashReporting::Check> check_;
};

}  // namespace omnibus
