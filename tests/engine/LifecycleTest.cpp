/*
 * Pins down which callbacks a behaviour gets, in which order and in which frame, as objects are
 * created, switched, reparented and destroyed. Recorder components append entries such as
 * "A:Awake" to the shared list behind Calls(); a test changes something or steps the harness, then
 * compares what Take() returns with the exact sequence. Many tests step once and discard the
 * result first, so that the first-frame Start calls do not appear in the list under test. A
 * Recorder can also run an action inside a chosen callback, which is how changes in the middle of
 * a frame are made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

#include "platform/engine/Objects.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "tests/engine/TestTypes.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {

using Strings = std::vector<std::string>;

// The call list is reached through a function and outlives a single test, so SetUp empties it; the
// harness is a member and is therefore new for each test.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    Calls().clear();
  }
  // The calls since the last Take.
  Strings Take() {
    Strings out;
    // Swapping with an empty list both returns the calls and clears them, so each expectation
    // covers just the span since the previous Take.
    out.swap(Calls());
    return out;
  }
  EngineHarness h;
};

TEST_F(LifecycleTest, WakeEnableStartThenFrameCallbacksInOrder) {
  SceneObject& o = Objects::Create("A");
  o.AddComponent<Recorder>().recordFixed = true;
  EXPECT_EQ(Take(), (Strings{"A:Awake", "A:OnEnable"}));  // synchronously, inside AddComponent
  // With this delta each of the two steps below runs exactly one FixedUpdate, ahead of Update. The
  // other tests leave recordFixed alone, so their lists carry no FixedUpdate entries.
  h.SetFrameDelta(0.02);
  h.Step();
  EXPECT_EQ(Take(), (Strings{"A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
  h.Step();
  EXPECT_EQ(Take(), (Strings{"A:FixedUpdate", "A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButEnablesAndStartsOnlyWhenEnabled) {
  SceneObject& o = Objects::Create("A");
  o.SetActive(false);
  auto& r = o.AddComponent<Recorder>();
  r.SetEnabled(false);
  EXPECT_TRUE(Take().empty());
  // Awake depends on the object being active, OnEnable also on the behaviour being enabled. Here
  // the object becomes active while the behaviour is still off, so it wakes and goes no further.
  o.SetActive(true);
  EXPECT_EQ(Take(), Strings{"A:Awake"});
  h.Step();
  EXPECT_TRUE(Take().empty());
  r.SetEnabled(true);
  EXPECT_EQ(Take(), Strings{"A:OnEnable"});
  // Start waits for the first frame after enabling, even though Awake ran before an earlier frame.
  h.Step();
  EXPECT_EQ(Take(), (Strings{"A:Start", "A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, DisableRunsAtOnceAndReEnableNeverWakesOrStartsAgain) {
  SceneObject& o = Objects::Create("A");
  auto& r = o.AddComponent<Recorder>();
  h.Step();
  Take();
  o.SetActive(false);
  EXPECT_EQ(Take(), Strings{"A:OnDisable"});
  h.Step();
  EXPECT_TRUE(Take().empty());
  o.SetActive(true);
  EXPECT_EQ(Take(), Strings{"A:OnEnable"});
  r.SetEnabled(false);
  EXPECT_EQ(Take(), Strings{"A:OnDisable"});
  r.SetEnabled(false);  // no change, no call
  r.SetEnabled(true);
  // No Start appears in this frame: it ran in the first step and is not repeated after either way
  // of switching off and on.
  h.Step();
  EXPECT_EQ(Take(), (Strings{"A:OnEnable", "A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, ActivatingUnderAnInactiveParentCallsNothing) {
  SceneObject& parent = Objects::Create("P");
  SceneObject& child = Objects::Create("C", &parent.transform());
  child.SetActive(false);
  child.AddComponent<Recorder>();
  parent.SetActive(false);
  // The child's own flag becomes true, but the parent still holds it inactive, so even Awake has
  // to wait until the parent is switched on.
  child.SetActive(true);
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Strings{"C:Awake", "C:OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(Take(), Strings{"C:OnDisable"});
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
  SceneObject& off = Objects::Create("Off");
  off.SetActive(false);
  SceneObject& o = Objects::Create("A");
  o.AddComponent<Recorder>();
  Take();
  // The object's own flag is untouched; moving it under an inactive parent changes its effective
  // state, and that change alone triggers OnDisable. Making it a root again reverses it.
  o.transform().SetParent(&off.transform());
  EXPECT_EQ(Take(), Strings{"A:OnDisable"});
  o.transform().SetParent(nullptr);
  EXPECT_EQ(Take(), Strings{"A:OnEnable"});
}

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsInTheNextFrame) {
  SceneObject& o = Objects::Create("A");
  auto& r = o.AddComponent<Recorder>();
  r.actionOn = "Update";
  r.action = [](Recorder& self) {
    // Clearing the action makes it run once; otherwise each later Update would create another B.
    self.action = nullptr;
    Objects::Create("B").AddComponent<Recorder>();
  };
  h.Step();
  // B wakes and is enabled inside A's Update, before the call returns, but gets neither Update nor
  // LateUpdate in this frame.
  EXPECT_EQ(Take(), (Strings{"A:Awake", "A:OnEnable", "A:Start", "A:Update", "B:Awake", "B:OnEnable",
                             "A:LateUpdate"}));
  h.Step();
  // Pending Start calls run before the frame's updates, so B:Start precedes A:Update although A is
  // the older behaviour.
  EXPECT_EQ(Take(), (Strings{"B:Start", "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  SceneObject& parent = Objects::Create("P");
  parent.AddComponent<Recorder>();
  SceneObject& child = Objects::Create("C", &parent.transform());
  child.AddComponent<Recorder>();
  auto& killer = Objects::Create("K").AddComponent<Recorder>();
  h.Step();
  Take();
  killer.actionOn = "Update";
  killer.action = [&](Recorder& self) {
    self.action = nullptr;
    // Only the parent is queued, and the child goes with it. Both still receive LateUpdate,
    // because the destruction happens after the late phase.
    Objects::Destroy(parent);
    EXPECT_TRUE(parent.pendingDestroy());
    EXPECT_NE(Objects::Find("C"), nullptr);  // still there for the rest of the frame
  };
  h.Step();
  // Within one destroyed subtree the callbacks run in two passes: OnDisable on parent and child,
  // then OnDestroy on both. The child is therefore already disabled when the parent's OnDestroy
  // runs.
  EXPECT_EQ(Take(), (Strings{"P:Update", "C:Update", "K:Update", "P:LateUpdate", "C:LateUpdate",
                             "K:LateUpdate", "P:OnDisable", "C:OnDisable", "P:OnDestroy", "C:OnDestroy"}));
  EXPECT_EQ(Objects::Find("P"), nullptr);
  EXPECT_EQ(Objects::Find("C"), nullptr);
}

TEST_F(LifecycleTest, ObjectsDestroyedTogetherRunTheirCallbacksOnceAndInQueueOrder) {
  SceneObject& parent = Objects::Create("P");
  parent.AddComponent<Recorder>();
  SceneObject& child = Objects::Create("C", &parent.transform());
  child.AddComponent<Recorder>();
  SceneObject& root = Objects::Create("R");
  auto& dying = root.AddComponent<Recorder>();
  Objects::Create("S").AddComponent<Recorder>();
  Objects::Create("Stays").AddComponent<Recorder>();
  h.Step();
  // Its destroy callback destroys another object and makes a new one.
  dying.actionOn = "OnDestroy";
  // This runs while the destroy queue is being worked through. S joins the queue and is destroyed
  // in the same pass, while N wakes at once, which is why its entries come before those of S.
  dying.action = [](Recorder&) {
    Objects::Destroy(*Objects::Find("S"));
    Objects::Create("N").AddComponent<Recorder>();
  };
  // The child is queued ahead of its parent, so its callbacks run as an entry of their own and
  // must not be repeated when the parent's subtree is handled.
  Objects::Destroy(child);
  Objects::Destroy(parent);
  Objects::Destroy(root);
  Take();
  // Calling EndOfFrame directly keeps updates out of the list, leaving just the destruction and
  // what it sets off.
  h.engine().world().EndOfFrame();
  EXPECT_EQ(Take(), (Strings{"C:OnDisable", "C:OnDestroy", "P:OnDisable", "P:OnDestroy", "R:OnDisable",
                             "R:OnDestroy", "N:Awake", "N:OnEnable", "S:OnDisable", "S:OnDestroy"}));
  for (const char* gone : {"P", "C", "R", "S"}) EXPECT_EQ(Objects::Find(gone), nullptr) << gone;
  // The two remaining roots are Stays and the newly made N.
  ASSERT_EQ(h.engine().scenes().activeScene().rootCount(), 2u);
  h.Step();
  // N woke outside a frame, so its Start comes first here; it then updates after Stays, which was
  // already running.
  EXPECT_EQ(Take(), (Strings{"N:Start", "Stays:Update", "N:Update", "Stays:LateUpdate", "N:LateUpdate"}));
}

// Notes when its object is freed: what a free undoes (a body leaving the physics world) steers later frames.
class FreeRecorder : public Component {
 public:
  // Kept in the component itself because the destructor needs it to label the entry.
  std::string name;
  ~FreeRecorder() override { Calls().push_back(name + ":Freed"); }
};

TEST_F(LifecycleTest, ObjectsDestroyedTogetherAreFreedInQueueOrderWhateverTheirParents) {
  // Either parent's child first: the frees follow the queue, not where the parents' lists lie in memory.
  SceneObject& a = Objects::Create("A");
  SceneObject& b = Objects::Create("B");
  // The creation order is the same in both rounds and only the destroy order is reversed, so an
  // order taken from creation or from the parents would fail one of them.
  for (const bool firstA : {true, false}) {
    SceneObject& childA = Objects::Create("A1", &a.transform());
    SceneObject& childB = Objects::Create("B1", &b.transform());
    childA.AddComponent<FreeRecorder>().name = "A1";
    childB.AddComponent<FreeRecorder>().name = "B1";
    Take();
    Objects::Destroy(firstA ? childA : childB);
    Objects::Destroy(firstA ? childB : childA);
    h.engine().world().EndOfFrame();
    EXPECT_EQ(Take(), firstA ? (Strings{"A1:Freed", "B1:Freed"}) : (Strings{"B1:Freed", "A1:Freed"}));
  }
}

TEST_F(LifecycleTest, DestroyingANeverActiveObjectCallsNoDestroyAndComponentsCanGoAlone) {
  SceneObject& o = Objects::Create("A");
  o.SetActive(false);
  o.AddComponent<Recorder>();
  // The object was never active, so its Recorder never woke, and a behaviour without an Awake gets
  // no OnDestroy either.
  Objects::Destroy(o);
  h.Step();
  EXPECT_TRUE(Take().empty());

  SceneObject& b = Objects::Create("B");
  auto& r = b.AddComponent<Recorder>();
  // Destroying a single component is deferred like destroying an object: it still gets Start,
  // Update and LateUpdate in this frame before it goes, while its object stays.
  Objects::Destroy(r);
  Objects::Destroy(b.transform());  // refused: an object keeps its transform
  h.Step();
  EXPECT_EQ(Take(), (Strings{"B:Awake", "B:OnEnable", "B:Start", "B:Update", "B:LateUpdate", "B:OnDisable",
                             "B:OnDestroy"}));
  EXPECT_EQ(b.GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(h.Logged(LogType::Error, "Cannot destroy the Transform"));
}

TEST_F(LifecycleTest, ExceptionsInCallbacksAreLoggedAndTheFrameGoesOn) {
  auto& bad = Objects::Create("Bad").AddComponent<Recorder>();
  bad.actionOn = "Update";
  // The exception ends just this one callback. Good still updates, and Bad itself still gets its
  // LateUpdate later in the same frame.
  bad.action = [](Recorder&) { throw std::runtime_error("boom"); };
  Objects::Create("Good").AddComponent<Recorder>();
  h.Step();
  const Strings calls = Take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Good:Update"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Bad:LateUpdate"), calls.end());
  const auto exceptions = h.LogOf(LogType::Exception);
  // One step means one throwing Update, so exactly one entry is expected. Its trace names the
  // callback, the object and the component type.
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0].message, "boom");
  EXPECT_EQ(exceptions[0].stackTrace, "Update of 'Bad' (Recorder)");
}

TEST_F(LifecycleTest, ExecutionOrderSortsUpdatesAndTheLatePhaseSeparately) {
  Objects::Create("Rest").AddComponent<Recorder>();
  auto& root = Objects::Create("Root").AddComponent<Recorder>();
  // The first number orders Update, the second LateUpdate, lower first. Updates run at -1000, -100
  // and 0; the late phase has Rest and Root tied at 0, settled by creation order, then Global at
  // 1000.
  root.SetExecutionOrder(-100, 0);
  auto& global = Objects::Create("Global").AddComponent<Recorder>();
  global.SetExecutionOrder(-1000, 1000);
  h.Step();
  Take();
  h.Step();
  EXPECT_EQ(Take(), (Strings{"Global:Update", "Root:Update", "Rest:Update", "Rest:LateUpdate",
                             "Root:LateUpdate", "Global:LateUpdate"}));
}

TEST_F(LifecycleTest, BehavioursAddedLaterTakeTheirPlaceByOrderAmongThoseAlreadyRunning) {
  Objects::Create("A").AddComponent<Recorder>();
  // Early and Late have opposite signs in the two phases, so each must change ends between Update
  // and LateUpdate, with the default behaviours staying in between.
  Objects::Create("Early").AddComponent<Recorder>().SetExecutionOrder(-10, 10);
  Objects::Create("Late").AddComponent<Recorder>().SetExecutionOrder(10, -10);
  h.Step();
  // Joiners of the default order go after the running ones of that order, before those of a higher one.
  Objects::Create("N1").AddComponent<Recorder>();
  Objects::Create("N2").AddComponent<Recorder>();
  // N1 and N2 get their Start in this step, which is discarded, so the next one shows the settled
  // order.
  h.Step();
  Take();
  h.Step();
  EXPECT_EQ(Take(),
            (Strings{"Early:Update", "A:Update", "N1:Update", "N2:Update", "Late:Update", "Late:LateUpdate",
                     "A:LateUpdate", "N1:LateUpdate", "N2:LateUpdate", "Early:LateUpdate"}));
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveEnabledBehavioursOnly) {
  Objects::Create("On").AddComponent<Recorder>();
  SceneObject& off = Objects::Create("Off");
  off.AddComponent<Recorder>();
  // Off has woken and been enabled by now, so it is its present state that keeps the events from
  // it, not a missing Awake.
  off.SetActive(false);
  Take();
  h.Pause(true);
  h.Focus(false);
  h.Quit();
  h.Quit();  // once only
  EXPECT_EQ(Take(), (Strings{"On:Pause(true)", "On:Focus(false)", "On:Quit"}));
  EXPECT_TRUE(h.engine().quitRequested());
}

TEST_F(LifecycleTest, AnObjectBeingDestroyedCannotWakeAgain) {
  SceneObject& o = Objects::Create("A");
  auto& r = o.AddComponent<Recorder>();
  h.Step();
  Take();
  r.actionOn = "OnDisable";
  // Switching the object off and on inside its own OnDisable must give no OnEnable and no second
  // OnDisable; destruction goes straight on to OnDestroy.
  r.action = [](Recorder& self) {
    self.object().SetActive(false);
    self.object().SetActive(true);
  };
  Objects::Destroy(o);
  h.Step();
  EXPECT_EQ(Take(), (Strings{"A:Update", "A:LateUpdate", "A:OnDisable", "A:OnDestroy"}));
}

TEST_F(LifecycleTest, DisablingItselfInAwakeSkipsEnable) {
  SceneObject& o = Objects::Create("A");
  // On an active object Awake would run inside AddComponent, before the action could be set.
  // Starting inactive holds it back until SetActive(true) below.
  o.SetActive(false);
  auto& r = o.AddComponent<Recorder>();
  r.actionOn = "Awake";
  // This runs inside the outer SetActive(true), so the activation has to look at the state again
  // after Awake before it calls OnEnable.
  r.action = [](Recorder& self) { self.object().SetActive(false); };
  o.SetActive(true);
  EXPECT_EQ(Take(), Strings{"A:Awake"});
  EXPECT_FALSE(o.activeInHierarchy());
}

// While one behaviour updates, others change: those after it in the order are called this frame as they
// stand when their turn comes; those before it wait for the next frame.
TEST_F(LifecycleTest, ChangesDuringAnUpdateReachTheBehavioursStillToComeThisFrame) {
  // The list named frame holds the calls of the frame in which the change is made, next those of
  // the frame after it, which shows whether the change left the order intact.
  struct Case {
    const char* what;
    std::function<void(Recorder& before, Recorder& after)> change;
    Strings frame, next;
  };
  const std::vector<Case> cases{
      {"one after it disabled",
       [](Recorder&, Recorder& after) { after.SetEnabled(false); },
       {"Before:Update", "Actor:Update", "After:OnDisable", "Before:LateUpdate", "Actor:LateUpdate"},
       {"Before:Update", "Actor:Update", "Before:LateUpdate", "Actor:LateUpdate"}},
      {"one after it disabled and enabled again",
       [](Recorder&, Recorder& after) {
         // After's turn has not come yet, so it is updated as usual this frame, once and in its
         // old place.
         after.SetEnabled(false);
         after.SetEnabled(true);
       },
       {"Before:Update", "Actor:Update", "After:OnDisable", "After:OnEnable", "After:Update",
        "Before:LateUpdate", "Actor:LateUpdate", "After:LateUpdate"},
       {"Before:Update", "Actor:Update", "After:Update", "Before:LateUpdate", "Actor:LateUpdate",
        "After:LateUpdate"}},
      {"one after it switched back and forth",
       [](Recorder&, Recorder& after) {
         // Leaving and rejoining twice must not leave a second entry behind: After is still
         // updated once per frame.
         for (bool on : {false, true, false, true}) after.SetEnabled(on);
       },
       {"Before:Update", "Actor:Update", "After:OnDisable", "After:OnEnable", "After:OnDisable",
        "After:OnEnable", "After:Update", "Before:LateUpdate", "Actor:LateUpdate", "After:LateUpdate"},
       {"Before:Update", "Actor:Update", "After:Update", "Before:LateUpdate", "Actor:LateUpdate",
        "After:LateUpdate"}},
      {"one before it switched off and on",
       [](Recorder& before, Recorder&) {
         // Before has had its turn already. Coming back must not give it a second Update in this
         // frame, and in the next it is first again.
         before.object().SetActive(false);
         before.object().SetActive(true);
       },
       {"Before:Update", "Actor:Update", "Before:OnDisable", "Before:OnEnable", "After:Update",
        "Before:LateUpdate", "Actor:LateUpdate", "After:LateUpdate"},
       {"Before:Update", "Actor:Update", "After:Update", "Before:LateUpdate", "Actor:LateUpdate",
        "After:LateUpdate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& before = Objects::Create("Before").AddComponent<Recorder>();
    // The orders -10, 0 and 10 fix who comes before and after the actor, independently of creation
    // order.
    before.SetExecutionOrder(-10, -10);
    auto& actor = Objects::Create("Actor").AddComponent<Recorder>();
    auto& after = Objects::Create("After").AddComponent<Recorder>();
    after.SetExecutionOrder(10, 10);
    h.Step();
    bool once = true;
    actor.actionOn = "Update";
    actor.action = [&](Recorder&) {
      // The exchange returns the old flag and sets it to false, so the change happens in the first
      // of the two measured frames and the second runs undisturbed.
      if (std::exchange(once, false)) c.change(before, after);
    };
    Take();
    h.Step();
    EXPECT_EQ(Take(), c.frame);
    h.Step();
    EXPECT_EQ(Take(), c.next);
    for (Recorder* r : {&before, &actor, &after}) Objects::Destroy(r->object());
    // Objects queued for destruction are still updated in this frame, so the actor's action runs
    // once more; the locals it captured by reference are still in scope here.
    h.Step();
    Take();
  }
}

// A behaviour re-enabled mid-frame after its turn (it comes after the actor but is enabled only in the late
// phase of one before it) is updated from the next frame on.
TEST_F(LifecycleTest, ABehaviourEnabledInTheLatePhaseUpdatesFromTheNextFrame) {
  auto& actor = Objects::Create("Actor").AddComponent<Recorder>();
  auto& after = Objects::Create("After").AddComponent<Recorder>();
  h.Step();
  // After has already had its Start, so enabling it later adds no Start to the expected lists.
  after.SetEnabled(false);
  actor.actionOn = "LateUpdate";
  actor.action = [&](Recorder& self) {
    self.action = nullptr;
    // The update phase is over by now, but After's turn in the late phase is still to come, so it
    // gets LateUpdate and no Update in this frame.
    after.SetEnabled(true);
  };
  Take();
  h.Step();
  EXPECT_EQ(Take(), (Strings{"Actor:Update", "Actor:LateUpdate", "After:OnEnable", "After:LateUpdate"}));
  h.Step();
  EXPECT_EQ(Take(), (Strings{"Actor:Update", "After:Update", "Actor:LateUpdate", "After:LateUpdate"}));
}

// One callback of its own, the others the base's: it keeps being called for its own after the world stops
// calling the empty ones, also across being switched off and on.
class LateOnly : public Behaviour {
 public:
  // Counts the calls directly, as this class does not write to the shared list.
  int late = 0;

 protected:
  void LateUpdate() override { ++late; }
};

TEST_F(LifecycleTest, ABehaviourWithOnlyALateUpdateKeepsItThroughDisableAndEnable) {
  auto& b = Objects::Create("L").AddComponent<LateOnly>();
  h.SetFrameDelta(0.02);
  // Several frames let the world find out which callbacks are empty before the count is checked.
  h.Step(3);
  EXPECT_EQ(b.late, 3);
  b.SetEnabled(false);
  h.Step();
  EXPECT_EQ(b.late, 3);
  b.SetEnabled(true);
  // The object is switched as well as the behaviour, so both ways of leaving and rejoining are
  // covered. The two steps after them bring the count from 3 to 5.
  b.object().SetActive(false);
  b.object().SetActive(true);
  h.Step(2);
  EXPECT_EQ(b.late, 5);
}

}  // namespace
}  // namespace quarnel::testing
