// Weak references to objects and components read as empty once their object is destroyed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/world_fixture.h"

namespace enginetest {
namespace {

class WeakRef : public WorldFixture {};

TEST_F(WeakRef, EmptyOnceDestroyed) {
  world.RegisterScene("Level", [](engine::World&) {});
  struct Case {
    const char* name;
    std::function<void(engine::World&, engine::GameObject& root)> destroy;
    int frames;  // run after destroy
  };
  // The frame count is how long a reference may stay set: none after an immediate destroy, one
  // after a deferred one. The scene rows ignore the object passed in and rely on it belonging to
  // Level.
  const Case cases[] = {
      {"deferred destroy", [](engine::World& w, engine::GameObject& o) { w.Destroy(o); }, 1},
      {"immediate destroy", [](engine::World& w, engine::GameObject& o) { w.DestroyImmediate(o); }, 0},
      {"destroy after a delay", [](engine::World& w, engine::GameObject& o) { w.Destroy(o, 0.05f); }, 4},
      {"scene unload", [](engine::World& w, engine::GameObject&) { w.UnloadSceneAsync("Level"); }, 1},
      {"single scene load", [](engine::World& w, engine::GameObject&) { w.LoadSceneAsync("Level"); }, 1},
  };
  for (const Case& c : cases) {
    // Loaded again for each row because an earlier row may have unloaded it, and before Make so
    // that the new objects belong to it.
    world.LoadSceneNow("Level");
    auto root = Make("Root");
    auto child = MakeRecorded("Child", &root->transform());
    engine::Ref<engine::GameObject> child_object = child->gameObject().SelfRef();
    engine::Ref<engine::Component> as_component = child;  // converted reference
    engine::Ref<engine::Transform> transform = child->GetComponent<engine::Transform>();
    // Without this check the expectations below would also pass for references that were never
    // set. Only the root is destroyed, so the four references into the child show that destruction
    // reaches children.
    ASSERT_TRUE(root && child && child_object && as_component && transform) << c.name;

    c.destroy(world, *root);
    world.RunFrames(c.frames);
    EXPECT_FALSE(root) << c.name;
    EXPECT_FALSE(child) << c.name;
    EXPECT_FALSE(child_object) << c.name;
    EXPECT_FALSE(as_component) << c.name;
    EXPECT_FALSE(transform) << c.name;
    EXPECT_EQ(child.Get(), nullptr) << c.name;
    EXPECT_EQ(child.Lock(), nullptr) << c.name;
  }
}

TEST_F(WeakRef, EmptyAtOnceEvenWhileTheMemoryIsKept) {
  auto a = MakeRecorded("A");
  // Destruction and release are separate steps: the reference must read empty while the memory is
  // still held, so it cannot rely on the pointer having expired.
  std::weak_ptr<Recorder> memory = a.Weak();
  world.DestroyImmediate(a->gameObject());
  EXPECT_FALSE(a);
  EXPECT_FALSE(memory.expired());  // kept until the end of the frame
  world.Frame();
  EXPECT_TRUE(memory.expired());
}

TEST_F(WeakRef, DereferencingAnEmptyReferenceThrows) {
  engine::Ref<Recorder> never_set;
  EXPECT_FALSE(never_set);
  EXPECT_THROW(never_set->label(), std::logic_error);
  auto a = MakeRecorded("A");
  auto copy = a;
  world.DestroyImmediate(a->gameObject());
  EXPECT_THROW((void)*copy, std::logic_error);
}

TEST_F(WeakRef, TheBarrierLogsADereferencedEmptyReference) {
  auto gone = MakeRecorded("Gone");
  // The lambda captures gone by reference and dereferences it only in Update, after its object has
  // been destroyed.
  auto user = MakeRecorded("User", nullptr, {{"Update", [&](Recorder&) { gone->SetEnabled(false); }}});
  auto other = MakeRecorded("Other");
  world.DestroyImmediate(gone->gameObject());
  // Discards what was recorded during creation, leaving this frame's calls for the last check,
  // where Other.Update shows that the exception did not stop later components.
  Take();
  world.Frame();
  EXPECT_TRUE(Logged("Exception in enginetest::Recorder.Update: the referenced object has been destroyed or was "
                     "never set"));
  EXPECT_THAT(Take({"Update"}), ::testing::ElementsAre("User.Update", "Other.Update"));
}

TEST_F(WeakRef, EqualityFollowsTheObject) {
  auto a = MakeRecorded("A");
  auto b = MakeRecorded("B");
  // Obtained by another route, so equality must compare the component referred to, not the
  // reference itself.
  engine::Ref<Recorder> again = a->gameObject().GetComponent<Recorder>();
  EXPECT_TRUE(again == a);
  EXPECT_FALSE(again == b);
  EXPECT_TRUE(a == a.Get());
  EXPECT_TRUE(engine::Ref<Recorder>() == engine::Ref<Recorder>(nullptr));
}

}  // namespace
}  // namespace enginetest
