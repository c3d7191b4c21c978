/*
 * Runs the crash-report check on another thread and picks up its answer in the frame loop. Start
 * gives the task its own copy of the folder and keeps the future, which Update polls until the
 * answer is there. If the folder cannot be had or no thread starts, the error is logged and the
 * future stays empty, so Update does nothing.
 */
#include "shell/analytics/CrashReportingInit.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataFolder.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <system_error>

namespace omnibus {

void CrashReportingInit::Awake() {
  if (instance != nullptr && !instance->IsDestroyed()) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

void CrashReportingInit::Start() {
  // The folder is settled here, on the main thread; only the disk is touched in the background.
  std::filesystem::path folder;
  try {
    folder = DataFolder::Path();
  } catch (const std::exception& unusable) {
    Log::Error(std::string("crash reporting unavailable: ") + unusable.what());
    return;
  }
  try {
    check_ = std::async(std::launch::async, [folder] { return CrashReporting::CheckDependencies(folder); });
  } catch (const std::system_error& noThread) {
    Log::Error(std::string("crash reporting unavailable: cannot check in the background: ") + noThread.what());
  }
}

void CrashReportingInit::Update() {
  // The zero wait asks without holding up the frame. The get() below empties the future, so later
  // frames stop at valid() and the outcome is logged once.
  if (!check_.valid() || check_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  const CrashReporting::Check check = check_.get();
  if (check.available) {
    Log::SetMinimumLevel(LogLevel::Debug);
    Log::Info(kInitialisedLine);
  } else {
    Log::Error("crash reporting unavailable: " + check.status);
  }
}

void CrashReportingInit::OnDestroy() {
  // A duplicate that Awake turned away must not clear the pointer to the first one.
  if (instance == this) instance = nullptr;
}

}  // namespace omnibus
