// Deferred destruction: what stays reachable, what runs, and in which order.

#include "platform/core/World.h"
#include "platform/core/Recorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace omnibus::test {
namespace {

// Short enough that no fixed step falls due within a test, so the logs show frame callbacks.
constexpr double kFrame = 0.001;

// The killer is added first and therefore updated first, so the other two are already doomed when
// their turn in the same frame comes. The checks inside its callback see the state between the
// request and the actual removal.
TEST(Destroy, TakesEffectAtTheEndOfTheFrameWithTheChildren) {
  Scene s;
  GameObject& killer = s.world.CreateGameObject("Killer");
  GameObject& parent = s.world.CreateGameObject("P");
  GameObject& child = s.world.CreateGameObject("C", &parent.transform());
  Recorder& k = s.Add(killer, "K");
  s.Add(parent, "P");
  s.Add(child, "C");
  // Lets all three start now, so no Start entry mixes into the log examined below.
  s.world.Frame(kFrame);
  k.on["Update"] = [&] {
    Destroy(parent);
    // Still reachable for the rest of the frame, but no longer live.
    EXPECT_TRUE(parent.IsDestroyed());
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_TRUE(child.GetComponent<Recorder>()->IsDestroyed());
    EXPECT_FALSE(killer.IsDestroyed());
    EXPECT_EQ(s.world.objectCount(), 3u);
    // Lookup by name ignores a doomed object at once, although the object count still includes it.
    EXPECT_EQ(s.world.Find("P"), nullptr);
  };
  s.Take();
  s.world.Frame(kFrame);
  // P and C skip their Update; the whole subtree is disabled before any of it is destroyed.
  EXPECT_EQ(s.Take(), (CallLog{"K.Update", "P.OnDisable", "C.OnDisable", "P.OnDestroy",
                               "C.OnDestroy"}));
  EXPECT_EQ(s.world.objectCount(), 1u);
}

// The request is made while no frame is running. The object misses Start and Update in the next
// frame, since it is no longer live, but still gets the OnDisable and OnDestroy that pair with its
// earlier callbacks.
TEST(Destroy, BetweenFramesWaitsForTheEndOfTheNextFrame) {
  Scene s;
  GameObject& a = s.world.CreateGameObject("A");
  s.Add(a, "A");
  Destroy(a);
  Destroy(a);  // twice is harmless
  EXPECT_TRUE(a.IsDestroyed());
  EXPECT_EQ(s.world.objectCount(), 1u);
  s.world.Frame(kFrame);
  EXPECT_EQ(s.Take(), (CallLog{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
  EXPECT_EQ(s.world.objectCount(), 0u);
}

// Teardown mirrors what came before. D has already had its OnDisable, so only OnDestroy is left,
// while N was never active, got no Awake and is removed without any callback.
TEST(Destroy, CallbacksDependOnWhatTheBehaviourHadReceived) {
  Scene s;
  GameObject& disabled = s.world.CreateGameObject("D");
  s.Add(disabled, "D").SetEnabled(false);
  GameObject& neverActive = s.world.CreateGameObject("N", nullptr, false);
  s.Add(neverActive, "N");
  s.Take();
  Destroy(disabled);
  Destroy(neverActive);
  s.world.Frame(kFrame);
  EXPECT_EQ(s.Take(), (CallLog{"D.OnDestroy"}));
}

// Destroying one component skips its Update in that frame and removes it at the end, while its
// sibling keeps running and the object stays.
TEST(Destroy, AComponentAloneLeavesTheRestOfItsObject) {
  Scene s;
  GameObject& a = s.world.CreateGameObject("A");
  s.Add(a, "A1");
  Recorder& second = s.Add(a, "A2");
  s.world.Frame(kFrame);
  s.Take();
  Destroy(second);
  s.world.Frame(kFrame);
  EXPECT_EQ(s.Take(), (CallLog{"A1.Update", "A2.OnDisable", "A2.OnDestroy"}));
  EXPECT_EQ(a.GetComponentsInChildren<Recorder>().size(), 1u);
  s.world.Frame(kFrame);
  EXPECT_EQ(s.Take(), (CallLog{"A1.Update"}));
}

// B is condemned only while A is being torn down at the end of the frame. It has therefore had its
// Start and Update in that frame, yet it goes in the same teardown instead of waiting for the next
// one.
TEST(Destroy, TeardownCallbacksMayDestroyMore) {
  Scene s;
  GameObject& a = s.world.CreateGameObject("A");
  GameObject& b = s.world.CreateGameObject("B");
  s.Add(a, "A").on["OnDestroy"] = [&b] { Destroy(b); };
  s.Add(b, "B");
  s.Take();
  Destroy(a);
  s.world.Frame(kFrame);
  EXPECT_EQ(s.Take(), (CallLog{"B.Start", "B.Update", "A.OnDisable", "A.OnDestroy",
                               "B.OnDisable", "B.OnDestroy"}));
  EXPECT_EQ(s.world.objectCount(), 0u);
}

TEST(Destroy, ObjectsBeingTornDownCannotTakeNewChildren) {
  Scene s;
  GameObject& a = s.world.CreateGameObject("A");
  GameObject& other = s.world.CreateGameObject("Other");
  // Both ways of gaining a child are refused, moving an existing object and creating a new one.
  // The final count of 1 shows that Other survived and that the failed creation left nothing
  // behind.
  s.Add(a, "A").on["OnDestroy"] = [&] {
    EXPECT_THROW(other.transform().SetParent(&a.transform()), std::logic_error);
    EXPECT_THROW(s.world.CreateGameObject("Late", &a.transform()), std::logic_error);
  };
  Destroy(a);
  s.world.Frame(kFrame);
  EXPECT_EQ(s.world.objectCount(), 1u);
}

TEST(Destroy, TheWorldsDestructionTearsDownEverything) {
  // Declared outside the block because the callbacks write to it while the World is being
  // destroyed, so it has to outlive the World.
  CallLog log;
  {
    World world;
    GameObject& parent = world.CreateGameObject("P");
    parent.AddComponent<Recorder>(log, "P");
    world.CreateGameObject("C", &parent.transform()).AddComponent<Recorder>(log, "C");
    world.CreateGameObject("N", nullptr, false).AddComponent<Recorder>(log, "N");
    world.CreateGameObject("Q").AddComponent<Recorder>(log, "Q").on["OnDestroy"] = [&world, &log] {
      // Objects made during the teardown are torn down as well.
      world.CreateGameObject("Late").AddComponent<Recorder>(log, "Late");
    };
    world.Frame(kFrame);
    // Drops the entries from creation and the first frame, leaving only what the destructor
    // causes. Each root is finished with its subtree before the next begins, so P and C are gone
    // before Q is disabled. N was never awake and leaves no entry.
    log.clear();
  }
  EXPECT_EQ(log, (CallLog{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy",
                          "Q.OnDisable", "Q.OnDestroy", "Late.Awake", "Late.OnEnable",
                          "Late.OnDisable", "Late.OnDestroy"}));
}

}  // namespace
}  // namespace omnibus::test
