#pragma once
// Shared fixture of the engine tests: a world on a simulated clock with the log echo off,
// and a component that writes its lifecycle into an event list.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace enginetest {

using Events = std::vector<std::string>;

// Appends "Label.Awake", "Label.OnEnable", "Label.Start", "Label.Update", "Label.LateUpdate",
// "Label.FixedUpdate", "Label.OnDisable", "Label.OnDestroy" as the engine calls it, then runs
// the action registered for that callback, if any.
class Recorder : public engine::Component {
 public:
  using Action = std::function<void(Recorder&)>;
  using Actions = std::map<std::string, Action, std::less<>>;

  Recorder(std::string label, Events& events, Actions actions = {})
      : label_(std::move(label)), events_(events), actions_(std::move(actions)) {}

  // Runs action after the named callback ("Update", "OnDestroy", ...) is recorded.
  void On(std::string callback, Action action) { actions_[std::move(callback)] = std::move(action); }
  // Registers a named method that records "Label.method" (and runs action, if given).
  void Method(std::string method, Action action = {});

  const std::string& label() const { return label_; }
  Events& events() { return events_; }
  engine::World& world() const { return gameObject().world(); }

 protected:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  void Record(std::string_view callback);

  std::string label_;
  Events& events_;  // owned by the test; outlives the world
  Actions actions_;
};

// A component that does nothing: hosts routines and timed calls without adding events.
class Bare : public engine::Component {};

class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture();
  ~WorldFixture() override;

  engine::SimulatedClock& clock() { return static_cast<engine::SimulatedClock&>(world.clock()); }

  engine::Ref<engine::GameObject> Make(std::string name, engine::Transform* parent = nullptr) {
    return world.CreateGameObject(std::move(name), parent);
  }
  engine::Ref<Recorder> Record(engine::GameObject& object, std::string label, Recorder::Actions actions = {}) {
    return object.AddComponent<Recorder>(std::move(label), events, std::move(actions));
  }
  // An object named label with a recorder of the same label.
  engine::Ref<Recorder> MakeRecorded(std::string label, engine::Transform* parent = nullptr,
                                     Recorder::Actions actions = {});

  // The events so far, emptied. With callbacks given, keeps only "X.callback" entries of those.
  Events Take(std::initializer_list<std::string_view> callbacks = {});

  static bool Logged(std::string_view exact_text) { return engine::Log::Contains(exact_text); }
  static bool LoggedPart(std::string_view part) { return engine::Log::ContainsSubstring(part); }

  Events events;  // declared before the world: outlives it
  engine::World world;
};

}  // namespace enginetest
