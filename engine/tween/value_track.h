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

// The start and end values of one tween and the values shown between them.
template <class T>
class ValueSpan {
 public:
  explicit ValueSpan(T to) : to_(to) {}

  void Capture(T start, bool relative) {
    start_ = start;
    end_ = relative ? tween_values::Offset(start_, to_) : to_;
    shown_loop_ = 0;
    between_ = tween_values::Between<T>(start_, end_);
  }

  T At(float eased, int loop, bool incremental) {
    if (!incremental || loop <= 0) return first().At(eased);
    if (shown_loop_ != loop) {  // an incremental loop runs from where the one before ended
      between_ = tween_values::Between<T>(tween_values::Step(start_, end_, loop),
                                          tween_values::Step(start_, end_, loop + 1));
      shown_loop_ = loop;
    }
    return between_.At(eased);
  }

 private:
  const tween_values::Between<T>& first() {
    if (shown_loop_ != 0) {
      between_ = tween_values::Between<T>(start_, end_);
      shown_loop_ = 0;
    }
    return between_;
  }

  T to_;
  T start_{}, end_{};
  int shown_loop_ = 0;  // the loop between_ blends
  tween_values::Between<T> between_;
};

template <class T>
class PropertyTrack final : public ValueTrack {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  PropertyTrack(Getter getter, Setter setter, T to)
      : getter_(std::move(getter)), setter_(std::move(setter)), span_(to) {}

  void Capture(bool relative) override { span_.Capture(getter_(), relative); }
  void Show(float eased, int loop, bool incremental) override { setter_(span_.At(eased, loop, incremental)); }

 private:
  Getter getter_;
  Setter setter_;
  ValueSpan<T> span_;
};

}  // namespace engine
