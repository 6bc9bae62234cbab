#pragma once
// An on/off switch. A click flips it; setting the value from code tells the listeners too,
// unless done without notice. In a group without switch-off, a click on the toggle that is
// on leaves it on, and turning one on turns the group's other toggles off.
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  UIEvent<bool> onValueChanged{"Toggle.onValueChanged"};
  Ref<Graphic> graphic;  // the mark, switched on exactly while the toggle is on

  bool isOn() const { return is_on_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  Ref<ToggleGroup> group() const { return group_; }
  void SetGroup(Ref<ToggleGroup> group);

  void OnPointerClick(PointerEventData&) override;

 protected:
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);

  bool is_on_ = false;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public UIBehaviour {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Ref<Toggle>> ActiveToggles() const;  // those that are on
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void TurnedOn(Toggle& toggle);

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
