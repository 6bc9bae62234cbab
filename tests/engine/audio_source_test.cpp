// Sound clips from WAV files, audio sources timed by game time, and the sound output on the
// real mixer (SDL's dummy driver) with its fallback to silence.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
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

using audiotest::TempFolder;
using audiotest::WriteTone;

// These tests cover loading WAV clips, sharing them through the cache, and playing them from audio
// sources. A source keeps its position by game time, which moves only when a test runs the world,
// while the sound itself is a voice in the world's AudioOutput. The two are checked apart, because
// a source can be playing while it has no voice. The world advances in whole frames, so positions
// are compared to within one frame.
constexpr double kFrame = 1.0 / 60.0;  // the fixture's simulated frame, seconds

// A silent clip made in memory: seconds long at 22050 Hz mono.
std::shared_ptr<AudioClip> MakeClip(double seconds, std::string name = "clip") {
  // The cast drops any part of a frame. The lengths used here, 0.5 and 1.0, give whole counts of
  // 11025 and 22050.
  return std::make_shared<AudioClip>(std::move(name), 22050,
                                     1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 22050)));
}

// --- Clips from files

class AudioClipFileTest : public ::testing::Test {
 protected:
  AudioClipFileTest() : folder_(files_.path()) {
    Log::SetEcho(false);
    Log::Clear();
  }
  ~AudioClipFileTest() override { Log::SetEcho(true); }
  TempFolder files_;
  ResourceFolder folder_;
};

TEST_F(AudioClipFileTest, ReadsFormatAndLengthAndIsNamedAfterTheFile) {
  struct Case {
    const char* file;
    double seconds;
    int frequency;
    int channels;
  };
  for (const Case& c : {Case{"Audio/Click", 0.25, 22050, 1}, Case{"Audio/Bg", 1.5, 44100, 2},
                        Case{"Audio/CarHit_0", 0.6, 11025, 1}}) {
    SCOPED_TRACE(c.file);
    WriteTone(files_.path() / (std::string(c.file) + ".wav"), c.seconds, c.frequency, c.channels);
    auto clip = AudioClip::Load(folder_, c.file);
    ASSERT_TRUE(clip);
    // Skips the six characters of "Audio/", so Audio/CarHit_0 is expected to be named CarHit_0.
    EXPECT_EQ(clip->name(), std::string(c.file).substr(6));
    EXPECT_EQ(clip->frequency(), c.frequency);
    EXPECT_EQ(clip->channels(), c.channels);
    // A length needn't be a whole number of frames: 0.25 s at 22050 Hz is 5512.5, and half a frame
    // is about 0.00002 s, well inside the tolerance.
    EXPECT_NEAR(clip->length(), c.seconds, 1e-4);
    // Samples count each channel separately: 1.5 s of stereo at 44100 Hz is 66150 frames but
    // 132300 samples.
    EXPECT_EQ(clip->samples().size(), clip->frames() * static_cast<std::size_t>(c.channels));
    // The path may name the extension; every load is a clip of its own.
    auto again = AudioClip::Load(folder_, std::string(c.file) + ".wav");
    ASSERT_TRUE(again);
    EXPECT_NE(again, clip);
    EXPECT_EQ(again->samples(), clip->samples());
  }
}

TEST_F(AudioClipFileTest, MissingBrokenOrOutsideFilesGiveNoClipAndALogLine) {
  files_.Write("Audio/Garbage.wav", "this is not a sound, it is a sandwich");
  files_.Write("Audio/Empty.wav", "");
  WriteTone(files_.path() / "Audio/Silent.wav", 0.0);
  WriteTone(files_.path() / "Outside.wav", 0.5);
  struct Case {
    const char* path;
    const char* logged;
  };
  // The messages tell three kinds of refusal apart: a file that is missing or unreadable, a
  // readable file without any frames, and a path that is empty or climbs out of the folder.
  for (const Case& c : {Case{"Audio/Missing", "Sound file not loaded"}, Case{"Audio/Garbage", "Sound file not loaded"},
                        Case{"Audio/Empty", "Sound file not loaded"}, Case{"Audio/Silent", "holds no sound"},
                        Case{"../Outside", "Sound path rejected"}, Case{"", "Sound path rejected"}}) {
    SCOPED_TRACE(c.path);
    Log::Clear();
    EXPECT_FALSE(AudioClip::Load(folder_, c.path));
    EXPECT_TRUE(Log::ContainsSubstring(c.logged));
  }
}

TEST_F(AudioClipFileTest, ACacheDecodesEachFileOnceWhileItsClipIsHeld) {
  WriteTone(files_.path() / "Audio/Click.wav", 0.25);
  WriteTone(files_.path() / "Audio/Bg.wav", 0.5);
  AudioClipCache cache(folder_);
  // Holding the pointers matters, since the cache shares a clip only while someone still owns it.
  std::vector<std::shared_ptr<AudioClip>> held;
  for (const char* path : {"Audio/Click", "Audio/Click.wav", "Audio/./Click", "Audio/Bg", "Audio/Click"})
    held.push_back(cache.Load(path));
  for (const auto& clip : held) ASSERT_TRUE(clip);
  EXPECT_EQ(cache.decodes(), 2u) << "one per file, however it is named";
  // Indexes 1, 2 and 4 are the other requests for Click, two of them spelled differently. Index 3
  // is Bg.
  for (std::size_t i : {1u, 2u, 4u}) EXPECT_EQ(held[i], held[0]) << i;
  EXPECT_NE(held[3], held[0]);

  // Let go of, a clip is decoded again; a file that failed is tried again.
  held.clear();
  // Bg was decoded before, but its last owner is gone, so the count rises from 2 to 3.
  EXPECT_TRUE(cache.Load("Audio/Bg"));
  EXPECT_EQ(cache.decodes(), 3u);
  EXPECT_FALSE(cache.Load("Audio/Later"));
  WriteTone(files_.path() / "Audio/Later.wav", 0.25);
  EXPECT_TRUE(cache.Load("Audio/Later"));
  EXPECT_FALSE(cache.Load("../Outside"));
  EXPECT_TRUE(Log::ContainsSubstring("Sound path rejected"));
}

// --- Sources and the mixer

class AudioSourceTest : public enginetest::WorldFixture {
 protected:
  AudioSourceTest() { audiotest::UseDummyAudioDriver(); }

  Ref<AudioSource> MakeSource(std::shared_ptr<AudioClip> clip, bool loop = false, std::string name = "speaker") {
    auto source = Make(std::move(name))->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    source->loop = loop;
    return source;
  }
  AudioOutput& output() { return AudioOutput::Of(world); }
};

TEST_F(AudioSourceTest, TimingFollowsGameTime) {
  struct Check {
    // Counted from the start of playing, not from the check before.
    double at;  // game seconds after the call
    bool playing;
    double time;  // clip position, seconds
    bool voice;   // whether the mixer has the sound
  };
  struct Case {
    const char* name;
    double length;
    bool loop;
    float delay;
    std::vector<Check> checks;
  };
  // A looping position is the elapsed time modulo the length: 1.3 s into a 0.5 s clip is 0.3, and
  // 5.1 s is 0.1. With a delay of 0.4 the source has no voice at 0.2, stands at 0.7 - 0.4 = 0.3
  // later, and ends at 0.9. An ended source reports position 0.
  const std::vector<Case> cases = {
      {"one-shot ends after its length", 0.5, false, 0, {{0.25, true, 0.25, true}, {0.55, false, 0, false}}},
      {"loop wraps and goes on", 0.5, true, 0, {{0.3, true, 0.3, true}, {1.3, true, 0.3, true}, {5.1, true, 0.1, true}}},
      {"delay counts as playing", 0.5, false, 0.4f,
       {{0.2, true, 0, false}, {0.7, true, 0.3, true}, {0.95, false, 0, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = MakeSource(MakeClip(c.length), c.loop);
    const double start = world.time();
    if (c.delay > 0)
      source->PlayDelayed(c.delay);
    else
      source->Play();
    EXPECT_TRUE(source->isPlaying());
    for (const Check& check : c.checks) {
      // Runs only what is left until the check, measured from start, so that frame rounding
      // doesn't build up from one check to the next.
      world.RunSeconds(start + check.at - world.time());
      SCOPED_TRACE(check.at);
      EXPECT_EQ(source->isPlaying(), check.playing);
      EXPECT_NEAR(source->time(), check.time, kFrame + 1e-6);
      EXPECT_EQ(source->voice() != 0, check.voice);
    }
    // The looping case never ends by itself, and its voice would still be counted after the loop.
    source->Stop();
  }
  EXPECT_EQ(output().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, RealMixerPlaysLoopsUntilStoppedAndFreesEveryVoice) {
  // Sources keep their timing and voices even without a device, so the test first makes sure that
  // a real mixer is behind them.
  ASSERT_TRUE(output().hasDevice()) << output().description();
  EXPECT_NE(output().description().find("dummy"), std::string::npos) << output().description();

  auto loop = MakeSource(MakeClip(0.5), true);
  loop->Play();
  ASSERT_NE(loop->voice(), 0u);
  EXPECT_TRUE(output().backend()->IsSounding(loop->voice()));
  world.RunSeconds(2);
  EXPECT_TRUE(output().backend()->IsSounding(loop->voice())) << "the mixer loops the clip";

  const VoiceId voice = loop->voice();
  loop->Stop();
  EXPECT_FALSE(loop->isPlaying());
  // Stop rewinds as well as silencing, so this is no pause.
  EXPECT_EQ(loop->time(), 0);
  EXPECT_FALSE(output().backend()->IsSounding(voice));
  EXPECT_EQ(output().voiceCount(), 0u);

  // A destroyed or switched-off source gives its voice back.
  auto destroyed = MakeSource(MakeClip(0.5), true);
  auto switched_off = MakeSource(MakeClip(0.5), true);
  destroyed->Play();
  switched_off->Play();
  EXPECT_EQ(output().voiceCount(), 2u);
  world.Destroy(destroyed->gameObject());
  switched_off->gameObject().SetActive(false);
  // Voices are expected back once a frame has run after the destruction and the switch-off.
  world.Frame();
  EXPECT_FALSE(switched_off->isPlaying());
  EXPECT_EQ(output().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, ReplayRestartsAndOneShotVoiceEndsWithItsGameTime) {
  auto source = MakeSource(MakeClip(1.0));
  source->Play();
  world.RunSeconds(0.6);
  EXPECT_NEAR(source->time(), 0.6, kFrame);
  source->Play();
  EXPECT_NEAR(source->time(), 0, 1e-6);
  EXPECT_EQ(output().voiceCount(), 1u) << "a restart replaces the voice";
  // Now 1.5 s after the first Play but 0.9 s after the second, so a source still playing must have
  // been timed from the restart. Another 0.2 s passes its end at 1.0.
  world.RunSeconds(0.9);
  EXPECT_TRUE(source->isPlaying());
  world.RunSeconds(0.2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(output().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, VolumeAndPositionAreClamped) {
  auto source = MakeSource(MakeClip(0.5));
  struct Case {
    float given;
    float volume;
  };
  // NaN needs a case of its own, because every comparison with it is false and a plain range clamp
  // would let it through.
  for (const Case& c : {Case{0.4f, 0.4f}, Case{2, 1}, Case{-1, 0}, Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    source->SetVolume(c.given);
    EXPECT_EQ(source->volume(), c.volume) << c.given;
  }
  source->SetTime(0.3f);
  EXPECT_FLOAT_EQ(source->time(), 0.3f);
  // A position past the end becomes the clip's length, here 0.5.
  source->SetTime(7);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  // Moves back from the end first, so that Play has sound left. The runs below stop at 0.25 s and
  // 0.35 s, on either side of the remaining 0.3 s.
  source->SetTime(0.2f);
  source->Play();
  world.RunSeconds(0.25);
  EXPECT_TRUE(source->isPlaying());
  world.RunSeconds(0.1);
  EXPECT_FALSE(source->isPlaying()) << "started 0.2 s in, a 0.5 s clip has 0.3 s left";
}

TEST_F(AudioSourceTest, NoClipOrSwitchedOffSourcePlaysNothing) {
  // A null clip is allowed on a source. Play then logs a line and leaves the source stopped.
  auto no_clip = MakeSource(nullptr);
  no_clip->Play();
  EXPECT_FALSE(no_clip->isPlaying());
  EXPECT_TRUE(LoggedPart("has no clip"));

  auto off = MakeSource(MakeClip(0.5));
  off->SetEnabled(false);
  off->Play();
  EXPECT_FALSE(off->isPlaying());
  EXPECT_TRUE(LoggedPart("is switched off and cannot play"));
  EXPECT_EQ(output().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, BusyChannelsLeaveNewSoundsSilentButTimed) {
  ASSERT_TRUE(output().hasDevice());
  std::vector<Ref<AudioSource>> sources;
  auto clip = MakeClip(0.5);
  // Far more looping sources than there are channels, and none of them ends to free one. They
  // share a single clip, so only voices run out.
  for (int i = 0; i < 300; ++i) {
    sources.push_back(MakeSource(clip, true));
    sources.back()->Play();
  }
  const std::size_t voiced = output().voiceCount();
  // The exact number of channels is left open: at least 32 must sound, and fewer than 300 so that
  // the shortage really occurs.
  EXPECT_GE(voiced, 32u);
  EXPECT_LT(voiced, 300u);
  EXPECT_TRUE(LoggedPart("sound channels is busy"));
  for (auto& source : sources) EXPECT_TRUE(source->isPlaying());
  // The last source found no channel, so its voice is 0 although it reports that it is playing.
  EXPECT_EQ(sources.back()->voice(), 0u);

  // The first source started while channels were free, so stopping it releases one for the late
  // source.
  sources.front()->Stop();
  auto late = MakeSource(clip, true);
  late->Play();
  EXPECT_NE(late->voice(), 0u) << "a freed channel is used again";
}

TEST_F(AudioSourceTest, WithoutADeviceSoundsAreSilentButKeepTheirTiming) {
  // The driver name is an environment variable of the whole process, so a destructor puts it back
  // however the test is left, before later tests open their device.
  struct DriverBack {
    ~DriverBack() { audiotest::UseDummyAudioDriver(); }
  } driver_back;
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // This is the test's first use of output(), and it must come after the driver name is changed,
  // because the device is opened with the name set at that time.
  EXPECT_FALSE(output().hasDevice());
  EXPECT_TRUE(LoggedPart("[Audio] No sound device could be opened"));

  auto source = MakeSource(MakeClip(0.5));
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // Without a device a sound still gets a counted voice, unlike a sound that finds all channels
  // busy. Game time alone releases it.
  EXPECT_EQ(output().voiceCount(), 1u);
  world.RunSeconds(0.4);
  EXPECT_TRUE(source->isPlaying());
  world.RunSeconds(0.15);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(output().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, TheDeviceClosesWithItsWorld) {
  {
    // The test leaves the fixture's own output() untouched, so this world is the only one to open
    // the mixer.
    World other;
    ASSERT_TRUE(AudioOutput::Of(other).hasDevice());
    auto object = other.CreateGameObject("speaker");
    auto source = object->AddComponent<AudioSource>();
    source->clip = MakeClip(0.5);
    source->loop = true;
    // The source loops, so it is still playing when the world is destroyed and the device has to
    // close with a voice in use.
    source->Play();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns how many times the device has been opened, so 1 means a single open
    // and 0 after the block means that it was closed again.
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "the mixer is closed";
}

}  // namespace
}  // namespace engine
