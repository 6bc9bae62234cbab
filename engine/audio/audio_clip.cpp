/*
 * Turns a sound file into a clip. Load has FileFor pick the file, and LoadFile reads its first
 * four bytes to choose a route: LoadOgg reads the format and keeps the file's bytes as they are,
 * while LoadWav has SDL decode the file and converts the result to 16-bit samples. A load that
 * fails logs an error and gives null, whereas the constructors throw on arguments they cannot use.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "engine/audio/detail/ogg_vorbis_info.h"
#include "engine/content/resource_folder.h"
#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// SDL allocates the WAV buffer, so SDL_FreeWAV has to release it, not delete.
struct WavFree {
  void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

void Refuse(const fs::path& file, std::string_view why) {
  Log::Error("[Audio] Sound file not loaded: " + file.string() + " (" + std::string(why) + ")");
}

bool IsRegularFile(const fs::path& file) {
  // The error_code overload does not throw; a path that cannot be examined simply counts as no
  // regular file.
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<std::int16_t> samples)
    : frequency_(frequency), channels_(channels), samples_(std::move(samples)) {
  // Has to come before the lines below, which divide by the channel count.
  if (frequency_ <= 0 || channels_ <= 0) throw std::invalid_argument("an audio clip needs a frequency and channels");
  // Seven samples in stereo lose the last one: 7 - 7 % 2 = 6, which makes 3 frames.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));  // whole frames
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
  SetAssetName(std::move(name));
}

AudioClip::AudioClip(std::string name, int frequency, int channels, std::size_t frames,
                     std::vector<std::uint8_t> ogg_vorbis)
    : frequency_(frequency), channels_(channels), frames_(frames), ogg_vorbis_(std::move(ogg_vorbis)) {
  if (frequency_ <= 0 || channels_ <= 0) throw std::invalid_argument("an audio clip needs a frequency and channels");
  if (ogg_vorbis_.empty()) throw std::invalid_argument("a compressed audio clip needs its file's bytes");
  SetAssetName(std::move(name));
}

std::optional<fs::path> AudioClip::FileFor(const ResourceFolder& folder, std::string_view path) {
  const auto normal = NormalizeResourcePath(path);
  if (!normal || normal->empty()) {
    Log::Error("[Audio] Sound path rejected (it must name a file inside the resource folder): " + std::string(path));
    return std::nullopt;
  }
  fs::path file = folder.root() / *normal;
  fs::path wav = file;
  // Appends to the whole name, where replace_extension would cut at the last dot: "hit.v2" becomes
  // "hit.v2.wav", not "hit.wav".
  wav += ".wav";
  fs::path ogg = file;
  ogg += ".ogg";
  if (IsRegularFile(wav)) return wav;
  if (IsRegularFile(ogg)) return ogg;
  // When none of the three exists the .wav path is returned, so the loader's "no such file" error
  // has a name to show.
  return IsRegularFile(file) ? file : wav;
}

std::shared_ptr<AudioClip> AudioClip::Load(const ResourceFolder& folder, std::string_view path) {
  const auto file = FileFor(folder, path);
  return file ? LoadFile(*file) : nullptr;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const fs::path& file) {
  std::array<char, 4> start{};
  std::ifstream in;
  in.rdbuf()->pubsetbuf(nullptr, 0);  // unbuffered: reads these 4 bytes, not a block
  in.open(file, std::ios::binary);
  in.read(start.data(), start.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(start.data());
  // A missing file, or one shorter than four bytes, gives a short count and goes to LoadWav, which
  // logs why it is refused.
  const bool ogg = in.gcount() == static_cast<std::streamsize>(start.size()) && LooksLikeOgg({bytes, start.size()});
  return ogg ? LoadOgg(file) : LoadWav(file);
}

std::shared_ptr<AudioClip> AudioClip::LoadOgg(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // On some platforms a directory opens as a stream without error, so the stream's state alone
  // does not settle it.
  if (!in || !IsRegularFile(file)) {
    Refuse(file, "no such file");
    return nullptr;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  const auto info = ReadOggVorbisInfo(bytes, why);
  if (!info) {
    Refuse(file, why);
    return nullptr;
  }
  if (info->frames == 0) {
    Refuse(file, "it holds no sound");
    return nullptr;
  }
  return std::make_shared<AudioClip>(file.stem().string(), info->frequency, info->channels,
                                     static_cast<std::size_t>(info->frames), std::move(bytes));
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
  // Owns the buffer from here on, so the early returns below free it too.
  std::unique_ptr<Uint8, WavFree> data(raw);

  // Into 16-bit samples of the file's own rate and channels.
  SDL_AudioCVT cvt;
  // Rate and channels are the same on both sides, so only the sample format can change.
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0) {
    Refuse(file, SDL_GetError());
    return nullptr;
  }
  // SDL converts in place and data may grow: 1,000 bytes of 8-bit samples end as 2,000 bytes.
  // len_mult gives the room this needs at its largest.
  std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(cvt.len_mult));
  if (bytes > 0) std::memcpy(buffer.data(), data.get(), bytes);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    Refuse(file, SDL_GetError());
    return nullptr;
  }
  // len_cvt is set by SDL_ConvertAudio, so without a conversion the loaded size counts.
  const std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
  std::vector<std::int16_t> samples(converted / sizeof(std::int16_t));
  if (!samples.empty()) std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
  // Less than one whole frame, such as a single sample in stereo, would be trimmed to nothing by
  // the constructor.
  if (samples.size() < spec.channels) {
    Refuse(file, "it holds no sound");
    return nullptr;
  }
  return std::make_shared<AudioClip>(file.stem().string(), spec.freq, spec.channels, std::move(samples));
}

}  // namespace engine
