/*
 * Picks the backend for a world's sounds, falling back to the null backend because the accessors
 * call backend_ without checking it.
 */
#include "engine/audio/audio_output.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {
std::shared_ptr<AudioBackend> OpenBackend() {
  std::string error;
  if (auto mixer = OpenMixerBackend(error)) {
    Log::Info("[Audio] Sound device open: " + mixer->Description());
    return mixer;
  }
  Log::Warning("[Audio] No sound device could be opened (" + error + "); sounds keep their timing but are silent");
  return MakeNullBackend();
}
}  // namespace

AudioOutput::AudioOutput() : backend_(OpenBackend()) {}

// A null argument gets the null backend as well, here without a log line.
AudioOutput::AudioOutput(std::shared_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : MakeNullBackend()) {}

AudioOutput::~AudioOutput() = default;

AudioOutput& AudioOutput::Of(World& world) { return world.EnsureService<AudioOutput>(); }

}  // namespace engine
