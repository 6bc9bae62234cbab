#pragma once
// One value a tween moves, reached through a getter and a setter: the start value is read
// from the getter at the first run, the setter receives every shown value.
#include <functional>
#include <utility>

#include "engine/tween/tween_values.h"

namespace engine {

class ValueTrack {
 public:
  virtual ~ValueTrack() = default;
  // Takes the start value (first run); relative: the end value is an offset from it.
  virtual void Capture(bool relative) = 0;
  // Shows the eased progress (0..1, Back and Elastic leave it) of loop number loop;
  // incremental: each loop starts where the one before ended.
  virtual void Show(float eased, int loop, bool incremental) = 0;
};

template <class T>
class PropertyTrack final : public ValueTrack {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  PropertyTrack(Getter getter, Setter setter, T to)
      : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}

  void Capture(bool relative) override {
    start_ = getter_();
    end_ = relative ? tween_values::Offset(start_, to_) : to_;
  }

  void Show(float eased, int loop, bool incremental) override {
    if (incremental && loop > 0)
      setter_(tween_values::Blend(tween_values::Step(start_, end_, loop), tween_values::Step(start_, end_, loop + 1),
                                  eased));
    else
      setter_(tween_values::Blend(start_, end_, eased));
  }

 private:
  Getter getter_;
  Setter setter_;
  T to_;
  T start_{}, end_{};
};

}  // namespace engine
