/*
 * Adds a click listener to the button beside it on waking; the listener tests its reference first,
 * since the button may outlive this component.
 */
#include "game/screens/button_sound.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/audio/sound_manager.h"

void ButtonSound::Awake() {
  auto button = GetComponent<engine::Button>();
  if (!button) return;
  button->onClick.AddListener([self = SelfAs<ButtonSound>()] {
    if (self) self->PlaySound();
  });
}

void ButtonSound::PlaySound() {
  if (SoundManager::inst) SoundManager::inst->Play(soundId, false, 0);
}
