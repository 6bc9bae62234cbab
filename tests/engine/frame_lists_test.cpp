// Which components the start pass and the FixedUpdate, Update and LateUpdate loops reach, as
// components and objects are switched on and off, moved, added and destroyed, also while
// those loops run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "support/world_fixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

class FrameLists : public WorldFixture {
 protected:
  // Only the events of one callback, by label.
  Events TakeOf(std::string_view callback) {
    Events kept;
    for (const std::string& e : Take())
      if (e.size() > callback.size() && e.ends_with(callback) && e[e.size() - callback.size() - 1] == '.')
        kept.push_back(e.substr(0, e.size() - callback.size() - 1));
    return kept;
  }
};

// Early, A and Late are created in that order, all started; during A's callback, the action
// changes Early or Late. A change to a component the loop has not reached yet counts in the
// same loop; one it has passed counts from the next.
TEST_F(FrameLists, ChangesDuringALoopCountWhereTheLoopHasNotReachedYet) {
  struct Case {
    const char* what;
    std::function<void(Recorder& early, Recorder& late)> before;  // between frames
    std::function<void(Recorder& early, Recorder& late)> during;  // in A's callback
    Events this_frame;
    Events next_frame;
  };
  auto object = [](Recorder& r) -> engine::GameObject& { return r.gameObject(); };
  const Case cases[] = {
      {"enable Late", [](Recorder&, Recorder& l) { l.SetEnabled(false); },
       [](Recorder&, Recorder& l) { l.SetEnabled(true); }, {"Early", "A", "Late"}, {"Early", "A", "Late"}},
      {"enable Early", [](Recorder& e, Recorder&) { e.SetEnabled(false); },
       [](Recorder& e, Recorder&) { e.SetEnabled(true); }, {"A", "Late"}, {"Early", "A", "Late"}},
      {"disable Late", nullptr, [](Recorder&, Recorder& l) { l.SetEnabled(false); }, {"Early", "A"}, {"Early", "A"}},
      {"disable Early", nullptr, [](Recorder& e, Recorder&) { e.SetEnabled(false); }, {"Early", "A", "Late"},
       {"A", "Late"}},
      {"activate Late's parent", [&](Recorder&, Recorder& l) { l.transform().parent()->gameObject().SetActive(false); },
       [&](Recorder&, Recorder& l) { l.transform().parent()->gameObject().SetActive(true); }, {"Early", "A", "Late"},
       {"Early", "A", "Late"}},
      {"deactivate Late", nullptr, [&](Recorder&, Recorder& l) { object(l).SetActive(false); }, {"Early", "A"},
       {"Early", "A"}},
      {"move Late under an inactive object", nullptr,
       [&](Recorder&, Recorder& l) {
         auto off = l.world().CreateGameObject("Off");
         off->SetActive(false);
         l.transform().SetParent(&off->transform());
       },
       {"Early", "A"}, {"Early", "A"}},
      {"destroy Late at once", nullptr, [&](Recorder&, Recorder& l) { l.world().DestroyImmediate(object(l)); },
       {"Early", "A"}, {"Early", "A"}},
      {"destroy Late's component at once", nullptr, [&](Recorder&, Recorder& l) { l.world().DestroyImmediate(l); },
       {"Early", "A"}, {"Early", "A"}},
      {"destroy Late at the frame's end", nullptr, [&](Recorder&, Recorder& l) { l.world().Destroy(object(l)); },
       {"Early", "A", "Late"}, {"Early", "A"}},
  };
  for (const char* phase : {"FixedUpdate", "Update", "LateUpdate"}) {
    clock().SetFrameSeconds(0.02);  // one fixed step a frame
    for (const Case& c : cases) {
      auto early = MakeRecorded("Early");
      auto a = MakeRecorded("A");
      auto late_parent = Make("LateParent");
      auto late = MakeRecorded("Late", &late_parent->transform());
      world.Frame();
      if (c.before) c.before(*early, *late);
      world.Frame();
      Take();
      bool done = false;
      a->On(phase, [&](Recorder&) {
        if (!std::exchange(done, true)) c.during(*early, *late);
      });
      world.Frame();
      EXPECT_EQ(TakeOf(phase), c.this_frame) << phase << ": " << c.what;
      world.Frame();
      EXPECT_EQ(TakeOf(phase), c.next_frame) << phase << ": " << c.what;
      for (auto* o : {&early->gameObject(), &a->gameObject(), late_parent.Get()}) world.DestroyImmediate(*o);
      world.Frame();
      Take();
    }
  }
}

TEST_F(FrameLists, TheStartPassReachesComponentsSwitchedOnAheadOfIt) {
  auto early = MakeRecorded("Early");
  early->SetEnabled(false);
  auto a = MakeRecorded("A");
  auto late = MakeRecorded("Late");
  late->SetEnabled(false);
  a->On("Start", [&](Recorder&) {
    early->SetEnabled(true);
    late->SetEnabled(true);
  });
  Take();
  world.Frame();
  EXPECT_THAT(TakeOf("Start"), ElementsAre("A", "Late"));
  world.Frame();
  EXPECT_THAT(TakeOf("Start"), ElementsAre("Early"));
}

TEST_F(FrameLists, AComponentSwitchedOffBeforeItsStartWaitsForIt) {
  auto a = MakeRecorded("A");
  auto b = MakeRecorded("B");
  a->On("Start", [&](Recorder&) { b->gameObject().SetActive(false); });
  Take();
  world.Frame();
  EXPECT_THAT(TakeOf("Start"), ElementsAre("A"));
  b->gameObject().SetActive(true);
  world.RunFrames(2);
  EXPECT_THAT(TakeOf("Start"), ElementsAre("B"));
}

// Updates only while it asks for them; tells the world when it starts asking.
class Asking : public engine::Component {
 public:
  int updates = 0;
  bool asking = false;
  void Ask(bool on) {
    asking = on;
    WantsUpdateChanged();
  }

 protected:
  void Update() override { ++updates; }
  bool WantsUpdate() const override { return asking; }
};

TEST_F(FrameLists, AComponentThatStartsAskingForUpdatesGetsThem) {
  auto asking = Make("Asking")->AddComponent<Asking>();
  world.RunFrames(2);
  EXPECT_EQ(asking->updates, 0);
  asking->Ask(true);
  world.RunFrames(2);
  EXPECT_EQ(asking->updates, 2);
  asking->asking = false;  // no call needed to stop
  world.RunFrames(2);
  EXPECT_EQ(asking->updates, 2);
  asking->Ask(true);
  asking->gameObject().SetActive(false);
  world.Frame();
  asking->gameObject().SetActive(true);
  world.Frame();
  EXPECT_EQ(asking->updates, 3);
}

// Which phase calls a component got.
struct PhaseCalls {
  int fixedUpdate = 0, update = 0, lateUpdate = 0;
  bool operator==(const PhaseCalls&) const = default;
};
class CountsCalls : public engine::Component {
 public:
  PhaseCalls calls;
};
class OnlyLate : public CountsCalls {
 protected:
  void LateUpdate() override { ++calls.lateUpdate; }
};
class OnlyFixed : public CountsCalls {
 protected:
  void FixedUpdate() override { ++calls.fixedUpdate; }
};
class UpdateAndLate : public CountsCalls {
 protected:
  void Update() override { ++calls.update; }
  void LateUpdate() override { ++calls.lateUpdate; }
};
// An override that calls the one of the class it derives from.
class MidUpdate : public CountsCalls {
 protected:
  void Update() override { ++calls.update; }
};
class LeafUpdate : public MidUpdate {
 public:
  int leafUpdates = 0;

 protected:
  void Update() override {
    MidUpdate::Update();
    ++leafUpdates;
  }
};

// Each loop keeps only the components overriding its phase, also after they are switched
// off and on again; one overriding nothing leaves all three.
TEST_F(FrameLists, EachLoopKeepsOnlyTheComponentsOverridingItsPhase) {
  struct Case {
    const char* what;
    std::function<engine::Ref<CountsCalls>(engine::GameObject&)> add;
    engine::World::LoopSizes sizes;  // fixedUpdate, update, lateUpdate
    PhaseCalls calls;                // after 3 frames of one fixed step: the first is before Start
  };
  const Case cases[] = {
      {"only LateUpdate", [](engine::GameObject& o) { return engine::Ref<CountsCalls>(o.AddComponent<OnlyLate>()); },
       {0, 0, 1}, {0, 0, 3}},
      {"only FixedUpdate", [](engine::GameObject& o) { return engine::Ref<CountsCalls>(o.AddComponent<OnlyFixed>()); },
       {1, 0, 0}, {2, 0, 0}},
      {"Update and LateUpdate",
       [](engine::GameObject& o) { return engine::Ref<CountsCalls>(o.AddComponent<UpdateAndLate>()); }, {0, 1, 1},
       {0, 3, 3}},
      {"Update calling its parent class's",
       [](engine::GameObject& o) { return engine::Ref<CountsCalls>(o.AddComponent<LeafUpdate>()); }, {0, 1, 0},
       {0, 3, 0}},
      {"none", [](engine::GameObject& o) { return engine::Ref<CountsCalls>(o.AddComponent<CountsCalls>()); },
       {0, 0, 0}, {0, 0, 0}},
  };
  clock().SetFrameSeconds(0.02);
  const auto sizes = [&] {
    const auto s = world.loopSizes();
    return std::vector<std::size_t>{s.fixedUpdate, s.update, s.lateUpdate};
  };
  for (const Case& c : cases) {
    auto object = Make(c.what);
    auto component = c.add(*object);
    const std::vector<std::size_t> expected{c.sizes.fixedUpdate, c.sizes.update, c.sizes.lateUpdate};
    world.RunFrames(3);
    EXPECT_EQ(sizes(), expected) << c.what;
    EXPECT_EQ(component->calls, c.calls) << c.what;
    component->SetEnabled(false);
    EXPECT_EQ(sizes(), (std::vector<std::size_t>{0, 0, 0})) << c.what;
    object->SetActive(false);
    component->SetEnabled(true);
    object->SetActive(true);
    EXPECT_EQ(sizes(), expected) << c.what << ": switched on again";
    world.RunFrames(3);
    const PhaseCalls twice{c.calls.fixedUpdate ? c.calls.fixedUpdate + 3 : 0, c.calls.update * 2,
                           c.calls.lateUpdate * 2};
    EXPECT_EQ(component->calls, twice) << c.what;
    if (auto leaf = object->GetComponent<LeafUpdate>()) {
      EXPECT_EQ(leaf->leafUpdates, 6);
    }
    world.DestroyImmediate(*object);
    EXPECT_EQ(sizes(), (std::vector<std::size_t>{0, 0, 0})) << c.what;
  }
}

// A component leaving a loop while it runs (its first base call) keeps the others' order, in
// each phase.
TEST_F(FrameLists, ComponentsLeavingALoopKeepTheOthersOrder) {
  clock().SetFrameSeconds(0.02);
  MakeRecorded("Early");
  Make("Lazy")->AddComponent<CountsCalls>();
  MakeRecorded("Late");
  Make("LateOnly")->AddComponent<OnlyLate>();
  MakeRecorded("Last");
  Take();
  for (int frame = 0; frame < 3; ++frame) {
    world.Frame();
    const Events frame_events = Take();
    for (const char* phase : {"Update", "LateUpdate", "FixedUpdate"}) {
      Events got;
      for (const std::string& e : frame_events)
        if (e.ends_with(std::string(".") + phase)) got.push_back(e.substr(0, e.find('.')));
      const Events expected = frame == 0 && std::string_view(phase) == "FixedUpdate" ? Events{}
                                                                                       : Events{"Early", "Late", "Last"};
      EXPECT_EQ(got, expected) << phase << " in frame " << frame;
    }
  }
}

// A LateUpdate-only component whose WantsUpdate answer changes: calls follow the answer.
class AskingLate : public engine::Component {
 public:
  int lateUpdates = 0;
  bool asking = false;
  void Ask(bool on) {
    asking = on;
    WantsUpdateChanged();
  }

 protected:
  void LateUpdate() override { ++lateUpdates; }
  bool WantsUpdate() const override { return asking; }
};

TEST_F(FrameLists, AnOnlyLateUpdateComponentFollowsItsChangingAnswer) {
  clock().SetFrameSeconds(0.02);
  auto asking = Make("Asking")->AddComponent<AskingLate>();
  world.RunFrames(2);
  EXPECT_EQ(asking->lateUpdates, 0);
  EXPECT_EQ(world.loopSizes().lateUpdate, 0u);
  asking->Ask(true);
  world.RunFrames(2);
  EXPECT_EQ(asking->lateUpdates, 2);
  EXPECT_EQ(world.loopSizes().fixedUpdate, 0u);
  EXPECT_EQ(world.loopSizes().update, 0u);
  EXPECT_EQ(world.loopSizes().lateUpdate, 1u);
  asking->asking = false;  // no call needed to stop
  world.RunFrames(2);
  EXPECT_EQ(asking->lateUpdates, 2);
  asking->Ask(true);
  world.RunFrames(2);
  EXPECT_EQ(asking->lateUpdates, 4);
}

// Random changes between frames: each frame, Update reaches exactly the started components
// that are enabled on objects whose every ancestor is active, in creation order.
TEST_F(FrameLists, UpdateFollowsRandomChangesOfTheTree) {
  std::mt19937 random(18);
  std::vector<engine::Ref<engine::GameObject>> objects;
  std::vector<engine::Ref<Recorder>> made;  // creation order
  int next_label = 0;
  auto add_component = [&](engine::GameObject& o) { made.push_back(Record(o, std::to_string(next_label++))); };
  auto pick = [&]() -> engine::GameObject* {
    std::erase_if(objects, [](const auto& o) { return !o; });
    if (objects.empty()) return nullptr;
    return objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(random)].Get();
  };
  auto active_by_walk = [](const engine::GameObject& o) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
      if (!t->gameObject().activeSelf()) return false;
    return true;
  };
  for (int frame = 0; frame < 400; ++frame) {
    for (int change = 0; change < 3; ++change) {
      engine::GameObject* o = pick();
      switch (std::uniform_int_distribution<int>(0, 7)(random)) {
        case 0:
        case 1:
          objects.push_back(Make("O", o && random() % 2 ? &o->transform() : nullptr));
          add_component(*objects.back());
          break;
        case 2:
          if (o) add_component(*o);
          break;
        case 3:
          if (o) o->SetActive(!o->activeSelf());
          break;
        case 4:
          for (auto& r : made)
            if (r && random() % 4 == 0) r->SetEnabled(!r->enabled());
          break;
        case 5:
          if (engine::GameObject* parent = pick(); o && parent && !parent->transform().IsChildOf(o->transform()))
            o->transform().SetParent(random() % 3 ? &parent->transform() : nullptr);
          break;
        case 6:
          if (o && random() % 3 == 0) world.DestroyImmediate(*o);
          break;
        case 7:
          if (o && random() % 3 == 0) world.Destroy(*o);  // still updates this frame
          break;
      }
    }
    // Everything switched on has woken by now, and starts in this frame's start pass.
    Events expected;
    for (const auto& r : made) {
      if (!r) continue;
      ASSERT_EQ(r->gameObject().activeInHierarchy(), active_by_walk(r->gameObject())) << "frame " << frame;
      if (r->enabled() && active_by_walk(r->gameObject())) expected.push_back(r->label());
    }
    Take();
    world.Frame();
    ASSERT_EQ(TakeOf("Update"), expected) << "frame " << frame;
  }
}

}  // namespace
}  // namespace enginetest
