#pragma once
// Test support: a behaviour that writes "Label.Callback" into a shared log for every callback,
// and can run a hook from inside any of them (to act from within a callback).

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace omnibus::test {

using CallLog = std::vector<std::string>;

class Recorder : public Behaviour {
 public:
  Recorder(CallLog& log, std::string label) : log_(log), label_(std::move(label)) {}

  /// Hooks by callback name ("Awake", "Update", ...), run right after the callback is logged.
  std::map<std::string, std::function<void()>> on;

  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void OnApplicationFocus(bool hasFocus) override {
    Record(hasFocus ? "OnApplicationFocus(true)" : "OnApplicationFocus(false)");
  }
  void OnApplicationPause(bool paused) override {
    Record(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
  }
  void OnApplicationQuit() override { Record("OnApplicationQuit"); }

  void Log(const std::string& what) { log_.push_back(label_ + "." + what); }

 private:
  void Record(const std::string& callback) {
    Log(callback);
    if (const auto hook = on.find(callback); hook != on.end()) {
      const auto run = hook->second;  // the hook may replace itself
      run();
    }
  }

  CallLog& log_;
  std::string label_;
};

/// A World with a log that outlives it (the World's teardown still logs). One per test or per
/// table row, since only one World may exist at a time.
struct Scene {
  Recorder& Add(GameObject& object, std::string label) {
    return object.AddComponent<Recorder>(log, std::move(label));
  }
  CallLog Take() { return std::exchange(log, {}); }

  CallLog log;
  World world;
};

}  // namespace omnibus::test
