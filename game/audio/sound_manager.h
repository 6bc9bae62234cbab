#pragma once
// The sound service: plays catalogue sounds by id. Persistent manager of the Loading scene.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class SoundManager : public engine::Component {
 public:
  static engine::Ref<SoundManager> inst;

  void Play(const std::string&) {}
  void Stop(const std::string&) {}

 protected:
  void Awake() override;
};
