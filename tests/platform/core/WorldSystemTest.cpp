// Systems step with the frame loop at their documented places and outlive every object.

#include "platform/core/World.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace omnibus::test {
namespace {

// Records the order in which a world system, a behaviour and the world's teardown call back. The
// system and the behaviour are created by type without arguments, so they reach the test's log
// through this pointer. It has to be set before the World exists and stay set until the World is
// gone, because destruction writes entries too.
std::vector<std::string>* gLog = nullptr;

struct StepLog : WorldSystem {
  void FixedStep() override { gLog->push_back("system.FixedStep"); }
  void FrameStep() override { gLog->push_back("system.FrameStep"); }
  ~StepLog() override { gLog->push_back("system.destroyed"); }
};

struct Stepper : Behaviour {
  void FixedUpdate() override { gLog->push_back("FixedUpdate"); }
  void Update() override { gLog->push_back("Update"); }
  void OnDestroy() override {
    gLog->push_back("OnDestroy");
    World::current().system<StepLog>();  // still there
  }
};

TEST(WorldSystem, StepsAfterBehavioursAndOutlivesObjects) {
  std::vector<std::string> log;
  gLog = &log;
  {
    World world;
    StepLog& first = world.system<StepLog>();
    EXPECT_EQ(&first, &world.system<StepLog>());
    world.CreateGameObject("A").AddComponent<Stepper>();
    // This short first frame gets start-up out of the way; the log is then cleared, so the next
    // frame shows exactly one fixed step.
    world.Frame(0.001);
    log.clear();
    world.Frame(Time::fixedDeltaTime());
  }
  // Read after the inner scope closes, so the last two entries come from the World's destructor.
  EXPECT_EQ(log, (std::vector<std::string>{"FixedUpdate", "system.FixedStep", "Update",
                                           "system.FrameStep", "OnDestroy",
                                           "system.destroyed"}));
  gLog = nullptr;
}

}  // namespace
}  // namespace omnibus::test
