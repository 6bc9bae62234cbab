#pragma once
// A timeline of member tweens and callbacks at set times. The sequence's own ease maps
// its time before the members see it, so one ease can shape the whole timeline; its
// default ease is Linear. Members take their start values when the timeline first reaches
// them; at each update the items are visited in the order they were added. Each forward
// loop of the sequence plays its members and callbacks again; a yoyo's backward loops
// only show the members going back.
#include <memory>
#include <vector>

#include "engine/tween/detail/tween_core.h"

namespace engine {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() {
    ease = Ease::Linear;
    has_members_ = true;
  }

  // Places a tween at a time of the timeline, seconds. False, with a warning, for a tween
  // that cannot join: dead, already run, already in a sequence, or this sequence itself.
  bool Add(double at, const std::shared_ptr<TweenCore>& tween);
  void AddCallback(double at, Callback callback);
  void AddInterval(double seconds) { duration += static_cast<float>(seconds); }
  double lastStart() const { return last_start_; }

 protected:
  bool MembersAlive() const override;
  void Capture() override {}
  void Apply(float eased, int loop, bool backward) override;
  void OnDeath() override;

 private:
  struct Item {
    double at;
    std::shared_ptr<TweenCore> tween;  // or, when empty, a callback
    Callback callback;
  };
  void Show(double time, bool callbacks);

  std::vector<Item> items_;
  double last_start_ = 0;
  int shown_loop_ = -1;
  double reached_ = -1;  // furthest time reached in this loop: callbacks up to it have run
};

}  // namespace engine
