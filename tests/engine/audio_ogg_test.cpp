// Compressed clips: Ogg Vorbis files load as their bytes with the format read from their
// pages, broken ones are refused, and the real mixer (SDL's dummy driver) streams them, or
// decodes them whole when its music stream is taken.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_cache.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/content/resource_folder.h"
#include "support/audio_files.h"
#include "support/world_fixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using audiotest::TempFolder;

// These tests build real Ogg Vorbis files with the Vorbis encoder, load them as clips and play
// them through the mixer. WriteOggTone pushes samples through encoder, packets and pages, and
// Append joins each page's header and body into the bytes of the file. The loading tests need only
// a temporary folder and the log, while the mixer tests also need a world with an open sound
// device. Tones are used instead of silence so that decoded output can be told from nothing.
void Append(std::vector<char>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Writes an Ogg Vorbis file of a quiet 440 Hz tone, seconds long, at frequency Hz.
void WriteOggTone(const fs::path& file, double seconds, int frequency = 44100, int channels = 2) {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  vorbis_info_init(&info);
  vorbis_comment_init(&comment);
  // A fatal assertion returns from this helper only, so the calling test goes on and then fails at
  // its own check of the clip.
  ASSERT_EQ(vorbis_encode_init_vbr(&info, channels, frequency, 0.1f), 0);
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  // The serial number only has to differ between streams in one file, and this file holds a single
  // stream.
  ogg_stream_init(&stream, 1);
  std::vector<char> bytes;
  ogg_packet headers[3];
  vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
  for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
  // Flushing forces out a partly filled page, so the three headers end on a page boundary and the
  // audio starts on a fresh page, as Vorbis in Ogg requires.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) Append(bytes, page);

  // Rounds halves away from zero: 0.25 s at 22050 Hz is 5512.5, which gives 5513 frames. The
  // length test rounds the same way, so it can compare frame counts exactly.
  const auto frames = static_cast<int>(std::lround(seconds * frequency));
  // Moves all that the encoder has ready one stage at a time: blocks of samples, then packets,
  // then full pages. It has to run after each vorbis_analysis_wrote. Pageout leaves a partly
  // filled page in the stream for later.
  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) Append(bytes, page);
      }
    }
  };
  // A length of zero must skip this step, because reporting zero frames to the encoder means the
  // end of the stream, which is done once below.
  if (frames > 0) {
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c)
        buffer[c][i] = static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * 440.0 * i / frequency));
    vorbis_analysis_wrote(&dsp, frames);
    drain();
  }
  // Zero frames mark the end, so the encoder finishes its last block. The last page then carries
  // the exact frame count, from which a reader can tell the length without decoding.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) Append(bytes, page);
  // Cleared in the reverse order of set-up, since the block refers to the encoder state and that
  // state refers to info.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);

  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<char> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteBytes(const fs::path& file, const std::vector<char>& bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// --- Loading

class OggClipFileTest : public ::testing::Test {
 protected:
  OggClipFileTest() : folder_(files_.path()) {
    Log::SetEcho(false);
    Log::Clear();
  }
  ~OggClipFileTest() override { Log::SetEcho(true); }
  // Must stay declared before folder_, which is constructed from its path.
  TempFolder files_;
  ResourceFolder folder_;
};

TEST_F(OggClipFileTest, KeepsTheFileCompressedWithFormatAndLengthFromItsPages) {
  struct Case {
    const char* path;  // as loaded
    const char* file;  // as written
    double seconds;
    int frequency;
    int channels;
  };
  for (const Case& c : {Case{"Audio/Bg", "Audio/Bg.ogg", 1.5, 44100, 2}, Case{"Audio/Bg.ogg", "Audio/Bg.ogg", 1.5, 44100, 2},
                        Case{"Audio/Hum", "Audio/Hum.ogg", 0.25, 22050, 1},
                        Case{"Audio/Named.wav", "Audio/Named.wav", 0.5, 44100, 1}}) {  // told by its bytes
    SCOPED_TRACE(c.path);
    WriteOggTone(files_.path() / c.file, c.seconds, c.frequency, c.channels);
    auto clip = AudioClip::Load(folder_, c.path);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->compressed());
    // The stem drops both folder and extension, so Audio/Bg and Audio/Bg.ogg both give the name
    // Bg.
    EXPECT_EQ(clip->name(), fs::path(c.file).stem().string());
    EXPECT_EQ(clip->frequency(), c.frequency);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frames(), static_cast<std::size_t>(std::lround(c.seconds * c.frequency)));
    EXPECT_TRUE(clip->samples().empty()) << "not decoded on load";
    // The clip holds as many bytes as the file on disk, headers included.
    EXPECT_EQ(clip->oggVorbis().size(), fs::file_size(files_.path() / c.file));
  }
  // A WAV file of the same name comes first; the cache shares the compressed clip as any.
  audiotest::WriteTone(files_.path() / "Audio/Bg.wav", 0.5);
  EXPECT_FALSE(AudioClip::Load(folder_, "Audio/Bg")->compressed());
  AudioClipCache cache(folder_);
  // Both returned pointers live until the comparison ends, so whichever load runs second finds the
  // clip still held, and one decode serves both.
  EXPECT_EQ(cache.Load("Audio/Hum"), cache.Load("Audio/Hum.ogg"));
  EXPECT_EQ(cache.decodes(), 1u);
}

TEST_F(OggClipFileTest, BrokenOggFilesGiveNoClipAndALogLine) {
  WriteOggTone(files_.path() / "Good.ogg", 0.5);
  const std::vector<char> good = ReadBytes(files_.path() / "Good.ogg");
  // Guards the edits below, which assume a file large enough to halve and to search.
  ASSERT_GT(good.size(), 200u);
  // Each broken file starts from a fresh copy of the good bytes, so the changes don't add up
  // across cases.
  auto with = [&](auto change) {
    std::vector<char> bytes = good;
    change(bytes);
    return bytes;
  };
  const std::string vorbis = "vorbis";
  struct Case {
    const char* name;
    std::vector<char> bytes;
    const char* logged;
  };
  // Each case gets further than plain garbage would: the first has the four bytes that mark an Ogg
  // page but no header after them, and the last loses a single byte, enough to leave its final
  // page incomplete.
  const std::vector<Case> cases = {
      {"only the capture pattern", {'O', 'g', 'g', 'S'}, "not an Ogg file"},
      {"cut in half", std::vector<char>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
       "does not end with a whole last page"},
      {"not Vorbis", with([&](std::vector<char>& b) {
         // The first match lies in the identification header. Index 5 is its final s, so the codec
         // name becomes vorbiz while the page layout stays whole.
         std::search(b.begin(), b.end(), vorbis.begin(), vorbis.end())[5] = 'z';
       }),
       "not an Ogg Vorbis file"},
      {"a page header cut short", with([](std::vector<char>& b) { b.resize(b.size() - 1); }),
       "does not end with a whole last page"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(files_.path() / "Broken.ogg", c.bytes);
    // Every case writes the same Broken.ogg, and without this a message from the case before could
    // satisfy the check.
    Log::Clear();
    EXPECT_FALSE(AudioClip::Load(folder_, "Broken"));
    EXPECT_TRUE(Log::ContainsSubstring("Sound file not loaded")) << c.logged;
    EXPECT_TRUE(Log::ContainsSubstring(c.logged));
  }
  // The file has valid headers and a proper end but zero frames, so it is refused for its length
  // and not for its structure.
  WriteOggTone(files_.path() / "Silent.ogg", 0.0);
  Log::Clear();
  EXPECT_FALSE(AudioClip::Load(folder_, "Silent"));
  EXPECT_TRUE(Log::ContainsSubstring("holds no sound"));
}

// --- On the mixer

class OggClipMixerTest : public enginetest::WorldFixture {
 protected:
  // The driver is chosen before any test calls output(), because SDL picks its driver when audio
  // is opened.
  OggClipMixerTest() : folder_(files_.path()) { audiotest::UseDummyAudioDriver(); }

  // Returns null when the load fails. Each clip in a test needs its own name, or the second would
  // overwrite the first one's file.
  std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
    WriteOggTone(files_.path() / (std::string(name) + ".ogg"), seconds);
    return AudioClip::Load(folder_, name);
  }
  Ref<AudioSource> MakeSource(std::shared_ptr<AudioClip> clip, bool loop) {
    auto source = Make("speaker")->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    source->loop = loop;
    return source;
  }
  AudioOutput& output() { return AudioOutput::Of(world); }

  TempFolder files_;
  ResourceFolder folder_;
};

TEST_F(OggClipMixerTest, TheMixerDecodesTheFileToItsWholeLengthAndNotSilent) {
  ASSERT_TRUE(output().hasDevice()) << output().description();
  auto clip = Clip("Bg", 1.5);
  ASSERT_TRUE(clip);
  const auto& file = clip->oggVorbis();
  // SDL_RWFromConstMem reads the clip's bytes in place, so clip must outlive this call. The final
  // 1 makes the mixer free the stream object, even on failure.
  Mix_Chunk* decoded = Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
  ASSERT_TRUE(decoded) << Mix_GetError();
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  // The mixer converts the sound to the device's format, so the length has to be worked out from
  // that and not from the clip. With 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes, and 1.5 s at
  // 44100 Hz is 66150 frames or 264600 bytes.
  Mix_QuerySpec(&frequency, &format, &channels);
  const std::size_t frame_bytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
  EXPECT_NEAR(static_cast<double>(decoded->alen / frame_bytes) / frequency, clip->length(), 1e-3);
  EXPECT_TRUE(std::any_of(decoded->abuf, decoded->abuf + decoded->alen, [](Uint8 b) { return b != 0; }));
  Mix_FreeChunk(decoded);
}

TEST_F(OggClipMixerTest, LoopsStreamAndASecondCompressedClipIsDecodedWhole) {
  ASSERT_TRUE(output().hasDevice()) << output().description();
  auto music = MakeSource(Clip("Bg", 1.0), true);
  auto other = MakeSource(Clip("Other", 0.5), true);
  music->Play();
  other->Play();  // the music stream is taken
  ASSERT_NE(music->voice(), 0u);
  ASSERT_NE(other->voice(), 0u);
  EXPECT_EQ(output().voiceCount(), 2u);
  for (const auto& source : {music, other}) EXPECT_TRUE(output().backend()->IsSounding(source->voice()));
  // This passes the end of the 1.0 s clip twice, so a source that ignored loop would have stopped
  // by now.
  world.RunSeconds(2.5);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(output().backend()->IsSounding(music->voice())) << "the stream loops";

  // Kept before Stop so that the mixer can still be asked about the old voice afterwards.
  const VoiceId streamed = music->voice();
  music->Stop();
  EXPECT_FALSE(output().backend()->IsSounding(streamed));
  EXPECT_EQ(output().voiceCount(), 1u);

  // The stream is free again: a one-shot from an offset plays on it and ends by game time.
  auto once = MakeSource(Clip("Sting", 1.0), false);
  once->SetTime(0.6f);
  once->Play();
  ASSERT_NE(once->voice(), 0u);
  EXPECT_TRUE(output().backend()->IsSounding(once->voice()));
  // Starting at 0.6 s leaves 0.4 s of the clip, so 0.5 s is enough to end it without a call to
  // Stop. The zero count below shows that its voice was given back as well.
  world.RunSeconds(0.5);
  EXPECT_FALSE(once->isPlaying());
  other->Stop();
  EXPECT_EQ(output().voiceCount(), 0u);
}

}  // namespace
}  // namespace engine
