/*
 * Turns a WAV file into interleaved 16-bit samples in the machine's byte order. Load resolves a
 * resource path to a file and hands it to LoadWav, which decodes, converts and copies the samples
 * before building the clip. A refused path or file is logged and gives null, whereas the
 * constructor throws on a frequency or channel count below 1.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <cstring>
#include <stdexcept>
#include <system_error>

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// SDL allocated the buffer, so it has to go back through SDL_FreeWAV, on the error returns too.
struct WavFree {
  void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

void Refuse(const fs::path& file, std::string_view why) {
  Log::Error("[Audio] Sound file not loaded: " + file.string() + " (" + std::string(why) + ")");
}

bool IsRegularFile(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples)
    : frequency_(frequency), channels_(channels), samples_(std::move(samples)) {
  // The channel count must be positive before the next line takes a remainder by it; seven stereo
  // samples are then cut to six.
  if (frequency_ <= 0 || channels_ <= 0) throw std::invalid_argument("an audio clip needs a frequency and channels");
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));  // whole frames
  SetAssetName(std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Load(const ResourceFolder& folder, std::string_view path) {
  const auto normal = NormalizeResourcePath(path);
  if (!normal || normal->empty()) {
    Log::Error("[Audio] Sound path rejected (it must name a file inside the resource folder): " + std::string(path));
    return nullptr;
  }
  fs::path file = folder.root() / *normal;
  fs::path with_extension = file;
  // Appended, not replaced: "a.wav" is first tried as "a.wav.wav", then as itself. If neither
  // exists, the appended name is the one logged.
  with_extension += ".wav";
  return LoadWav(IsRegularFile(with_extension) || !IsRegularFile(file) ? with_extension : file);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const fs::path& file) {
  if (!IsRegularFile(file)) {
    Refuse(file, "no such file");
    return nullptr;
  }
  SDL_AudioSpec spec{};
  Uint8* raw = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &raw, &bytes)) {
    Refuse(file, SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Uint8, WavFree> data(raw);

  // Into 16-bit samples of the file's own rate and channels.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0) {
    Refuse(file, SDL_GetError());
    return nullptr;
  }
  // SDL converts in place and may need len_mult times the input size on the way.
  std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(cvt.len_mult));
  if (bytes > 0) std::memcpy(buffer.data(), data.get(), bytes);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    Refuse(file, SDL_GetError());
    return nullptr;
  }
  // The conversion sets len_cvt, so without one the loaded size counts.
  const std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
  std::vector<std::int16_t> samples(converted / sizeof(std::int16_t));
  if (!samples.empty()) std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
  if (samples.size() < spec.channels) {
    Refuse(file, "it holds no sound");
    return nullptr;
  }
  return std::make_shared<AudioClip>(file.stem().string(), spec.freq, spec.channels, std::move(samples));
}

}  // namespace engine
