#include "game/audio/sound_manager.h"

#include "game/state/persistent_manager.h"

engine::Ref<SoundManager> SoundManager::inst;

void SoundManager::Awake() { RegisterPersistentManager(inst, *this); }
