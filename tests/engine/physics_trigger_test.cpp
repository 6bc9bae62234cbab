// Triggers: enter, stay and exit each fixed step, for boxes moved by setting their transform
// in the frame or in the physics step, swept so a fast box cannot pass a thin trigger, and
// exits when a side is switched off or destroyed, also from inside a handler.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_scene.h"
#include "support/physics_fixture.h"

namespace enginetest {
namespace {

using engine::Collider;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes "Label.Enter Other", "Label.Stay Other", "Label.Exit Other".
class TriggerLog : public engine::Component {
 public:
  using Action = std::function<void(Collider&)>;
  TriggerLog(std::string label, Events& events) : label_(std::move(label)), events_(events) {}
  Action onEnter;

 protected:
  void OnTriggerEnter(Collider& other) override {
    events_.push_back(label_ + ".Enter " + other.gameObject().name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider& other) override { events_.push_back(label_ + ".Stay " + other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { events_.push_back(label_ + ".Exit " + other.gameObject().name()); }
  bool WantsUpdate() const override { return false; }

 private:
  std::string label_;
  Events& events_;
};

class Triggers : public PhysicsFixture {
 protected:
  // A thin gate across the x axis at x = 0 (0.2 thick, 4 high and deep) and a 2-unit car.
  struct Pair {
    engine::Ref<engine::BoxCollider> gate, car;
  };
  // A box whose trigger callbacks are logged under its name.
  engine::Ref<engine::BoxCollider> Labelled(const char* name, BoxSpec spec) {
    auto box = Box(name, spec);
    box->gameObject().AddComponent<TriggerLog>(name, events);
    return box;
  }
  Pair MakePair(float z, float car_x) {
    return {Labelled("Gate", {.position = {0, 0, z}, .size = {0.2f, 4, 4}, .trigger = true}),
            Labelled("Car", {.position = {car_x, 0, z}, .size = {2, 2, 2}})};
  }
  void MoveCar(Vector3 to) { car->transform().SetPosition(to); }
  void Step() { world.Frame(); }

  Pair pair = MakePair(0, -10);
  engine::Ref<engine::BoxCollider> gate = pair.gate, car = pair.car;
};

const std::vector<std::string> kEnter{"Gate.Enter Car", "Car.Enter Gate", "Gate.Stay Car", "Car.Stay Gate"};
const std::vector<std::string> kStay{"Gate.Stay Car", "Car.Stay Gate"};
const std::vector<std::string> kExit{"Gate.Exit Car", "Car.Exit Gate"};

TEST_F(Triggers, EnterStayExitForABoxMovedByItsTransform) {
  Step();
  EXPECT_THAT(Take(), IsEmpty());
  MoveCar({-0.5f, 0, 0});  // overlaps the gate
  Step();
  EXPECT_EQ(Take(), kEnter);
  Step();
  EXPECT_EQ(Take(), kStay);
  MoveCar({-20, 0, 0});
  Step();
  EXPECT_EQ(Take(), kExit);
  Step();
  EXPECT_THAT(Take(), IsEmpty());
}

// Moves of one step (50 Hz) that jump clean over the 0.2-thick gate still enter it; the
// contact is over at the next step.
TEST_F(Triggers, FastBoxCrossingAThinTriggerInOneStepEnters) {
  struct Case {
    const char* what;
    Vector3 from, to;
    bool enters;
  };
  const Case cases[] = {
      {"across along x", {-5, 0, 0}, {5, 0, 0}, true},
      {"across, backwards, very fast", {50, 0, 0}, {-50, 0, 0}, true},
      {"slanted across", {-5, -3, 0}, {5, 2.9f, 0}, true},
      {"passes above", {-5, 3.1f, 0}, {5, 3.1f, 0}, false},
      {"passes beside", {-5, 0, 3.01f}, {5, 0, 3.01f}, false},
      {"stops short", {-5, 0, 0}, {-1.2f, 0, 0}, false},
      {"stops touching", {-5, 0, 0}, {-1.1f, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoveCar(c.from);
    Step();
    Step();  // the way back to the start may have crossed the gate too
    Take();
    MoveCar(c.to);
    Step();
    if (c.enters) {
      EXPECT_EQ(Take(), kEnter);
      Step();
      EXPECT_EQ(Take(), kExit);
    } else {
      EXPECT_THAT(Take(), IsEmpty());
    }
  }
}

TEST_F(Triggers, TouchingFacesAreNoContact) {
  MoveCar({-1.1f, 0, 0});  // the car's face and the gate's meet at x = -0.1
  Step();
  Step();
  EXPECT_THAT(Take(), IsEmpty());
  MoveCar({-1.09f, 0, 0});
  Step();
  EXPECT_EQ(Take(), kEnter);
}

// A box moved in the physics step (as tweens there do), and a trigger that moves itself.
TEST_F(Triggers, MovesInsideTheFixedStepAndMovingTriggers) {
  float x = -10;
  const int hook = world.AddPhaseHook(engine::FramePhase::FixedStep, [&] {
    x += 4;  // 200 units per second
    car->transform().SetPosition({x, 0, 0});
  });
  world.RunFrames(5);  // the car's centre at -6, -2, 2, 6, 10: the gate is passed in step 3
  std::vector<std::string> expected = kEnter;
  expected.insert(expected.end(), kExit.begin(), kExit.end());
  EXPECT_EQ(Take(), expected);
  world.RemovePhaseHook(hook);
  MoveCar({20, 0, 0});
  Step();
  gate->transform().SetPosition({30, 0, 0});  // sweeps over the resting car
  Step();
  EXPECT_EQ(Take(), kEnter);
}

TEST_F(Triggers, OnlyPairsWithATriggerOnTwoObjects) {
  auto other = Box("Other", {.position = {-10, 0, 0}, .size = {2, 2, 2}});  // overlaps the car
  other->gameObject().AddComponent<TriggerLog>("Other", events);
  Step();
  EXPECT_THAT(Take(), IsEmpty());
  // Two triggers: once per pair.
  auto zone = Box("Zone", {.position = {0, 0, 0}, .size = {1, 1, 1}, .trigger = true});
  zone->gameObject().AddComponent<TriggerLog>("Zone", events);
  Step();
  EXPECT_THAT(Take(), ElementsAre("Gate.Enter Zone", "Zone.Enter Gate", "Gate.Stay Zone", "Zone.Stay Gate"));
  // A solid box on the trigger's own object does not count.
  auto lone = Box("Lone", {.position = {0, 0, 100}, .size = {1, 1, 1}, .trigger = true});
  lone->gameObject().AddComponent<TriggerLog>("Lone", events);
  lone->gameObject().AddComponent<engine::BoxCollider>();
  Step();
  EXPECT_THAT(Take(), ElementsAre("Gate.Stay Zone", "Zone.Stay Gate"));
}

TEST_F(Triggers, TurningTheFlagOffEndsTheContact) {
  MoveCar({0, 0, 0});
  Step();
  Take();
  gate->isTrigger = false;
  Step();
  EXPECT_EQ(Take(), kExit);
  gate->isTrigger = true;
  Step();
  EXPECT_EQ(Take(), kEnter);
}

// Leaving reports at once; a side that is going away hears nothing more itself.
TEST_F(Triggers, LeavingBySwitchingOffOrDestroying) {
  struct Case {
    const char* what;
    std::function<void(engine::World&, Pair&)> leave;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"collider switched off", [](engine::World&, Pair& p) { p.car->SetEnabled(false); }, kExit},
      {"object switched off", [](engine::World&, Pair& p) { p.car->gameObject().SetActive(false); }, {"Gate.Exit Car"}},
      {"parent switched off",
       [](engine::World& w, Pair& p) {
         auto parent = w.CreateGameObject("Parent");
         p.car->transform().SetParent(&parent->transform());
         parent->SetActive(false);
       },
       {"Gate.Exit Car"}},
      {"destroyed at once",
       [](engine::World& w, Pair& p) { w.DestroyImmediate(p.car->gameObject()); },
       {"Gate.Exit Car"}},
      {"trigger destroyed",
       [](engine::World& w, Pair& p) { w.DestroyImmediate(p.gate->gameObject()); },
       {"Car.Exit Gate"}},
      {"collider component destroyed", [](engine::World& w, Pair& p) { w.DestroyImmediate(*p.car); }, kExit},
  };
  float z = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pair p = MakePair(z += 100, 0);
    Step();
    Take();
    c.leave(world, p);
    EXPECT_EQ(Take(), c.events);
    Step();
    EXPECT_THAT(Take(), ::testing::Not(::testing::Contains(::testing::HasSubstr(".Exit")))) << "no second exit";
  }
}

TEST_F(Triggers, DeferredDestroyExitsAtTheEndOfTheFrame) {
  MoveCar({0, 0, 0});
  Step();
  Take();
  world.Destroy(car->gameObject());
  EXPECT_THAT(Take(), IsEmpty());
  Step();  // the step still sees the car; the destroy comes at the end of the frame
  EXPECT_THAT(Take(), ElementsAre("Gate.Stay Car", "Car.Stay Gate", "Gate.Exit Car"));
  Step();
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_EQ(engine::Physics::SceneOf(world).colliderCount(), 1u);
}

TEST_F(Triggers, HandlerThatDestroysTheOtherSide) {
  gate->GetComponent<TriggerLog>()->onEnter = [&](Collider& other) { world.DestroyImmediate(other.gameObject()); };
  MoveCar({0, 0, 0});
  Step();
  EXPECT_THAT(Take(), ElementsAre("Gate.Enter Car", "Gate.Exit Car"));
  Step();
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Triggers, HandlerThatChangesTheComponentsOfItsObject) {
  // Those on the object when the callback began hear it, unless destroyed meanwhile.
  engine::GameObject& object = gate->gameObject();
  auto second = object.AddComponent<TriggerLog>("Gate2", events);
  object.AddComponent<TriggerLog>("Gate3", events);
  gate->GetComponent<TriggerLog>()->onEnter = [&](Collider&) {
    world.DestroyImmediate(*second);
    object.AddComponent<TriggerLog>("Gate4", events);
  };
  MoveCar({0, 0, 0});
  Step();
  EXPECT_THAT(Take(), ElementsAre("Gate.Enter Car", "Gate3.Enter Car", "Car.Enter Gate", "Gate.Stay Car",
                                  "Gate3.Stay Car", "Gate4.Stay Car", "Car.Stay Gate"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("Gate.Stay Car", "Gate3.Stay Car", "Gate4.Stay Car", "Car.Stay Gate"));
}

TEST_F(Triggers, HandlerThatThrowsIsLoggedAndTheStepGoesOn) {
  gate->GetComponent<TriggerLog>()->onEnter = [](Collider&) { throw std::runtime_error("gate jammed"); };
  MoveCar({0, 0, 0});
  Step();
  EXPECT_EQ(Take(), kEnter);
  EXPECT_TRUE(LoggedPart("gate jammed"));
  EXPECT_TRUE(LoggedPart("OnTriggerEnter"));
}

TEST_F(Triggers, SwitchedOffComponentsHearNothing) {
  car->GetComponent<TriggerLog>()->SetEnabled(false);
  MoveCar({0, 0, 0});
  Step();
  EXPECT_THAT(Take(), ElementsAre("Gate.Enter Car", "Gate.Stay Car"));
  // Switched on while inside: hears the rest of the contact.
  car->GetComponent<TriggerLog>()->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), kStay);
}

TEST_F(Triggers, ReenabledColliderEntersAgain) {
  MoveCar({0, 0, 0});
  Step();
  Take();
  car->SetEnabled(false);
  car->SetEnabled(true);
  EXPECT_EQ(Take(), kExit);
  Step();
  EXPECT_EQ(Take(), kEnter);
}

// A box turned or resized in place keeps its centre: the contact still follows it.
TEST_F(Triggers, TurnsAndResizesInPlaceStartAndEndContacts) {
  struct Case {
    const char* what;
    std::function<void(Pair&)> away, back;
  };
  const Case cases[] = {
      {"trigger turned", [](Pair& p) { p.gate->transform().SetEulerAngles({0, 90, 0}); },
       [](Pair& p) { p.gate->transform().SetEulerAngles({0, 0, 0}); }},
      {"trigger resized", [](Pair& p) { p.gate->SetSize({0.2f, 4, 1}); },
       [](Pair& p) { p.gate->SetSize({0.2f, 4, 4}); }},
      {"other resized", [](Pair& p) { p.car->SetSize({2, 2, 0.5f}); }, [](Pair& p) { p.car->SetSize({2, 2, 2}); }},
  };
  float z = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pair p = MakePair(z += 100, 0);
    p.car->transform().SetPosition({0, 0, z + 2.5f});  // its box from 1.5 to 3.5 along z, the gate's to 2
    Step();
    EXPECT_EQ(Take(), kEnter);
    c.away(p);
    Step();
    EXPECT_EQ(Take(), kExit);
    Step();
    EXPECT_THAT(Take(), IsEmpty());
    c.back(p);
    Step();
    EXPECT_EQ(Take(), kEnter);
    world.DestroyImmediate(p.gate->gameObject());
    world.DestroyImmediate(p.car->gameObject());
    Take();
  }
}

// Whatever moved, each step reports by trigger in the order they were switched on, and
// for each trigger by the other colliders in that order.
TEST_F(Triggers, ReportsInTheOrderOfTheCollidersWhateverMoved) {
  auto first = Labelled("First", {.position = {0, 0, 50}, .size = {4, 4, 4}, .trigger = true});
  auto second = Labelled("Second", {.position = {0, 0, 60}, .size = {4, 4, 4}, .trigger = true});
  auto resting = Labelled("Resting", {.position = {0, 0, 60}, .size = {1, 1, 1}});
  auto rolling = Labelled("Rolling", {.position = {0, 0, 50}, .size = {1, 1, 1}});
  Step();
  EXPECT_THAT(Take(), ElementsAre("First.Enter Rolling", "Rolling.Enter First", "First.Stay Rolling",
                                  "Rolling.Stay First", "Second.Enter Resting", "Resting.Enter Second",
                                  "Second.Stay Resting", "Resting.Stay Second"));
  // Only the box in the second trigger moves (and stays inside); the first pair rests.
  resting->transform().SetPosition({0.5f, 0, 60});
  Step();
  EXPECT_THAT(Take(), ElementsAre("First.Stay Rolling", "Rolling.Stay First", "Second.Stay Resting",
                                  "Resting.Stay Second"));
  // It rolls into the first trigger, ahead of the box at rest there by order.
  resting->transform().SetPosition({0, 0, 51});
  Step();
  EXPECT_THAT(Take(), ElementsAre("First.Enter Resting", "Resting.Enter First", "First.Stay Resting",
                                  "Resting.Stay First", "First.Stay Rolling", "Rolling.Stay First",
                                  "Second.Exit Resting", "Resting.Exit Second"));
  // The second trigger comes over both: its pairs report after the first's.
  second->transform().SetPosition({0, 0, 50.5f});
  Step();
  EXPECT_THAT(Take(), ElementsAre("First.Enter Second", "Second.Enter First", "First.Stay Second",
                                  "Second.Stay First", "First.Stay Resting",
                                  "Resting.Stay First", "First.Stay Rolling", "Rolling.Stay First",
                                  "Second.Enter Resting", "Resting.Enter Second", "Second.Stay Resting",
                                  "Resting.Stay Second", "Second.Enter Rolling", "Rolling.Enter Second",
                                  "Second.Stay Rolling", "Rolling.Stay Second"));
}

// Colliders that join or leave elsewhere leave the other contacts as they are; the box whose
// place in the physics a leaver took is still followed, and one that joins inside enters.
TEST_F(Triggers, JoinsAndLeavesElsewhereKeepTheOtherContacts) {
  auto first = Labelled("First", {.position = {0, 0, 50}, .size = {4, 4, 4}, .trigger = true});
  auto second = Labelled("Second", {.position = {0, 0, 60}, .size = {4, 4, 4}, .trigger = true});
  auto resting = Labelled("Resting", {.position = {0, 0, 60}, .size = {1, 1, 1}});
  auto bystander = Labelled("Bystander", {.position = {0, 0, 200}, .size = {1, 1, 1}});
  auto rolling = Labelled("Rolling", {.position = {0, 0, 50}, .size = {1, 1, 1}});
  Step();
  Take();
  const std::vector<std::string> stays{"First.Stay Rolling", "Rolling.Stay First", "Second.Stay Resting",
                                       "Resting.Stay Second"};
  bystander->SetEnabled(false);
  Step();
  EXPECT_EQ(Take(), stays);
  rolling->transform().SetPosition({0, 0, 40});
  Step();
  EXPECT_THAT(Take(), ElementsAre("Second.Stay Resting", "Resting.Stay Second", "First.Exit Rolling",
                                  "Rolling.Exit First"));
  rolling->transform().SetPosition({0, 0, 50});
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"First.Enter Rolling", "Rolling.Enter First", "First.Stay Rolling",
                                              "Rolling.Stay First", "Second.Stay Resting", "Resting.Stay Second"}));
  // Back inside the second trigger, and moved there before the step.
  bystander->transform().SetPosition({0.5f, 0, 60});
  bystander->SetEnabled(true);
  Step();
  EXPECT_THAT(Take(), ElementsAre("First.Stay Rolling", "Rolling.Stay First", "Second.Stay Resting",
                                  "Resting.Stay Second", "Second.Enter Bystander", "Bystander.Enter Second",
                                  "Second.Stay Bystander", "Bystander.Stay Second"));
  // Many join and leave far away between steps.
  for (int k = 0; k < 40; ++k) {
    auto far = Box("Far", {.position = {0, 0, 500.0f + static_cast<float>(k)}});
    if (k % 2) world.DestroyImmediate(far->gameObject());
  }
  Step();
  EXPECT_THAT(Take(), ElementsAre("First.Stay Rolling", "Rolling.Stay First", "Second.Stay Resting",
                                  "Resting.Stay Second", "Second.Stay Bystander", "Bystander.Stay Second"));
}

// Moves made while no trigger existed do not count as sweeps once one appears.
class LateTrigger : public PhysicsFixture {};

TEST_F(LateTrigger, EarlierMovesDoNotSweep) {
  auto car = Box("Car", {.position = {-10, 0, 0}, .size = {2, 2, 2}});
  car->gameObject().AddComponent<TriggerLog>("Car", events);
  world.Frame();
  car->transform().SetPosition({10, 0, 0});
  world.Frame();
  auto gate = Box("Gate", {.position = {0, 0, 0}, .size = {0.2f, 4, 4}, .trigger = true});
  gate->gameObject().AddComponent<TriggerLog>("Gate", events);
  world.RunFrames(2);
  EXPECT_THAT(Take(), IsEmpty());
  car->transform().SetPosition({-10, 0, 0});
  world.Frame();
  EXPECT_EQ(Take(), kEnter);
}

// Handles enter and exit but not stay.
class EnterExitLog : public engine::Component {
 public:
  explicit EnterExitLog(Events& events) : events_(events) {}

 protected:
  void OnTriggerEnter(Collider& other) override { events_.push_back("Edge.Enter " + other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { events_.push_back("Edge.Exit " + other.gameObject().name()); }
  bool WantsUpdate() const override { return false; }

 private:
  Events& events_;
};

// Stays skip the components without a stay handler after the first; those handling them, also
// by inheritance, get every one, and the others still get enters and exits.
TEST_F(Triggers, StaysReachEveryHandlerWhileComponentsWithoutOneAreSkipped) {
  class InheritedStay : public TriggerLog {
   public:
    using TriggerLog::TriggerLog;
  };
  car->gameObject().AddComponent<EnterExitLog>(events);
  car->gameObject().AddComponent<InheritedStay>("Heir", events);
  MoveCar({-0.5f, 0, 0});
  Step();
  EXPECT_THAT(Take(), ElementsAre("Gate.Enter Car", "Car.Enter Gate", "Edge.Enter Gate", "Heir.Enter Gate",
                                  "Gate.Stay Car", "Car.Stay Gate", "Heir.Stay Gate"));
  for (int step = 0; step < 5; ++step) {
    Step();
    EXPECT_THAT(Take(), ElementsAre("Gate.Stay Car", "Car.Stay Gate", "Heir.Stay Gate"));
  }
  MoveCar({-20, 0, 0});
  Step();
  EXPECT_THAT(Take(), ElementsAre("Gate.Exit Car", "Car.Exit Gate", "Edge.Exit Gate", "Heir.Exit Gate"));
}

// While neither side of a pair has a stay handler its stays are not sent; a handler that comes
// later on either side, also from a handler earlier in the same step, hears them at once.
TEST_F(Triggers, StayHandlersAddedToQuietPairsHearTheNextStay) {
  struct Case {
    const char* name;
    bool on_door;       // the handler comes on the door's object, else on the cart's
    bool from_handler;  // added by an enter handler of another pair in the same step
    const char* stay;
  };
  const Case cases[] = {
      {"door, between steps", true, false, "Late.Stay Cart"},
      {"cart, between steps", false, false, "Late.Stay Door"},
      {"door, from a handler", true, true, "Late.Stay Cart"},
      {"cart, from a handler", false, true, "Late.Stay Door"},
  };
  // The events of the quiet pair; those of the early trigger are left out.
  const auto take = [this] {
    std::vector<std::string> got = Take();
    std::erase_if(got, [](const std::string& e) { return e.starts_with("Early."); });
    return got;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The early trigger comes first in the list, so its events are sent before the pair's.
    auto early = Labelled("Early", {.position = {0, 0, 80}, .size = {4, 4, 4}, .trigger = true});
    auto ball = Box("Ball", {.position = {0, 0, 90}, .size = {1, 1, 1}});
    auto door = Box("Door", {.position = {0, 0, 50}, .size = {4, 4, 4}, .trigger = true});
    auto cart = Box("Cart", {.position = {0, 0, 50}, .size = {1, 1, 1}});
    door->gameObject().AddComponent<EnterExitLog>(events);
    Step();
    EXPECT_THAT(take(), ElementsAre("Edge.Enter Cart"));
    for (int step = 0; step < 3; ++step) {
      Step();
      EXPECT_THAT(take(), IsEmpty());
    }
    engine::GameObject& target = (c.on_door ? door : cart)->gameObject();
    if (c.from_handler) {
      early->gameObject().GetComponent<TriggerLog>()->onEnter = [this, &target](Collider&) {
        target.AddComponent<TriggerLog>("Late", events);
      };
      ball->transform().SetPosition({0, 0, 80});
    } else {
      target.AddComponent<TriggerLog>("Late", events);
    }
    for (int step = 0; step < 2; ++step) {
      Step();
      EXPECT_THAT(take(), ElementsAre(c.stay));
    }
    // Gone again: the pair is quiet, and its exit is still reported.
    world.DestroyImmediate(*target.GetComponent<TriggerLog>());
    Step();
    EXPECT_THAT(take(), IsEmpty());
    cart->transform().SetPosition({50, 0, 50});
    Step();
    EXPECT_THAT(take(), ElementsAre("Edge.Exit Cart"));
    for (const auto& box : {early, ball, door, cart}) world.DestroyImmediate(box->gameObject());
  }
}

}  // namespace
}  // namespace enginetest
