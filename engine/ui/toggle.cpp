/*
 * Keeps a toggle's state, its mark and its group in step. Changes from clicks and code go through
 * Set, which updates the state first, then the mark, then the group, and calls the listeners last.
 * With one toggle on and another clicked, the first therefore reports off before the second
 * reports on.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (is_on_ == on) return;
  if (!on && group_ && !group_->allowSwitchOff && group_->ActiveToggles().size() == 1 &&
      group_->ActiveToggles().front() == this)
    return;  // the group keeps one toggle on
  // Must come before TurnedOn: with this toggle already counted as on, the group has two active
  // ones and lets the other go off.
  is_on_ = on;
  if (auto mark = graphic.Get()) mark->SetEnabled(on);
  if (on && group_) group_->TurnedOn(*this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
  if (auto old = group_.Get()) old->Unregister(*this);
  group_ = group;
  if (auto now = group_.Get()) {
    now->Register(*this);
    // A toggle that joins while on wins over those already in the group.
    if (is_on_) now->TurnedOn(*this);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!is_on_);
}

void Toggle::OnDestroy() {
  if (auto old = group_.Get()) old->Unregister(*this);
}

void ToggleGroup::Register(Toggle& toggle) {
  // Keeps a toggle from being listed twice.
  Unregister(toggle);
  toggles_.push_back(toggle.SelfAs<Toggle>());
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::TurnedOn(Toggle& toggle) {
  // Listeners run inside this loop and may change the group, so it walks a copy.
  const auto snapshot = toggles_;
  for (const auto& other : snapshot)
    if (auto* t = other.Get(); t && t != &toggle && t->isOn()) t->Set(false, true);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Ref<Toggle>> ToggleGroup::ActiveToggles() const {
  std::vector<Ref<Toggle>> on;
  for (const auto& t : toggles_)
    if (t && t->isOn()) on.push_back(t);
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const auto snapshot = toggles_;
  for (const auto& t : snapshot)
    if (t && t->isOn()) {
      // Set is bypassed because it would refuse to switch off the last toggle.
      t->is_on_ = false;
      if (auto mark = t->graphic.Get()) mark->SetEnabled(false);
      if (notify) t->onValueChanged.Invoke(false);
    }
}

}  // namespace engine
