/*
 * Recorder turns engine callbacks and registered method calls into "label.name" strings in the
 * event list its fixture shares among recorders, and Take drains that list. Each entry is written
 * before its action runs, so events the action causes come after it.
 */
#include "support/world_fixture.h"

#include <algorithm>

namespace enginetest {

void Recorder::Method(std::string method, Action action) {
  RegisterMethod(method, [this, method, action] {
    events_.push_back(label_ + "." + method);
    if (action) action(*this);
  });
}

void Recorder::Record(std::string_view callback) {
  events_.push_back(label_ + "." + std::string(callback));
  if (auto it = actions_.find(callback); it != actions_.end() && it->second) {
    auto action = it->second;  // the action may replace itself
    action(*this);
  }
}

WorldFixture::WorldFixture() : world(std::make_unique<engine::SimulatedClock>(1.0 / 60.0)) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
}

WorldFixture::~WorldFixture() { engine::Log::SetEcho(true); }

engine::Ref<Recorder> WorldFixture::MakeRecorded(std::string label, engine::Transform* parent,
                                                 Recorder::Actions actions) {
  // The label is copied here because the next line moves it into the recorder.
  auto object = Make(label, parent);
  return Record(*object, std::move(label), std::move(actions));
}

Events WorldFixture::Take(std::initializer_list<std::string_view> callbacks) {
  Events taken = std::move(events);
  events.clear();
  if (callbacks.size() == 0) return taken;
  // Entries are matched on the text after the last dot, so "Car.1.Update" still counts as
  // "Update". Entries filtered out are lost, not put back.
  std::erase_if(taken, [&](const std::string& e) {
    const auto dot = e.rfind('.');
    if (dot == std::string::npos) return true;
    const std::string_view callback = std::string_view(e).substr(dot + 1);
    return std::find(callbacks.begin(), callbacks.end(), callback) == callbacks.end();
  });
  return taken;
}

}  // namespace enginetest
