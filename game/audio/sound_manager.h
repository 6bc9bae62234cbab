#pragma once
// The sound service: plays catalogue sounds by id. Persistent manager of the Loading scene.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class SoundManager : public engine::Component {
 public:
  static engine::Ref<SoundManager> inst;

 protected:
  void Awake() override;
};
