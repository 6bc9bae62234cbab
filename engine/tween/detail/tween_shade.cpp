#include "engine/tween/detail/tween_shade.h"

#include <algorithm>

#include "engine/tween/detail/tween_core.h"

namespace engine {
namespace {

using Role = TweenCore::ShadeRole;

// Seconds by which a newly parked tween must end after the one parked before it, per second
// of the longer one: beyond the loop-end tolerance and the rounding of two clocks summing
// the same steps, so that it cannot end in an earlier pass.
constexpr double kEndOrderMargin = 1e-4;
constexpr double kEndOrderFloor = 1e-6;  // seconds

bool KnownEase(Ease ease) {
  return static_cast<int>(ease) >= 0 && static_cast<int>(ease) <= static_cast<int>(kLastEase);
}

// An entry a pass of the kind skips without looking at its target or clock.
bool Skipped(const TweenCore& tween, UpdateType type) {
  return tween.killed() || tween.inSequence() || tween.update_type != type;
}

}  // namespace

bool TweenShade::Holds() const {
  const TweenCore& h = *hider_;
  return TweenCore::shadeBreaks() == breaks_at_ && !h.killed() && !h.inSequence() && !h.paused() &&
         !h.running() && h.update_type == type_ && KnownEase(h.ease) && h.TargetsAlive();
}

std::size_t TweenShade::Run(List& list, double dt) {
  if (!Holds()) {
    Dissolve(list);
    return kNone;
  }
  log_.push_back(dt);
  // Only the first to end can end in this pass; a tween parked after it ends later.
  while (head_ < parked_.size()) {
    TweenCore& head = *parked_[head_];
    for (std::size_t m = marks_[head_]; m + 1 < log_.size(); ++m) head.AddClock(log_[m]);
    marks_[head_] = log_.size();
    head.Advance(dt, false);
    if (!head.killed()) break;
    head.SetShadeRole(Role::None);
    ++head_;
  }
  const std::size_t resume = last_;
  if (head_ == parked_.size()) Dissolve(list);  // all ended: nothing left to park
  return resume;
}

bool TweenShade::Accepts(const List& list, std::size_t i, std::size_t next) const {
  const TweenCore& tween = *list[i];
  const TweenCore& by = *list[next];
  if (tween.killed() || tween.completed() || !tween.started() || tween.loops != 1 || tween.duration <= 0) return false;
  if (!tween.hasTargetSink() || !by.hasTargetSink() || !tween.hasTarget() || !by.hasTarget()) return false;
  if (tween.targetObject() != by.targetObject()) return false;
  for (std::size_t k = i + 1; k < next; ++k)
    if (!Skipped(*list[k], type_)) return false;  // a paused one still has its target looked at
  if (!active()) return tween.shadeRole() == Role::None && by.shadeRole() == Role::None;
  if (&tween != hider_ || by.shadeRole() != Role::None || !Holds()) return false;
  const TweenCore& before = *parked_.back();
  // before's clock has not run the log entries from its mark on; the tween's has run them all.
  // Summed in the order a catch-up adds them, it is the clock before will have.
  double before_clock = before.clock(), before_remaining = before.remaining();
  for (std::size_t m = marks_.back(); m < log_.size(); ++m) {
    before_clock += log_[m];
    before_remaining -= log_[m];
  }
  // The same timeline at the same clock ends in the same pass as before; Run ends them in list order.
  if (tween.duration == before.duration && tween.delay == before.delay && tween.clock() == before_clock) return true;
  const double margin = kEndOrderMargin * std::max(tween.duration, before.duration) + kEndOrderFloor;
  return tween.remaining() >= before_remaining + margin;
}

void TweenShade::Park(List& list, std::size_t i, std::size_t next) {
  if (!active()) {
    first_ = i;
    breaks_at_ = TweenCore::shadeBreaks();
    list[i]->SetLeadingShade(this);
  }
  parked_.push_back(list[i].get());
  marks_.push_back(log_.size());
  list[i]->SetShadeRole(Role::Member);
  for (std::size_t k = i + 1; k < next; ++k) list[k]->SetShadeRole(Role::Bystander);
  bystanders_ += next - i - 1;
  hider_ = list[next].get();
  hider_->SetShadeRole(Role::Member);
  last_ = next;
}

void TweenShade::Dissolve(List& list) {
  if (!active()) return;
  for (std::size_t j = head_; j < parked_.size(); ++j)
    for (std::size_t m = marks_[j]; m < log_.size(); ++m) parked_[j]->AddClock(log_[m]);
  for (std::size_t k = first_; k <= last_ && k < list.size(); ++k) list[k]->SetShadeRole(Role::None);
  if (first_ < list.size()) list[first_]->SetLeadingShade(nullptr);
  Reset();
}

bool TweenShade::KnownAlive(std::size_t& from, std::size_t& to) const {
  // Without bystanders the parked stand one after another from first_, the ended ones first.
  if (!active() || bystanders_ > 0) return false;
  from = first_ + head_;
  to = last_ + 1;
  return true;
}

void TweenShade::Reindex(const List& list, const std::vector<std::size_t>& to) {
  if (!active()) return;
  first_ = to[first_];
  last_ = to[last_];
  if (first_ >= last_) {  // no parked tween left
    hider_->SetShadeRole(Role::None);
    Reset();
    return;
  }
  list[first_]->SetLeadingShade(this);
  parked_.erase(parked_.begin(), parked_.begin() + static_cast<std::ptrdiff_t>(head_));
  marks_.erase(marks_.begin(), marks_.begin() + static_cast<std::ptrdiff_t>(head_));
  head_ = 0;
  TrimLog();
}

void TweenShade::Reset() {
  hider_ = nullptr;
  parked_.clear();
  marks_.clear();
  head_ = 0;
  bystanders_ = 0;
  log_.clear();
}

void TweenShade::TrimLog() {
  constexpr std::size_t kTrimAt = 64;  // entries
  if (log_.size() < kTrimAt || marks_.empty()) return;
  const std::size_t run = *std::min_element(marks_.begin(), marks_.end());
  if (run == 0) return;
  log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(run));
  for (std::size_t& m : marks_) m -= run;
}

}  // namespace engine
