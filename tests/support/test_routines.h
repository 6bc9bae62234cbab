#pragma once
// Small routines the engine tests start on recorders.
#include <string>
#include <utility>

#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "support/world_fixture.h"

namespace enginetest {

// Waits once, then records label.
template <class Wait>
engine::Routine RecordAfter(Events* events, std::string label, Wait wait) {
  co_await std::move(wait);
  events->push_back(std::move(label));
}

// Records "label@N" with the frame number N at start and after every wait, count times.
template <class Wait>
engine::Routine RecordFrames(Events* events, std::string label, Wait wait, int count) {
  events->push_back(label + "@" + std::to_string(engine::Time::frameCount()));
  for (int i = 0; i < count; ++i) {
    co_await Wait(wait);
    events->push_back(label + "@" + std::to_string(engine::Time::frameCount()));
  }
}

}  // namespace enginetest
