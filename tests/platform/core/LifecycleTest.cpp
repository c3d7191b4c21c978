// When each behaviour callback runs, including callbacks that change activity from inside.

#include "platform/core/World.h"
#include "platform/core/Recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace omnibus::test {
namespace {

// Short enough that no fixed step falls due within a test, so the logs show frame callbacks.
constexpr double kFrame = 0.001;

// A scripted scenario and the log it must leave. A script that empties the log midway is judged
// only by what follows.
struct SequenceCase {
  std::string name;
  std::function<void(Scene&)> run;
  CallLog expected;
};

void ExpectSequences(const std::vector<SequenceCase>& cases) {
  for (const SequenceCase& c : cases) {
    // Each case gets a fresh scene that ends with its loop pass. That is required, since a second
    // World cannot be created while one exists.
    Scene scene;
    c.run(scene);
    EXPECT_EQ(scene.log, c.expected) << c.name;
  }
}

TEST(Lifecycle, CallbackOrder) {
  ExpectSequences({
      {"created active: Awake and OnEnable at once, Start before the first Update",
       [](Scene& s) {
         // The object is active, so Awake and OnEnable run inside this call, before any frame.
         // Start is left to the first frame.
         s.Add(s.world.CreateGameObject("A"), "A");
         s.world.Frame(kFrame);
         s.world.Frame(kFrame);
       },
       {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.Update"}},
      {"created inactive: nothing until activated",
       [](Scene& s) {
         GameObject& a = s.world.CreateGameObject("A", nullptr, false);
         s.Add(a, "A");
         // This frame must leave no trace, because an inactive object has not even had its Awake.
         s.world.Frame(kFrame);
         a.SetActive(true);
         s.world.Frame(kFrame);
       },
       {"A.Awake", "A.OnEnable", "A.Start", "A.Update"}},
      {"disabled before its first frame: Start waits until it is enabled",
       [](Scene& s) {
         Recorder& a = s.Add(s.world.CreateGameObject("A"), "A");
         // Awake and OnEnable have already run when the behaviour was added, so this logs an
         // OnDisable. The frame that follows adds nothing, and Start comes only after the second
         // OnEnable.
         a.SetEnabled(false);
         s.world.Frame(kFrame);
         a.SetEnabled(true);
         s.world.Frame(kFrame);
       },
       {"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start", "A.Update"}},
      {"disabled on an inactive object: Awake on activation, no OnEnable",
       [](Scene& s) {
         GameObject& a = s.world.CreateGameObject("A", nullptr, false);
         s.Add(a, "A").SetEnabled(false);
         // Awake depends on the object being active, whereas OnEnable also needs the behaviour to
         // be enabled, so only the first of them runs.
         a.SetActive(true);
       },
       {"A.Awake"}},
      {"deactivating a parent disables its children, parent first",
       [](Scene& s) {
         GameObject& p = s.world.CreateGameObject("P");
         s.Add(p, "P");
         s.Add(s.world.CreateGameObject("C", &p.transform()), "C");
         // The child's own active setting is not touched. It goes quiet because an ancestor is
         // inactive, and it comes back by itself when the parent does.
         p.SetActive(false);
         p.SetActive(true);
       },
       {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.OnDisable", "C.OnDisable",
        "P.OnEnable", "C.OnEnable"}},
      {"a child under an inactive parent wakes with the parent",
       [](Scene& s) {
         GameObject& p = s.world.CreateGameObject("P", nullptr, false);
         s.Add(s.world.CreateGameObject("C", &p.transform()), "C");
         // A marker in the log, proving that the child did nothing before its parent was
         // activated.
         s.log.push_back("activate");
         p.SetActive(true);
       },
       {"activate", "C.Awake", "C.OnEnable"}},
      {"reparenting under an inactive object disables",
       [](Scene& s) {
         GameObject& p = s.world.CreateGameObject("P", nullptr, false);
         GameObject& c = s.world.CreateGameObject("C");
         s.Add(c, "C");
         // Nothing is deactivated explicitly; the move alone makes C inactive in the hierarchy and
         // causes its OnDisable.
         c.transform().SetParent(&p.transform());
       },
       {"C.Awake", "C.OnEnable", "C.OnDisable"}},
      {"application events reach only active and enabled behaviours",
       [](Scene& s) {
         s.Add(s.world.CreateGameObject("A"), "A");
         s.Add(s.world.CreateGameObject("B"), "B").SetEnabled(false);
         s.Add(s.world.CreateGameObject("C", nullptr, false), "C");
         // Discards the entries from creation, so that only the three application events are
         // compared.
         s.Take();
         s.world.ApplicationFocus(false);
         s.world.ApplicationPause(true);
         s.world.ApplicationQuit();
       },
       {"A.OnApplicationFocus(false)", "A.OnApplicationPause(true)", "A.OnApplicationQuit"}},
  });
}

// Here callbacks change the very state that is being applied. The sequences show that activity is
// looked at again before each further callback and not decided once at the beginning.
TEST(Lifecycle, ActivityChangesFromInsideCallbacks) {
  ExpectSequences({
      {"deactivating itself in Awake: no OnEnable; reactivation enables without a second Awake",
       [](Scene& s) {
         GameObject& a = s.world.CreateGameObject("A", nullptr, false);
         s.Add(a, "A").on["Awake"] = [&a] { a.SetActive(false); };
         a.SetActive(true);
         // Separates the two activations in the log: Awake belongs to the first only, OnEnable to
         // the second only.
         s.log.push_back("again");
         a.SetActive(true);
       },
       {"A.Awake", "again", "A.OnEnable"}},
      {"deactivating itself in OnEnable",
       [](Scene& s) {
         GameObject& a = s.world.CreateGameObject("A", nullptr, false);
         s.Add(a, "A").on["OnEnable"] = [&a] { a.SetActive(false); };
         a.SetActive(true);
         // Shows that the object, switched off again during its own OnEnable, gets neither Start
         // nor Update.
         s.world.Frame(kFrame);
       },
       {"A.Awake", "A.OnEnable", "A.OnDisable"}},
      {"reactivating itself in OnDisable: the sibling never notices",
       [](Scene& s) {
         GameObject& a = s.world.CreateGameObject("A");
         Recorder& first = s.Add(a, "A1");
         s.Add(a, "A2");
         first.on["OnDisable"] = [&] {
           first.on.erase("OnDisable");
           a.SetActive(true);
         };
         s.Take();
         // A1 is disabled first and switches the object back on before A2 has been reached. By
         // then the object is active again, so A2 has nothing to be told and logs neither
         // OnDisable nor OnEnable.
         a.SetActive(false);
       },
       {"A1.OnDisable", "A1.OnEnable"}},
      {"activating another object from OnDisable",
       [](Scene& s) {
         GameObject& a = s.world.CreateGameObject("A");
         GameObject& b = s.world.CreateGameObject("B", nullptr, false);
         // The activation of B runs completely inside A's callback, so both of its entries follow
         // A.OnDisable directly.
         s.Add(a, "A").on["OnDisable"] = [&b] { b.SetActive(true); };
         s.Add(b, "B");
         s.Take();
         a.SetActive(false);
       },
       {"A.OnDisable", "B.Awake", "B.OnEnable"}},
      {"disabling a sibling from OnEnable before the sibling is reached",
       [](Scene& s) {
         GameObject& a = s.world.CreateGameObject("A", nullptr, false);
         Recorder& first = s.Add(a, "A1");
         Recorder& second = s.Add(a, "A2");
         // A2 comes later in the same activation. It still gets its Awake, which does not depend
         // on being enabled, but no OnEnable.
         first.on["OnEnable"] = [&second] { second.SetEnabled(false); };
         a.SetActive(true);
       },
       {"A1.Awake", "A1.OnEnable", "A2.Awake"}},
      {"adding a component from Awake: it is fully enabled before AddComponent returns",
       [](Scene& s) {
         GameObject& a = s.world.CreateGameObject("A", nullptr, false);
         // The new component is awake and enabled before A1's own Awake returns, so its two
         // entries come between A1.Awake and A1.OnEnable. The activation still in progress must
         // not enable it a second time.
         s.Add(a, "A1").on["Awake"] = [&] { s.Add(a, "A2"); };
         a.SetActive(true);
       },
       {"A1.Awake", "A2.Awake", "A2.OnEnable", "A1.OnEnable"}},
      {"destroying itself in Update: torn down at the end of that frame",
       [](Scene& s) {
         GameObject& a = s.world.CreateGameObject("A");
         s.Add(a, "A").on["Update"] = [&a] { Destroy(a); };
         s.world.Frame(kFrame);
         // Adds nothing to the log, which shows that the object is really gone after the first
         // frame.
         s.world.Frame(kFrame);
       },
       {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.OnDisable", "A.OnDestroy"}},
  });
}

// Repeats one scenario for four points within a frame at which a behaviour can be added, and
// compares the entries of B frame by frame.
TEST(Lifecycle, BehavioursAddedDuringAFrameStartInTheNextOne) {
  // Wherever in frame 1 it is added, B sees neither Start, FixedUpdate nor Update before
  // frame 2, and its first FixedUpdate comes after its Start.
  for (const std::string spawnIn : {"FixedUpdate", "Start", "Update", "Invoke"}) {
    Scene s;
    Recorder& spawner = s.Add(s.world.CreateGameObject("A"), "A");
    s.world.Frame(0);  // A starts, so it takes part in the fixed steps of frame 1
    bool spawned = false;
    const auto spawn = [&] {
      // Spawns once only, since FixedUpdate and Update would otherwise add another B in each
      // frame.
      if (!std::exchange(spawned, true)) s.Add(s.world.CreateGameObject("B"), "B");
    };
    if (spawnIn == "Start") {
      // A has already had its Start, so this variant needs a second object whose Start is still to
      // come in the next frame.
      s.Add(s.world.CreateGameObject("Late"), "Late").on["Start"] = spawn;
    } else if (spawnIn == "Invoke") {
      spawner.Invoke("Spawn", spawn, 0);
    } else {
      spawner.on[spawnIn] = spawn;
    }
    s.Take();

    // Empties the whole log and keeps the lines of B, so each use covers just the frame run since
    // the previous one.
    const auto entriesOfB = [&s] {
      CallLog ofB;
      for (const std::string& entry : s.Take()) {
        if (entry.starts_with("B.")) ofB.push_back(entry);
      }
      return ofB;
    };
    s.world.Frame(0.02);
    EXPECT_EQ(entriesOfB(), (CallLog{"B.Awake", "B.OnEnable"})) << spawnIn;
    // The fixed step comes before Start within a frame. B is therefore not ready for the step of
    // this frame and gets only Start and Update; its first FixedUpdate falls in the next one.
    s.world.Frame(0.02);
    EXPECT_EQ(entriesOfB(), (CallLog{"B.Start", "B.Update"})) << spawnIn;
    s.world.Frame(0.02);
    EXPECT_EQ(entriesOfB(), (CallLog{"B.FixedUpdate", "B.Update"})) << spawnIn;
  }
}

TEST(Lifecycle, PhasesSkipWhatStoppedRunningBeforeItWasReached) {
  Scene s;
  GameObject& a = s.world.CreateGameObject("A");
  GameObject& b = s.world.CreateGameObject("B");
  GameObject& c = s.world.CreateGameObject("C");
  Recorder& first = s.Add(a, "A");
  s.Add(b, "B");
  Recorder& third = s.Add(c, "C");
  s.world.Frame(kFrame);
  // A was created first and is updated before the others. It stops B through its object and C
  // through the behaviour itself, and both ways must take effect before the running phase gets to
  // them.
  first.on["Update"] = [&] {
    b.SetActive(false);
    third.SetEnabled(false);
  };
  s.Take();
  s.world.Frame(kFrame);
  EXPECT_EQ(s.Take(), (CallLog{"A.Update", "B.OnDisable", "C.OnDisable"}));
}

TEST(Lifecycle, PhasesReachWhatStartsRunningAheadOfThemOnly) {
  // B (behind A) and D (ahead of it) are switched back on from A's Update: D is updated in that
  // same frame, B from the next one; C, switched off and on again before it is reached, still
  // runs. The objects destroyed first (some with behaviours) shift every later one in the lists.
  Scene s;
  // Every third object carries a behaviour, 24 out of 70, so the lists of objects and of
  // behaviours shrink by different amounts when these are removed.
  for (int i = 0; i < 70; ++i) {
    GameObject& gone = s.world.CreateGameObject("Gone");
    if (i % 3 == 0) s.Add(gone, "Gone");
  }
  // The creation order B, A, C, D is also the update order that the expectations below rely on.
  GameObject& b = s.world.CreateGameObject("B");
  s.Add(b, "B");
  Recorder& a = s.Add(s.world.CreateGameObject("A"), "A");
  Recorder& c = s.Add(s.world.CreateGameObject("C"), "C");
  GameObject& d = s.world.CreateGameObject("D");
  Recorder& dBehaviour = s.Add(d, "D");
  s.world.Frame(kFrame);
  b.SetActive(false);
  dBehaviour.SetEnabled(false);
  // Ends because a destroyed object is no longer found, even before it is removed, so each search
  // yields the next one and finally null.
  for (GameObject* gone = s.world.Find("Gone"); gone; gone = s.world.Find("Gone")) Destroy(*gone);
  // The removals happen at the end of this frame, so the next one already works on the shortened
  // lists.
  s.world.Frame(kFrame);
  a.on["Update"] = [&] {
    a.on.erase("Update");
    b.SetActive(true);
    c.SetEnabled(false);
    c.SetEnabled(true);
    dBehaviour.SetEnabled(true);
  };
  s.Take();
  s.world.Frame(kFrame);
  EXPECT_EQ(s.Take(), (CallLog{"A.Update", "B.OnEnable", "C.OnDisable", "C.OnEnable", "D.OnEnable",
                               "C.Update", "D.Update"}));
  // With nothing changing any more, all four run in creation order again, B included.
  s.world.Frame(kFrame);
  EXPECT_EQ(s.Take(), (CallLog{"B.Update", "A.Update", "C.Update", "D.Update"}));
  d.SetActive(false);
  // Added to an inactive object, so E stays without an Awake until the object is activated below.
  s.Add(d, "E");
  s.world.Frame(kFrame);
  EXPECT_EQ(s.Take(), (CallLog{"D.OnDisable", "B.Update", "A.Update", "C.Update"}));
  d.SetActive(true);
  // D has started long ago and only gets OnEnable, while E goes through Awake, OnEnable and Start.
  // E's Start comes before the first Update of this frame, including those of objects created
  // earlier.
  s.world.Frame(kFrame);
  EXPECT_EQ(s.Take(), (CallLog{"D.OnEnable", "E.Awake", "E.OnEnable", "E.Start", "B.Update", "A.Update",
                               "C.Update", "D.Update", "E.Update"}));
}

// Update and FixedUpdate reached through a base class, or kept private, still run.
struct Counts {
  int updates = 0;
  int fixedUpdates = 0;
};
// Counts through a reference to an object owned by the test, so the numbers can be read without
// access to the component.
struct CountingBase : Behaviour {
  explicit CountingBase(Counts& c) : counts(c) {}
  void Update() override { ++counts.updates; }
  void FixedUpdate() override { ++counts.fixedUpdates; }
  Counts& counts;
};
// Overrides nothing itself; both callbacks must be found in its base class.
struct InheritsBoth : CountingBase {
  using CountingBase::CountingBase;
};
// A virtual call made through the base class reaches an override whatever its access, so private
// callbacks must count as present too.
class KeepsThemPrivate : public Behaviour {
 public:
  explicit KeepsThemPrivate(Counts& c) : counts_(c) {}

 private:
  void Update() override { ++counts_.updates; }
  void FixedUpdate() override { ++counts_.fixedUpdates; }
  Counts& counts_;
};
// Sits first on the shared object, so a class without either callback is mixed in with those that
// have them.
struct HasNeither : Behaviour {};

TEST(Lifecycle, UpdatesReachEveryClassThatHasThemHoweverDeclared) {
  World world;
  // Both counters are declared after the World and are gone by the time it tears its components
  // down. The counting classes must therefore not touch them in OnDisable or OnDestroy.
  Counts inherited;
  Counts hidden;
  GameObject& object = world.CreateGameObject("A");
  object.AddComponent<HasNeither>();
  object.AddComponent<InheritsBoth>(inherited);
  object.AddComponent<KeepsThemPrivate>(hidden);
  // Each frame of 0.02 s brings one fixed step, so four frames give four updates but only three
  // fixed updates.
  for (int i = 0; i < 4; ++i) world.Frame(0.02);
  EXPECT_EQ(inherited.updates, 4);
  EXPECT_EQ(hidden.updates, 4);
  EXPECT_EQ(inherited.fixedUpdates, 3);  // the first frame's step comes before Start
  EXPECT_EQ(hidden.fixedUpdates, 3);
}

struct Tally : Behaviour {
  // Reads the name of its object while still being constructed, which works only if the link to
  // the object is in place before the constructor runs.
  explicit Tally(int start) : value(start), seenName(gameObject().name) {}
  int value;
  std::string seenName;
};

TEST(Lifecycle, ComponentsKnowTheirObjectFromTheConstructorOn) {
  Scene s;
  GameObject& a = s.world.CreateGameObject("Depot");
  const Tally& tally = a.AddComponent<Tally>(7);
  EXPECT_EQ(tally.value, 7);
  EXPECT_EQ(tally.seenName, "Depot");
  EXPECT_EQ(&tally.gameObject(), &a);
  EXPECT_EQ(a.GetComponent<Tally>(), &tally);
  EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
  // Constructed directly and not through AddComponent, it has no object to belong to, and the
  // constructor throws.
  EXPECT_THROW(Tally{1}, std::logic_error);
}

// "Below" is active in itself but hangs under an inactive parent, which sets an object's own
// setting apart from its effective state.
TEST(Lifecycle, ComponentsInChildrenHonourActivity) {
  Scene s;
  GameObject& root = s.world.CreateGameObject("Root");
  GameObject& hidden = s.world.CreateGameObject("Hidden", &root.transform(), false);
  GameObject& below = s.world.CreateGameObject("Below", &hidden.transform());
  GameObject& shown = s.world.CreateGameObject("Shown", &root.transform());
  Recorder& inBelow = s.Add(below, "Below");
  Recorder& inShown = s.Add(shown, "Shown");

  // Added last but expected first: results follow the hierarchy, parent before children, and not
  // the order in which components were added.
  Recorder& inRoot = s.Add(root, "Root");

  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &inRoot);
  // The search includes the object it starts from, and since that object is inactive, nothing
  // below it counts either. Passing true, as in the next check, lifts the restriction.
  EXPECT_EQ(hidden.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(hidden.GetComponentInChildren<Recorder>(true), &inBelow);
  EXPECT_EQ(below.GetComponentInChildren<Recorder>(), nullptr);  // its parent is inactive
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&inRoot, &inShown}));
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true),
            (std::vector<Recorder*>{&inRoot, &inBelow, &inShown}));
}

// The first "Bus" is inactive and is passed over. Once the second is destroyed, the search moves
// on to the third at once, without a frame in between.
TEST(Lifecycle, FindReturnsTheFirstLiveActiveObjectByName) {
  Scene s;
  s.world.CreateGameObject("Bus", nullptr, false);
  GameObject& doomed = s.world.CreateGameObject("Bus");
  GameObject& live = s.world.CreateGameObject("Bus");
  EXPECT_EQ(s.world.Find("Bus"), &doomed);
  Destroy(doomed);
  EXPECT_EQ(s.world.Find("Bus"), &live);
  EXPECT_EQ(s.world.Find("Tram"), nullptr);
}

TEST(Lifecycle, OneWorldAtATime) {
  {
    Scene s;
    EXPECT_EQ(&World::current(), &s.world);
    // The scene already holds a World, so constructing another must fail and leave the first one
    // current.
    EXPECT_THROW(World{}, std::logic_error);
    Recorder& a = s.Add(s.world.CreateGameObject("A"), "A");
    // A frame started from within a frame is refused. The exception is caught here, inside the
    // callback, so the outer frame completes normally.
    a.on["Update"] = [&s] { EXPECT_THROW(s.world.Frame(kFrame), std::logic_error); };
    s.world.Frame(kFrame);
  }
  // The scene has ended with its block and released the place, so there is no current World and
  // asking for one throws.
  EXPECT_FALSE(World::exists());
  EXPECT_THROW(World::current(), std::logic_error);
}

}  // namespace
}  // namespace omnibus::test
