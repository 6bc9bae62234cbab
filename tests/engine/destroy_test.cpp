// Destroy: deferred to the end of the frame, immediate, after a delay, and while the frame
// walks its lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds nothing to the base fixture but the suite name. The tests mostly watch events that
// recorders log and Take() returns. A filtered Take() also discards the events it leaves out, so
// each call starts from a clean slate.
class Destroy : public WorldFixture {};

TEST_F(Destroy, DeferredDestroyKeepsTheObjectUntilTheEndOfTheFrame) {
  auto parent = Make("Parent");
  auto victim = MakeRecorded("Victim", &parent->transform());
  // A reference to the object beside the one to its component, since both have to turn empty when
  // the object goes.
  auto object = victim->gameObject().SelfRef();
  bool checked = false;
  MakeRecorded("Killer", nullptr, {{"Update", [&](Recorder& r) {
                                      // The handler runs again in the second frame, when the
                                      // object is gone and must not be dereferenced.
                                      if (checked) return;
                                      checked = true;
                                      r.world().Destroy(*object);
                                      // still there, still referenced, still a child
                                      EXPECT_TRUE(object);
                                      EXPECT_TRUE(victim);
                                      EXPECT_EQ(parent->transform().childCount(), 1);
                                      EXPECT_TRUE(r.world().Find("Victim"));
                                    }}});
  world.Frame();
  EXPECT_TRUE(checked);
  // The victim still gets its LateUpdate, and its OnDisable and OnDestroy come after the
  // LateUpdate of the killer, so destruction waits until the updates are over.
  EXPECT_THAT(Take({"LateUpdate", "OnDisable", "OnDestroy"}),
              ElementsAre("Victim.LateUpdate", "Killer.LateUpdate", "Victim.OnDisable", "Victim.OnDestroy"));
  EXPECT_FALSE(object);
  EXPECT_FALSE(victim);
  EXPECT_EQ(parent->transform().childCount(), 0);
  EXPECT_FALSE(world.Find("Victim"));
  world.Frame();
  EXPECT_THAT(Take({"Update", "OnDestroy"}), ElementsAre("Killer.Update"));
}

TEST_F(Destroy, DeferredDestroyOutsideAFrameWaitsForTheNextFrameEnd) {
  auto a = MakeRecorded("A");
  // Asked for between frames, the destroy still leaves the object one whole frame, so it gets its
  // Start and Update first. The two requests lead to a single OnDestroy.
  world.Destroy(a->gameObject());
  world.Destroy(a->gameObject());  // twice is harmless
  EXPECT_TRUE(a);
  world.Frame();
  EXPECT_THAT(Take({"Start", "Update", "OnDestroy"}), ElementsAre("A.Start", "A.Update", "A.OnDestroy"));
  EXPECT_FALSE(a);
}

TEST_F(Destroy, ImmediateDestroyUnlinksAtOnce) {
  auto parent = Make("Parent");
  Make("First", &parent->transform());
  auto second = Make("Second", &parent->transform());
  auto last = MakeRecorded("Last", &parent->transform());
  auto grandchild = MakeRecorded("Grandchild", &last->transform());
  // Drops the events of the setup, so that the next Take() shows just what the destroy causes.
  Take();

  world.DestroyImmediate(last->gameObject());
  // The tree is walked twice, parent before child: first for OnDisable, then for OnDestroy. No
  // handler of OnDestroy runs while part of the tree is still enabled.
  EXPECT_THAT(Take(), ElementsAre("Last.OnDisable", "Grandchild.OnDisable", "Last.OnDestroy", "Grandchild.OnDestroy"));
  EXPECT_EQ(parent->transform().childCount(), 2);
  // Two children are left, so this asks for index 1 and gets Second: the list has closed up
  // without a gap.
  EXPECT_EQ(&parent->transform().GetChild(parent->transform().childCount() - 1).gameObject(), second.Get());
  EXPECT_FALSE(last);
  EXPECT_FALSE(grandchild);
  EXPECT_EQ(parent->transform().Find("Last"), nullptr);

}

TEST_F(Destroy, ClearingChildrenFromTheLastOneEndsWithinOneCall) {
  auto parent = Make("Parent");
  for (const char* name : {"A", "B", "C"}) Make(name, &parent->transform());
  Events cleared;
  MakeRecorded("Clearer", nullptr, {{"Update", [&](Recorder& r) {
                                       // The child count is read again on each pass and must fall
                                       // at once, 3, 2, 1, 0. The guard ends the loop after 10
                                       // passes, so a count that stays put fails the check below
                                       // and does not hang the test.
                                       auto& p = parent->transform();
                                       // with a deferred destroy this would never end
                                       for (int guard = 0; p.childCount() > 0 && guard < 10; ++guard) {
                                         auto& last = p.GetChild(p.childCount() - 1).gameObject();
                                         // The name is copied before the destroy, while the object
                                         // is still a child in good order.
                                         cleared.push_back(last.name());
                                         r.world().DestroyImmediate(last);
                                       }
                                     }}});
  world.Frame();
  EXPECT_THAT(cleared, ElementsAre("C", "B", "A"));
  EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(Destroy, HandlerMayKeepUsingItselfAfterDestroyingItsOwnObject) {
  // runs under the address sanitizer: the memory stays valid until the frame ends
  struct Case {
    const char* name;
    std::function<void(Recorder&)> destroy;
  };
  // The cast in the second row selects the overload for components, which removes the recorder and
  // leaves its object in the world.
  const Case cases[] = {
      {"object immediate", [](Recorder& r) { r.world().DestroyImmediate(r.gameObject()); }},
      {"component immediate", [](Recorder& r) { r.world().DestroyImmediate(static_cast<engine::Component&>(r)); }},
      {"object deferred", [](Recorder& r) { r.world().Destroy(r.gameObject()); }},
  };
  for (const Case& c : cases) {
    auto self = MakeRecorded("Self");
    // Everything after the destroy call runs on a component that is already going away: it reads
    // its label and object, moves the transform and schedules a call.
    self->On("Update", [&c](Recorder& r) {
      c.destroy(r);
      r.events().push_back(r.label() + " still here, on " + r.gameObject().name() + " with " +
                           std::to_string(r.gameObject().components().size()) + " components");
      r.transform().SetLocalPosition({1, 2, 3});
      r.Invoke("Nothing", 0);  // harmless on a dying component
    });
    world.Frame();
    const auto seen = Take({"OnDestroy"});
    EXPECT_THAT(seen, ElementsAre("Self.OnDestroy")) << c.name;
    EXPECT_FALSE(self) << c.name;
    // One more frame gives leftovers, such as the scheduled call, a chance to show up; then the
    // events are dropped for the next case.
    world.Frame();
    Take();
  }
}

TEST_F(Destroy, DestroyAfterADelayUsesGameTime) {
  // An eighth of a second is exact in binary, so the sums have no rounding error. A delay of 0.3
  // is reached in frame 3, at 0.375, and 0.5 exactly in frame 4.
  clock().SetFrameSeconds(0.125);
  struct Case {
    float delay;  // seconds
    int gone_after_frames;
  };
  const Case cases[] = {{0.0f, 1}, {0.3f, 3}, {0.5f, 4}, {1.0f, 8}};
  for (const Case& c : cases) {
    auto a = MakeRecorded("A");
    world.Destroy(a->gameObject(), c.delay);
    int frames = 0;
    // The limit of 20 frames turns an object that is not destroyed into a failed comparison
    // instead of an endless loop.
    while (a && frames < 20) {
      world.Frame();
      ++frames;
    }
    EXPECT_EQ(frames, c.gone_after_frames) << "delay " << c.delay;
  }
}

TEST_F(Destroy, DestroyingOthersDuringUpdateIsSafe) {
  struct Case {
    const char* name;
    bool immediate;
    Events updates;  // this frame
  };
  const Case cases[] = {
      // deferred: every victim still updates in this frame
      {"deferred", false, {"Before.Update", "Killer.Update", "After.Update", "Later.Update"}},
      // immediate: the victims later in the list are already gone
      {"immediate", true, {"Before.Update", "Killer.Update"}},
  };
  for (const Case& c : cases) {
    auto before = MakeRecorded("Before");
    auto killer = MakeRecorded("Killer");
    auto after = MakeRecorded("After");
    auto later = MakeRecorded("Later");
    // Run once so that the four objects have started and stand in the update list before the
    // killer acts.
    world.Frame();
    Take();
    killer->On("Update", [&](Recorder& r) {
      // Before has already had its update when the killer runs, which is why its event is expected
      // even in the immediate case.
      for (auto* victim : {before.Get(), after.Get(), later.Get()}) {
        if (!victim) continue;
        if (c.immediate)
          r.world().DestroyImmediate(victim->gameObject());
        else
          r.world().Destroy(victim->gameObject());
      }
      // and one created now, which must not update this frame
      r.world().CreateGameObject("Fresh")->AddComponent<Recorder>("Fresh", r.events());
    });
    world.Frame();
    EXPECT_EQ(Take({"Update"}), c.updates) << c.name;
    // Without clearing the handler, the killer would create another Fresh in the next frame.
    killer->On("Update", {});
    world.Frame();
    // The object created during the last frame gets its first update now, behind the killer.
    EXPECT_THAT(Take({"Update"}), ElementsAre("Killer.Update", "Fresh.Update")) << c.name;
    EXPECT_FALSE(before || after || later) << c.name;
    // Both survivors are removed so that the next case starts with none of these objects around.
    world.DestroyImmediate(killer->gameObject());
    world.DestroyImmediate(*world.Find("Fresh"));
  }
}

// The destroy log: each reader takes the ids of the objects destroyed since it opened or last
// took, in destroy order (a destroyed tree parent first); a component's destroy is not there.
TEST_F(Destroy, EachReaderOfTheDestroyLogTakesWhatWasDestroyedSinceItsLastTake) {
  auto a = Make("A");
  auto b = Make("B");
  auto child = Make("Child", &b->transform());
  auto c = Make("C");
  // The ids are read while the objects exist, because the references are empty once they are
  // destroyed.
  const std::uint64_t a_id = a->InstanceId(), b_id = b->InstanceId(), child_id = child->InstanceId();
  const std::uint64_t c_id = c->InstanceId();
  EXPECT_THAT(world.TakeDestroyed(12345), IsEmpty());  // not a reader
  const int first = world.OpenDestroyLog();
  world.DestroyImmediate(*a);
  // Opened after A was destroyed, so this reader does not get the id of A, while the first one
  // does.
  const int second = world.OpenDestroyLog();
  world.Destroy(*b);
  // Destroying a component adds no id, so C is missing from the first take although one of its
  // components went.
  world.DestroyImmediate(*c->AddComponent<Bare>());
  world.Frame();
  EXPECT_THAT(world.TakeDestroyed(first), ElementsAre(a_id, b_id, child_id));
  EXPECT_THAT(world.TakeDestroyed(first), IsEmpty());
  world.DestroyImmediate(*c);
  EXPECT_THAT(world.TakeDestroyed(second), ElementsAre(b_id, child_id, c_id));
  world.CloseDestroyLog(second);
  // A closed reader gets nothing more. The other keeps its own position and still receives the id
  // of C on the next line.
  EXPECT_THAT(world.TakeDestroyed(second), IsEmpty());
  EXPECT_THAT(world.TakeDestroyed(first), ElementsAre(c_id));
}

TEST_F(Destroy, ComponentDestroyKeepsItsObject) {
  auto object = Make("A");
  auto doomed = Record(*object, "Doomed");
  auto kept = Record(*object, "Kept");
  world.Destroy(*doomed);
  // A component waiting for its deferred destroy is still the first match; Kept takes its place
  // after the frame.
  EXPECT_TRUE(object->GetComponent<Recorder>() == doomed.Get());
  world.Frame();
  EXPECT_FALSE(doomed);
  EXPECT_TRUE(object);
  EXPECT_TRUE(object->GetComponent<Recorder>() == kept.Get());

  world.DestroyImmediate(*kept);
  EXPECT_FALSE(object->GetComponent<Recorder>());
  EXPECT_EQ(object->components().size(), 1u);  // the transform
  EXPECT_THAT(Take({"OnDestroy"}), ElementsAre("Doomed.OnDestroy", "Kept.OnDestroy"));
}

TEST_F(Destroy, TheTransformCannotBeDestroyed) {
  auto a = Make("A");
  // Both forms are refused with a log line and the object stays as it was.
  world.Destroy(a->transform());
  world.DestroyImmediate(a->transform());
  world.Frame();
  EXPECT_TRUE(a);
  EXPECT_TRUE(Logged("Destroying the transform component is not permitted; destroy the object instead"));
}

TEST_F(Destroy, OnDestroyMayDestroyMoreObjectsAndComponents) {
  auto object = Make("A");
  auto first = Record(*object, "First");
  auto second = Record(*object, "Second");
  auto third = Record(*object, "Third");
  auto other = MakeRecorded("Other");
  // a handler destroying its siblings and another object while its object goes
  first->On("OnDestroy", [&](Recorder& r) {
    r.world().DestroyImmediate(static_cast<engine::Component&>(*second));
    r.world().Destroy(other->gameObject());
  });
  Take();
  world.Destroy(*object);
  world.Frame();
  EXPECT_THAT(Take({"OnDestroy"}), ElementsAre("First.OnDestroy", "Second.OnDestroy", "Third.OnDestroy",
                                                "Other.OnDestroy"));
  EXPECT_FALSE(first || second || third || other);
}

TEST_F(Destroy, ComponentAddedToADestroyedObjectIsBornDestroyed) {
  auto object = Make("A");
  engine::Ref<Recorder> late;
  // The component is added while the object is already being destroyed, and the caller gets an
  // empty reference back.
  Record(*object, "A", {{"OnDestroy", [&](Recorder& r) { late = r.gameObject().AddComponent<Recorder>("Late", events); }}});
  world.DestroyImmediate(*object);
  EXPECT_FALSE(late);  // never woken, and no reference to an object about to be freed
  // The frames would bring out a stray Awake or Update of Late; the list below has none.
  world.RunFrames(2);
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"));
}

TEST_F(Destroy, ObjectThatNeverWokeGetsNoOnDestroy) {
  auto object = Make("A");
  // Switched off before the recorder is added, so its Awake does not run. The pairing holds:
  // without Awake there is no OnDestroy either.
  object->SetActive(false);
  Record(*object, "A");
  world.DestroyImmediate(*object);
  EXPECT_THAT(Take(), IsEmpty());
}

}  // namespace
}  // namespace enginetest
