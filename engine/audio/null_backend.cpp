/*
 * Keeps voice bookkeeping without producing sound: Start hands out a fresh id and Stop forgets it,
 * so VoiceCount still follows the calls while IsSounding stays false.
 */
#include <set>

#include "engine/audio/audio_backend.h"

namespace engine {
namespace {

class NullBackend final : public AudioBackend {
 public:
  VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float, bool, double) override {
    // The counter is raised before use, so the first voice is 1 and 0 is left to mean that nothing
    // was started.
    if (!clip) return 0;
    const VoiceId voice = ++last_voice_;
    voices_.insert(voice);
    return voice;
  }
  void SetVolume(VoiceId, float) override {}
  void Stop(VoiceId voice) override { voices_.erase(voice); }
  std::size_t VoiceCount() const override { return voices_.size(); }
  bool IsSounding(VoiceId) const override { return false; }
  bool HasDevice() const override { return false; }
  std::string Description() const override { return "no sound device"; }

 private:
  VoiceId last_voice_ = 0;
  std::set<VoiceId> voices_;
};

}  // namespace

std::shared_ptr<AudioBackend> MakeNullBackend() { return std::make_shared<NullBackend>(); }

}  // namespace engine
