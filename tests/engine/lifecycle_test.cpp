// Component lifecycle: Awake, OnEnable, Start, Update, OnDisable as objects and components
// are created, switched on and off.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Lifecycle : public WorldFixture {};

TEST_F(Lifecycle, ActiveObjectWakesAtCreationAndStartsOnceBeforeItsFirstUpdate) {
  auto a = MakeRecorded("A");
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable"));  // before AddComponent returns
  world.Frame();
  // The filter leaves out entries such as FixedUpdate and LateUpdate, which are not the subject
  // here.
  EXPECT_THAT(Take({"Start", "Update"}), ElementsAre("A.Start", "A.Update"));
  world.RunFrames(2);
  EXPECT_THAT(Take({"Start", "Update"}), ElementsAre("A.Update", "A.Update"));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
  auto object = Make("A");
  // Switched off before the recorder is added, because a component added to an active object wakes
  // at once.
  object->SetActive(false);
  Record(*object, "A");
  world.RunFrames(2);
  EXPECT_THAT(Take(), IsEmpty());

  object->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable"));
  world.Frame();
  EXPECT_THAT(Take({"Start", "Update"}), ElementsAre("A.Start", "A.Update"));

  // Of the two frames that follow, one runs with the object off and one with it on, which accounts
  // for the single Update below.
  object->SetActive(false);
  world.Frame();
  object->SetActive(true);
  world.Frame();
  // no second Awake or Start; no Update while off
  EXPECT_THAT(Take({"Awake", "OnEnable", "Start", "Update", "OnDisable"}),
              ElementsAre("A.OnDisable", "A.OnEnable", "A.Update"));
}

TEST_F(Lifecycle, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
  auto object = Make("A");
  // The handler switches the component off from within its own Awake, before OnEnable is due.
  // OnEnable is then left out, and so is OnDisable, since the component was never enabled.
  auto a = Record(*object, "A", {{"Awake", [](Recorder& r) { r.SetEnabled(false); }}});
  EXPECT_THAT(Take(), ElementsAre("A.Awake"));
  world.RunFrames(2);
  EXPECT_THAT(Take(), IsEmpty());
  // OnEnable follows immediately, while Start waits for the next frame.
  a->SetEnabled(true);
  EXPECT_THAT(Take(), ElementsAre("A.OnEnable"));
  world.Frame();
  EXPECT_THAT(Take({"Start", "Update"}), ElementsAre("A.Start", "A.Update"));
}

TEST_F(Lifecycle, SwitchingOffAndOnCallsOnDisableAndOnEnable) {
  struct Case {
    const char* name;
    std::function<void(engine::GameObject&, Recorder&, bool)> set;
  };
  // Three ways to switch the same component off and on; each uses just the argument it needs, and
  // the last one reaches the parent through the object's transform.
  const Case cases[] = {
      {"object SetActive", [](engine::GameObject& o, Recorder&, bool on) { o.SetActive(on); }},
      {"component SetEnabled", [](engine::GameObject&, Recorder& r, bool on) { r.SetEnabled(on); }},
      {"parent SetActive",
       [](engine::GameObject& o, Recorder&, bool on) { o.transform().parent()->gameObject().SetActive(on); }},
  };
  for (const Case& c : cases) {
    auto parent = Make("Parent");
    auto a = MakeRecorded("A", &parent->transform());
    world.Frame();
    Take();
    c.set(a->gameObject(), *a, false);
    c.set(a->gameObject(), *a, false);  // no second OnDisable
    EXPECT_FALSE(a->isActiveAndEnabled()) << c.name;
    world.Frame();
    c.set(a->gameObject(), *a, true);
    world.Frame();
    EXPECT_THAT(Take({"OnEnable", "OnDisable", "Update"}), ElementsAre("A.OnDisable", "A.OnEnable", "A.Update"))
        << c.name;
    // Destroying the parent takes the child along, and the Take after it drops the entries this
    // causes, so the next case starts clean.
    world.DestroyImmediate(*parent);
    Take();
  }
}

TEST_F(Lifecycle, ComponentsAddedDuringAFrameStartInTheNextFrame) {
  struct Case {
    const char* callback;  // of the host, which adds the new component
    Events first_frame;
    Events second_frame;
  };
  // In the first two cases the start pass is already over when New is added: it wakes at once, but
  // gets neither Start nor LateUpdate until the next frame. Added during Start, it is still
  // reached by the same pass and takes part in the whole first frame.
  const Case cases[] = {
      {"Update",
       {"Host.Start", "Host.Update", "New.Awake", "New.OnEnable", "Host.LateUpdate"},
       {"New.Start", "Host.Update", "New.Update", "Host.LateUpdate", "New.LateUpdate"}},
      {"LateUpdate",
       {"Host.Start", "Host.Update", "Host.LateUpdate", "New.Awake", "New.OnEnable"},
       {"New.Start", "Host.Update", "New.Update", "Host.LateUpdate", "New.LateUpdate"}},
      // the start pass picks up components added while it runs
      {"Start",
       {"Host.Start", "New.Awake", "New.OnEnable", "New.Start", "Host.Update", "New.Update", "Host.LateUpdate",
        "New.LateUpdate"},
       {"Host.Update", "New.Update", "Host.LateUpdate", "New.LateUpdate"}},
  };
  for (const Case& c : cases) {
    bool added = false;
    auto host = MakeRecorded("Host");
    host->On(c.callback, [&](Recorder& r) {
      // Update and LateUpdate run again in the second frame; without this flag the host would add
      // another component there.
      if (added) return;
      added = true;
      r.gameObject().AddComponent<Recorder>("New", events);
    });
    Take();
    world.Frame();
    EXPECT_EQ(Take({"Awake", "OnEnable", "Start", "Update", "LateUpdate"}), c.first_frame) << c.callback;
    world.Frame();
    EXPECT_EQ(Take({"Awake", "OnEnable", "Start", "Update", "LateUpdate"}), c.second_frame) << c.callback;
    // The host's callback refers to this round's local flag, so the host must be gone before the
    // round ends.
    world.DestroyImmediate(host->gameObject());
    Take();
  }
}

TEST_F(Lifecycle, ChildActivationFollowsItsParent) {
  auto parent = Make("Parent");
  parent->SetActive(false);
  auto child = MakeRecorded("Child", &parent->transform());
  auto grandchild = MakeRecorded("Grandchild", &child->transform());
  auto off_child = MakeRecorded("OffChild", &parent->transform());
  off_child->gameObject().SetActive(false);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_TRUE(child->gameObject().activeSelf());
  // activeSelf is the object's own flag, while activeInHierarchy also needs every ancestor to be
  // on.
  EXPECT_FALSE(child->gameObject().activeInHierarchy());

  // Waking goes down the tree: Child is awake and enabled before Grandchild's turn comes.
  parent->SetActive(true);
  // OffChild keeps its own flag and stays asleep
  EXPECT_THAT(Take(), ElementsAre("Child.Awake", "Child.OnEnable", "Grandchild.Awake", "Grandchild.OnEnable"));
  EXPECT_TRUE(grandchild->gameObject().activeInHierarchy());
  EXPECT_FALSE(off_child->gameObject().activeInHierarchy());

  parent->SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("Child.OnDisable", "Grandchild.OnDisable"));
  EXPECT_TRUE(child->gameObject().activeSelf());

  // switching a child on under an inactive parent changes nothing yet
  off_child->gameObject().SetActive(true);
  EXPECT_THAT(Take(), IsEmpty());
  // OffChild has never been active, so it gets Awake here; the other two woke earlier and only get
  // OnEnable.
  parent->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("Child.OnEnable", "Grandchild.OnEnable", "OffChild.Awake", "OffChild.OnEnable"));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentSwitchesOff) {
  auto off = Make("Off");
  off->SetActive(false);
  auto a = MakeRecorded("A");
  Take();
  // A's own flag is not touched. Its state changes through the new parent, and the callback comes
  // within this call, with no frame in between.
  a->transform().SetParent(&off->transform());
  EXPECT_THAT(Take(), ElementsAre("A.OnDisable"));
  // Without a parent only its own flag counts, which is still on, so A is enabled again.
  a->transform().SetParent(nullptr);
  EXPECT_THAT(Take(), ElementsAre("A.OnEnable"));
}

TEST_F(Lifecycle, ComponentCreatedOnAnInactiveChildWakesWithTheTree) {
  auto parent = Make("Parent");
  parent->SetActive(false);
  auto child = Make("Child", &parent->transform());
  Record(*child, "First");
  Record(*child, "Second");
  // Components wake in the order they were added, each finishing Awake and OnEnable before the
  // next begins. Code in First's OnEnable therefore cannot rely on Second having had its Awake.
  parent->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("First.Awake", "First.OnEnable", "Second.Awake", "Second.OnEnable"));
}

}  // namespace
}  // namespace enginetest
