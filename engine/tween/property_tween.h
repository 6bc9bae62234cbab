#pragma once
// A tween of one value reached through a getter and a setter: the start value is read
// from the getter at the first run, the setter receives every shown value.
#include <functional>
#include <utility>

#include "engine/tween/tween_core.h"
#include "engine/tween/tween_values.h"

namespace engine {

template <class T>
class PropertyTween final : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  PropertyTween(Getter getter, Setter setter, T to, float seconds)
      : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {
    duration = seconds;
  }

 protected:
  void Capture() override {
    start_ = getter_();
    end_ = relative ? tween_values::Offset(start_, to_) : to_;
  }

  void Apply(float eased, int loop, bool) override {
    if (loop_type == LoopType::Incremental && loop > 0)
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
