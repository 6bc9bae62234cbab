// The sound service on the real mixer (SDL's dummy driver): one-shots and loops on child
// objects, stops, the "Bg" restart, the two settings, reaping after the clip length of game
// time, unknown ids, and the catalogue load from "AudioInfo" records, a broken one included.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/content/content_catalogue.h"
#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/memory_pref_store.h"
#include "engine/store/pref_store.h"
#include "game/audio/audio_catalogue.h"
#include "game/audio/sound_manager.h"
#include "game/state/pref_keys.h"
#include "game/state/pref_manager.h"
#include "support/audio_files.h"

namespace {
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using SoundType = SoundManager::SoundType;
using SoundInfo = SoundManager::SoundInfo;
using PlayingSound = SoundManager::PlayingSound;

// Keeps the order of the list and repeated ids, so a comparison with ElementsAre checks both the
// order of the sounds and how many there are of each.
std::vector<std::string> Ids(const std::vector<PlayingSound>& sounds) {
  std::vector<std::string> ids;
  for (const auto& sound : sounds) ids.push_back(sound.soundInfo.id);
  return ids;
}

// Each test gets its own temporary folder of generated tones, an empty preference store and a
// world with a simulated clock. Launch() then adds the sound service and runs it until its entries
// are ready.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    // The driver is chosen before the world exists, so that the mixer opens on it when first used.
    audiotest::UseDummyAudioDriver();
    engine::Prefs::Install(std::make_shared<engine::MemoryPrefStore>());
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    // The tests count on these lengths: a "Click" is over after 0.25 s, and "CarEngine" goes round
    // twice in a second.
    for (const auto& [name, seconds] : std::map<std::string, double>{
             {"Bg", 1.0}, {"Click", 0.25}, {"CarEngine", 0.5}, {"Ambience", 0.5}})
      audiotest::WriteTone(files_.path() / "Audio" / (name + ".wav"), seconds);
    // Game time moves in steps of 1/60 s only when a test runs frames, so waiting for 3 s of it
    // does not take 3 s of real time.
    world_ = std::make_unique<engine::World>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
    engine::ResourceFolder::Of(*world_).SetRoot(files_.path());
  }
  ~SoundManagerTest() override {
    // The world goes first, while the preference store is still installed for whatever its
    // components do on the way out.
    world_.reset();
    engine::Prefs::Install(nullptr);
    engine::Log::SetEcho(true);
  }

  engine::World& world() { return *world_; }
  engine::AudioOutput& output() { return engine::AudioOutput::Of(*world_); }

  // Loads a clip once per name and hands out the same pointer from then on, so entries can share a
  // clip and tests can compare clips by pointer. A load that gave nothing is tried again at the
  // next call.
  std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    auto& clip = clips_[name];
    if (!clip) clip = engine::AudioClip::Load(engine::ResourceFolder::Of(*world_), "Audio/" + name);
    return clip;
  }
  SoundInfo Info(std::string id, const std::string& clip, SoundType type, bool loopAtStart = false,
                 float volume = 1) {
    return {std::move(id), Clip(clip), type, loopAtStart, volume};
  }
  // Only "Bg" loops at start, so after a normal launch it is the one sound that plays. The three
  // volumes differ, which lets a test see that an entry's own volume is used.
  std::vector<SoundInfo> SceneEntries() {
    return {Info("Bg", "Bg", SoundType::Music, true, 0.5f), Info("Click", "Click", SoundType::SoundEffect, false, 0.7f),
            Info("CarEngine", "CarEngine", SoundType::SoundEffect, false, 0.4f)};
  }

  // The Loading scene's sound service with these entries, once its catalogue load has ended.
  SoundManager& Launch(std::vector<SoundInfo> entries) {
    auto object = world_->CreateGameObject("SoundManager");
    manager_ = object->AddComponent<SoundManager>();
    // The entries are put in after the component is added but before the first frame runs. The ten
    // frames then let the catalogue load end and the loop-at-start entries begin.
    manager_->soundInfos = std::move(entries);
    world_->RunFrames(10);
    return *manager_;
  }
  SoundManager& Launch() { return Launch(SceneEntries()); }

  audiotest::TempFolder files_;  // outlives the world
  std::map<std::string, std::shared_ptr<engine::AudioClip>> clips_;
  std::unique_ptr<engine::World> world_;
  engine::Ref<SoundManager> manager_;
};

TEST_F(SoundManagerTest, OneShotPlaysOnItsOwnChildAndIsReapedAfterItsLength) {
  SoundManager& sounds = Launch();
  // "Bg" already sounds after the launch, so the count is taken as a base: one more while the
  // click plays, and back to this number after it.
  const std::size_t voices = output().voiceCount();
  sounds.Play("Click");

  ASSERT_EQ(sounds.PlayingAudioSources().size(), 1u);
  // A copy, because the entry leaves the service's list when it is reaped. The copy's reference
  // then shows whether the sound object was destroyed.
  const PlayingSound live = sounds.PlayingAudioSources()[0];
  ASSERT_TRUE(live.audioSource);
  EXPECT_EQ(live.audioSource->gameObject().name(), "sound_Click");
  EXPECT_EQ(live.audioSource->transform().parent(), &sounds.transform());
  EXPECT_EQ(live.audioSource->clip, Clip("Click"));
  EXPECT_FALSE(live.audioSource->loop);
  EXPECT_FLOAT_EQ(live.audioSource->volume(), 0.7f);
  EXPECT_NE(live.audioSource->voice(), 0u) << "the mixer plays it";
  EXPECT_EQ(output().voiceCount(), voices + 1);
  EXPECT_TRUE(sounds.Get_Is_Playing_Sound("Click"));

  world().RunSeconds(0.2);
  EXPECT_TRUE(sounds.Get_Is_Playing_Sound("Click")) << "0.25 s clip, 0.2 s in";
  // 0.2 + 0.1 = 0.3 s of game time, past the 0.25 s of the clip, so the click must have been
  // reaped.
  world().RunSeconds(0.1);
  EXPECT_THAT(sounds.PlayingAudioSources(), IsEmpty());
  EXPECT_FALSE(sounds.Get_Is_Playing_Sound("Click"));
  EXPECT_FALSE(live.audioSource) << "its object is destroyed";
  EXPECT_EQ(output().voiceCount(), voices);
}

TEST_F(SoundManagerTest, DelayedOneShotIsLiveDuringItsDelayAndEndsAfterDelayAndLength) {
  SoundManager& sounds = Launch();
  // The sound is due at 0.5 s and over at 0.5 + 0.25 = 0.75 s. The checks fall at 0.3 s (waiting),
  // 0.6 s (in the mixer) and 0.8 s (reaped).
  sounds.Play("Click", false, 0.5f);
  ASSERT_EQ(sounds.PlayingAudioSources().size(), 1u);
  auto source = sounds.PlayingAudioSources()[0].audioSource;
  world().RunSeconds(0.3);
  // A waiting sound already counts as playing for the game although it has no mixer voice yet,
  // which voice 0 stands for.
  EXPECT_TRUE(source && source->isPlaying());
  EXPECT_EQ(source->voice(), 0u) << "not yet started in the mixer";
  world().RunSeconds(0.3);
  EXPECT_TRUE(source && source->voice() != 0);
  world().RunSeconds(0.2);
  EXPECT_THAT(sounds.PlayingAudioSources(), IsEmpty());
}

TEST_F(SoundManagerTest, LoopsStayUntilStoppedAndEachPlayAddsOne) {
  SoundManager& sounds = Launch();
  // The same id twice gives two separate loops behind "Bg"; only "Bg" replaces itself.
  sounds.Play("CarEngine", true, 0);
  sounds.Play("CarEngine", true, 0);
  EXPECT_THAT(Ids(sounds.LoopingAudioSources()), ElementsAre("Bg", "CarEngine", "CarEngine"));

  world().RunSeconds(3);  // six clip lengths
  ASSERT_EQ(sounds.LoopingAudioSources().size(), 3u);
  // Checks the sound object, the source's own playing state and the mixer's voice, since a loop
  // could live on in the list while the mixer had gone quiet.
  for (const auto& sound : sounds.LoopingAudioSources()) {
    ASSERT_TRUE(sound.audioSource);
    EXPECT_TRUE(sound.audioSource->isPlaying());
    EXPECT_TRUE(output().backend()->IsSounding(sound.audioSource->voice())) << sound.soundInfo.id;
  }

  engine::Log::Clear();
  // No entry has this id either. Play would log an error for it, but Stop must stay quiet, which
  // the empty log at the end of the test confirms.
  sounds.Stop("CarHorn");  // nothing of it plays
  EXPECT_EQ(sounds.LoopingAudioSources().size(), 3u);
  // Index 1 is the first of the two engine loops, behind "Bg". The reference is taken before Stop
  // empties the list, to watch the object afterwards.
  const auto engine_source = sounds.LoopingAudioSources()[1].audioSource;
  sounds.Stop("CarEngine");
  EXPECT_THAT(Ids(sounds.LoopingAudioSources()), ElementsAre("Bg"));
  EXPECT_FALSE(sounds.Get_Is_Playing_Sound("CarEngine"));
  // The voices of both loops end at once, leaving that of "Bg", while their objects last until the
  // end of the frame.
  EXPECT_EQ(output().voiceCount(), 1u);
  world().Frame();
  EXPECT_FALSE(engine_source) << "destroyed at the end of the frame";
  EXPECT_THAT(engine::Log::Entries(), IsEmpty());
}

TEST_F(SoundManagerTest, BgNeverSoundsTwiceANewPlayRestartsIt) {
  SoundManager& sounds = Launch();
  ASSERT_THAT(Ids(sounds.LoopingAudioSources()), ElementsAre("Bg")) << "the catalogue load starts the music";
  EXPECT_TRUE(sounds.Is_Playing_Music("Bg"));
  const auto first = sounds.LoopingAudioSources()[0].audioSource;
  const float before = first->time();
  world().RunSeconds(0.4);
  // The tolerance of 0.02 s is a little more than one frame (1/60 s is about 0.017 s). The clip
  // lasts 1 s, so ten launch frames and 0.4 s do not bring it round to its start.
  EXPECT_NEAR(first->time(), before + 0.4, 0.02);

  sounds.Play("Bg", true, 0);
  ASSERT_THAT(Ids(sounds.LoopingAudioSources()), ElementsAre("Bg"));
  const auto second = sounds.LoopingAudioSources()[0].audioSource;
  // The restart makes a new source instead of rewinding the old one, so a reference kept from
  // before no longer stands for the music that plays.
  EXPECT_FALSE(second == first);
  EXPECT_NEAR(second->time(), 0, 1e-6) << "from the start";
  EXPECT_EQ(output().voiceCount(), 1u);

  // A one-shot "Bg" also replaces the loop.
  sounds.Play("Bg");
  EXPECT_THAT(sounds.LoopingAudioSources(), IsEmpty());
  EXPECT_THAT(Ids(sounds.PlayingAudioSources()), ElementsAre("Bg"));

  // With music off, a new play stops the one that sounds and stays silent.
  sounds.Play("Bg", true, 0);
  // Writes the preference directly, which does not go through the service's switch. The loop is
  // therefore stopped by the Play that follows and not by this line.
  PrefManager::SetBool(pref_keys::isMusicOn, false);
  sounds.Play("Bg", true, 0);
  EXPECT_THAT(sounds.LoopingAudioSources(), IsEmpty());
  EXPECT_FALSE(sounds.Is_Playing_Music("Bg"));
}

TEST_F(SoundManagerTest, EachSettingSilencesOnlyItsOwnType) {
  // The two settings to apply, then whether the click and the music are expected to sound under
  // them.
  struct Case {
    bool effects;
    bool music;
    bool clickSounds;
    bool bgSounds;
  };
  for (const Case& c : {Case{true, true, true, true}, Case{false, true, false, true}, Case{true, false, true, false},
                        Case{false, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << "effects " << c.effects << ", music " << c.music);
    SoundManager& sounds = Launch();
    // The launch ran under the settings left by the previous case and may have started the music.
    // It is stopped so that only the plays below decide the result.
    sounds.Stop("Bg");
    PrefManager::SetBool(pref_keys::isSoundEffectsOn, c.effects);
    PrefManager::SetBool(pref_keys::isMusicOn, c.music);
    engine::Log::Clear();
    sounds.Play("Click");
    sounds.Play("Bg", true, 0);
    EXPECT_EQ(sounds.Get_Is_Playing_Sound("Click"), c.clickSounds);
    EXPECT_EQ(sounds.Is_Playing_Music("Bg"), c.bgSounds);
    EXPECT_THAT(engine::Log::Entries(), IsEmpty()) << "a setting that is off is silent";
    // The service must be gone before the next case launches its own, because a second one in the
    // world removes itself.
    world().DestroyImmediate(sounds.gameObject());
    world().Frame();
  }
}

TEST_F(SoundManagerTest, SwitchingEffectsOffStopsThemAndOnStartsOnlyTheLoopAtStartEffects) {
  auto entries = SceneEntries();
  // An effect that loops at start, unlike "CarEngine", which loops only because the game asked for
  // it. This is what decides which of them comes back.
  entries.push_back(Info("Ambience", "Ambience", SoundType::SoundEffect, true));
  SoundManager& sounds = Launch(entries);
  ASSERT_THAT(Ids(sounds.LoopingAudioSources()), ElementsAre("Bg", "Ambience"));
  sounds.Play("CarEngine", true, 0);
  sounds.Play("Click");

  sounds.SetSoundTypeOnOff(SoundType::SoundEffect, false);
  EXPECT_FALSE(SoundManager::isSoundEffectsOn());
  // Reads the store itself: the default of -1 tells a setting that was not saved from one saved as
  // 0.
  EXPECT_EQ(engine::Prefs::Current().GetInt(pref_keys::isSoundEffectsOn, -1), 0);
  EXPECT_THAT(Ids(sounds.LoopingAudioSources()), ElementsAre("Bg"));
  EXPECT_THAT(sounds.PlayingAudioSources(), IsEmpty());

  // Switching on goes by the entries and not by what played before, so neither the engine loop nor
  // the click returns.
  sounds.SetSoundTypeOnOff(SoundType::SoundEffect, true);
  EXPECT_THAT(Ids(sounds.LoopingAudioSources()), ElementsAre("Bg", "Ambience")) << "CarEngine waits for the next car";

  // The value the setting holds already changes nothing.
  sounds.SetSoundTypeOnOff(SoundType::SoundEffect, true);
  sounds.SetSoundTypeOnOff(SoundType::Music, true);
  EXPECT_THAT(Ids(sounds.LoopingAudioSources()), ElementsAre("Bg", "Ambience"));
  // Music is on by default, so switching it on was no change, and nothing was written to the
  // store.
  EXPECT_FALSE(engine::Prefs::Current().HasKey(pref_keys::isMusicOn));
}

TEST_F(SoundManagerTest, MusicOffAtLaunchKeepsMusicSilentUntilSwitchedOn) {
  PrefManager::SetBool(pref_keys::isMusicOn, false);
  SoundManager& sounds = Launch();
  EXPECT_THAT(sounds.LoopingAudioSources(), IsEmpty());
  // Asking for music does not override the setting: with music off the call starts nothing.
  sounds.PlayMusic(true);
  EXPECT_THAT(sounds.LoopingAudioSources(), IsEmpty());

  sounds.SetSoundTypeOnOff(SoundType::Music, true);
  EXPECT_TRUE(sounds.Is_Playing_Music("Bg"));
  // PlayMusic(false) stops the music but leaves the setting on, so the next PlayMusic(true) can
  // start it again without the switch.
  sounds.PlayMusic(false);
  EXPECT_THAT(sounds.LoopingAudioSources(), IsEmpty());
  sounds.PlayMusic(true);
  EXPECT_TRUE(sounds.Is_Playing_Music("Bg"));
  sounds.SetSoundTypeOnOff(SoundType::Music, false);
  EXPECT_THAT(sounds.LoopingAudioSources(), IsEmpty());
  EXPECT_FALSE(SoundManager::isMusicOn());
}

TEST_F(SoundManagerTest, UnknownIdLogsTheErrorAndAnswersNo) {
  SoundManager& sounds = Launch();
  // "bg" differs from a known id only in its first letter's case, which shows that ids must match
  // exactly.
  for (const std::string id : {"bg", "Nope", ""}) {
    SCOPED_TRACE(id);
    engine::Log::Clear();
    sounds.Play(id, true, 0);
    EXPECT_TRUE(engine::Log::Contains("[SoundManager] There is no Sound Info with the given id: " + id));
    EXPECT_FALSE(sounds.Get_Clip(id));
    EXPECT_FALSE(sounds.Get_Is_Playing_Sound(id));
    EXPECT_FALSE(sounds.Is_Playing_Music(id));
  }
  EXPECT_THAT(Ids(sounds.LoopingAudioSources()), ElementsAre("Bg"));
  // The one child is the sound object of "Bg", so a refused Play leaves no empty object behind.
  EXPECT_EQ(sounds.transform().childCount(), 1);
}

TEST_F(SoundManagerTest, IdsSharingAClipCountForEachOtherAndAClipLessEntryNeverPlays) {
  auto entries = SceneEntries();
  // Info() takes the clip from the cache, so this entry and "Click" hold the very same pointer.
  entries.push_back(Info("CarHit 0", "Click", SoundType::SoundEffect));
  entries.push_back({"Silent", nullptr, SoundType::SoundEffect, false, 1});
  SoundManager& sounds = Launch(entries);
  sounds.Play("CarHit 0");
  // "Click" itself was not played. It counts as playing because the service compares clips, not
  // ids.
  EXPECT_TRUE(sounds.Get_Is_Playing_Sound("Click"));
  EXPECT_EQ(sounds.Get_Clip("CarHit 0"), sounds.Get_Clip("Click"));

  sounds.Play("Silent");
  EXPECT_FALSE(sounds.Get_Is_Playing_Sound("Silent"));
  // One frame is enough to drop the entry without a clip, while "CarHit 0" still has most of its
  // 0.25 s to go.
  world().Frame();
  EXPECT_THAT(Ids(sounds.PlayingAudioSources()), ElementsAre("CarHit 0")) << "the clip-less one-shot is reaped";
}

TEST_F(SoundManagerTest, ASoundObjectDestroyedElsewhereIsDroppedQuietly) {
  SoundManager& sounds = Launch();
  sounds.Play("CarEngine", true, 0);
  sounds.Play("Click");
  // Takes the sound objects away behind the service's back. Index 1 is the engine loop, as "Bg"
  // stands at 0.
  world().DestroyImmediate(sounds.LoopingAudioSources()[1].audioSource->gameObject());
  world().DestroyImmediate(sounds.PlayingAudioSources()[0].audioSource->gameObject());
  // A list entry whose source is gone does not count as playing, even before a frame has run to
  // tidy up.
  EXPECT_FALSE(sounds.Get_Is_Playing_Sound("CarEngine"));
  world().Frame();
  EXPECT_THAT(sounds.PlayingAudioSources(), IsEmpty());
  // Stop meets a loop whose object no longer exists and must get through it without touching the
  // music.
  sounds.Stop("CarEngine");
  EXPECT_THAT(Ids(sounds.LoopingAudioSources()), ElementsAre("Bg"));
}

TEST_F(SoundManagerTest, LiveSoundsSurviveASceneChangeAndADuplicateRemovesItself) {
  world().RegisterScene("Next", [](engine::World& w) {
    // The next scene brings a sound service of its own, as happens when a scene that contains one
    // is loaded while the first is still alive.
    w.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
  });
  SoundManager& sounds = Launch();
  sounds.Play("CarEngine", true, 0);
  world().LoadSceneAsync("Next");
  world().RunFrames(3);
  // Compares addresses to make sure that the first service, with its running loops, is the one
  // that stays and not the newcomer.
  EXPECT_TRUE(SoundManager::inst.Get() == &sounds);
  EXPECT_EQ(world().FindObjectsOfType<SoundManager>().size(), 1u);
  EXPECT_THAT(Ids(sounds.LoopingAudioSources()), ElementsAre("Bg", "CarEngine"));
  EXPECT_TRUE(sounds.Get_Is_Playing_Sound("CarEngine"));
}

// --- The catalogue load

class SoundCatalogueTest : public SoundManagerTest {
 protected:
  // Has to be called before RegisterAudioCatalogue, which reads the file right away.
  void WriteCatalogue(const std::string& json) { files_.Write("Audio/AudioInfo.json", json); }
};

// Two records fail at different stages. "Odd" has a type that is not accepted and is left out on
// registration; "Broken" is registered, but its clip file is missing, so it fails only when the
// service loads it.
TEST_F(SoundCatalogueTest, ABrokenRecordIsSkippedAndTheMusicStillStarts) {
  WriteCatalogue(R"([
    {"id": "Bg", "clip": "Audio/Bg.wav", "type": 1, "playAndLoopOnStart": true, "clipVolume": 0.5},
    {"id": "Broken", "clip": "Audio/Missing.wav", "type": 0, "playAndLoopOnStart": false, "clipVolume": 1},
    {"id": "Click", "clip": "Audio/Click.wav", "type": 0, "playAndLoopOnStart": false, "clipVolume": 0.7},
    {"id": "Odd", "clip": "Audio/Click.wav", "type": 7, "playAndLoopOnStart": false, "clipVolume": 1}
  ])");
  RegisterAudioCatalogue(world());
  EXPECT_TRUE(engine::Log::ContainsSubstring("(\"Odd\") of Audio/AudioInfo left out"));

  // The scene entry has an id that is not in the catalogue, so the order of the list shows where
  // the loaded records were added.
  SoundManager& sounds = Launch({Info("Scene", "CarEngine", SoundType::SoundEffect)});
  std::vector<std::string> ids;
  for (const auto& info : sounds.soundInfos) ids.push_back(info.id);
  EXPECT_THAT(ids, ElementsAre("Scene", "Bg", "Click")) << "loaded entries follow the scene's";
  EXPECT_TRUE(engine::Log::ContainsSubstring("[SoundManager] The sound record AudioInfo/Broken could not be loaded"));
  // A failed record must not leave the loading routine waiting: after the launch frames no routine
  // may be left.
  EXPECT_EQ(world().scheduler().RoutineCount(), 0u) << "the load has ended";
  EXPECT_TRUE(sounds.Is_Playing_Music("Bg"));
  EXPECT_FLOAT_EQ(sounds.LoopingAudioSources()[0].audioSource->volume(), 0.5f);
  EXPECT_TRUE(engine::ContentCatalogue::Of(world()).IsLoaded(AudioInfoKey("Click"))) << "held for the run";

  sounds.Play("Click");
  EXPECT_TRUE(sounds.Get_Is_Playing_Sound("Click"));
  EXPECT_NEAR(sounds.Get_Clip("Click")->length(), 0.25, 1e-3);
}

TEST_F(SoundCatalogueTest, RecordsNamingOneFileShareOneClip) {
  // Many hit sounds on one file, named with and without its extension: one clip for them all,
  // so playing one counts for the others.
  std::string json = "[";
  constexpr int kHits = 40;
  // Odd numbers name the file with ".wav" and even ones without, so sharing has to work across
  // both spellings.
  for (int i = 0; i < kHits; ++i)
    json += std::string(i ? "," : "") + R"({"id": "CarHit )" + std::to_string(i) + R"(", "clip": "Audio/Click)" +
            (i % 2 ? ".wav" : "") + R"(", "type": 0, "playAndLoopOnStart": false, "clipVolume": 1})";
  json += R"(, {"id": "Bg", "clip": "Audio/Bg.wav", "type": 1, "playAndLoopOnStart": false, "clipVolume": 1}])";
  WriteCatalogue(json);
  RegisterAudioCatalogue(world());
  SoundManager& sounds = Launch({});
  ASSERT_EQ(sounds.soundInfos.size(), static_cast<std::size_t>(kHits + 1));
  const auto clip = sounds.Get_Clip("CarHit 0");
  ASSERT_TRUE(clip);
  for (int i = 1; i < kHits; ++i) EXPECT_EQ(sounds.Get_Clip("CarHit " + std::to_string(i)), clip) << i;
  EXPECT_NE(sounds.Get_Clip("Bg"), clip);
  sounds.Play("CarHit 7");
  // 7 is spelled with the extension and 30 without. Playing the first makes the second count as
  // playing, since both hold one clip.
  EXPECT_TRUE(sounds.Get_Is_Playing_Sound("CarHit 30"));
}

TEST_F(SoundCatalogueTest, SoundsAskedForBeforeTheirRecordArrivesAreRefused) {
  WriteCatalogue(R"([{"id": "Click", "clip": "Audio/Click.wav", "type": 0, "playAndLoopOnStart": false,
                      "clipVolume": 1}])");
  RegisterAudioCatalogue(world());
  auto object = world().CreateGameObject("SoundManager");
  // Added by hand instead of with Launch(), because Launch() runs frames and the records would
  // have arrived before the first Play.
  auto sounds = object->AddComponent<SoundManager>();
  sounds->Play("Click");
  EXPECT_TRUE(engine::Log::Contains("[SoundManager] There is no Sound Info with the given id: Click"));
  // These frames let the load finish, after which the same call is accepted.
  world().RunFrames(10);
  sounds->Play("Click");
  EXPECT_TRUE(sounds->Get_Is_Playing_Sound("Click"));
}

// The missing file is reported at registration. The service then works with its three scene
// entries alone, and its loading routine must still come to an end.
TEST_F(SoundCatalogueTest, NoCatalogueLeavesTheSceneEntriesAndTheLoadStillEnds) {
  RegisterAudioCatalogue(world());  // no Audio/AudioInfo file
  EXPECT_TRUE(engine::Log::Contains("[AudioCatalogue] No sound catalogue at Audio/AudioInfo; no sound can play"));
  SoundManager& sounds = Launch();
  EXPECT_EQ(sounds.soundInfos.size(), 3u);
  EXPECT_EQ(world().scheduler().RoutineCount(), 0u);
  EXPECT_TRUE(sounds.Is_Playing_Music("Bg"));
}

TEST_F(SoundCatalogueTest, ShippedCatalogueHasEverySoundIdOfTheGame) {
  // A separate folder object for the shipped files; the world keeps reading from the temporary
  // folder until its root is changed further down.
  engine::ResourceFolder shipped(RINGROAD_ASSETS_DIR);
  const auto records = ReadAudioInfoRecords(shipped);
  std::vector<std::string> ids;
  for (const auto& record : records) {
    SCOPED_TRACE(record.id);
    ids.push_back(record.id);
    // "Bg" too: the sound switch of the settings starts and stops it, so that switch governs it.
    EXPECT_EQ(record.type, SoundType::SoundEffect);
    EXPECT_EQ(record.playAndLoopOnStart, record.id == "Bg");
    // The file name follows from the id with spaces turned into underscores: "CarHit 0" gives
    // "Audio/CarHit_0.wav". "Bg" is the one with another extension and gives "Audio/Bg.ogg".
    std::string file = record.id;
    std::replace(file.begin(), file.end(), ' ', '_');
    EXPECT_EQ(record.clip, "Audio/" + file + (record.id == "Bg" ? ".ogg" : ".wav")) << "the music is compressed";
    EXPECT_GT(record.clipVolume, 0);
  }
  // The order counts as well as the ids, so a new sound in the catalogue needs its place in this
  // list.
  EXPECT_THAT(ids, ElementsAre("Bg", "Click", "CoinWin", "GameOver", "LevelComplete", "EventSound", "BoyHit",
                               "CarDrift", "CarEngine", "CarHorn", "CarHitDefault", "CarHit 0", "CarHit 1",
                               "CarHit 2", "CarHit 3", "CarHit 4", "CarExit 0", "CarExit 1"));

  // The clips the build makes into its resource folder.
  const fs::path built = RINGROAD_ASSETS_DIR;
  // The checks of the records above have run by now, so without the generated clips only the
  // loading part is skipped.
  if (!fs::exists(built / "Audio/Bg.ogg")) GTEST_SKIP() << "no generated clips under " << built;
  engine::ResourceFolder::Of(world()).SetRoot(built);
  RegisterAudioCatalogue(world());
  SoundManager& sounds = Launch({});
  EXPECT_EQ(sounds.soundInfos.size(), records.size()) << "every clip loads";
  EXPECT_TRUE(sounds.Is_Playing_Music("Bg"));
  ASSERT_TRUE(sounds.Get_Clip("Bg"));
  EXPECT_TRUE(sounds.Get_Clip("Bg")->compressed());
  EXPECT_NEAR(sounds.Get_Clip("Bg")->length(), 40.0, 1e-3);
  // Goes through the whole log since the start of the test. Warnings are let through; only errors
  // fail.
  for (const auto& entry : engine::Log::Entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

TEST_F(SoundCatalogueTest, ShippedBgAtLaunchObeysTheSoundSwitchOfTheSettings) {
  // The shipped "Bg" record, played from this folder's clip.
  std::vector<AudioInfoRecord> bg;
  for (const auto& record : ReadAudioInfoRecords(engine::ResourceFolder(RINGROAD_ASSETS_DIR)))
    if (record.id == "Bg") bg.push_back(record);
  // The lines below use bg[0], so the test stops here unless there is exactly one such record.
  ASSERT_EQ(bg.size(), 1u);
  const fs::path built_bg = fs::path(RINGROAD_ASSETS_DIR) / bg[0].clip;
  ASSERT_TRUE(fs::exists(built_bg)) << "the build writes the clips";
  // Puts the built clip under the path its record names, inside the temporary folder whose "Audio"
  // directory the fixture has already made.
  fs::copy_file(built_bg, files_.path() / bg[0].clip, fs::copy_options::overwrite_existing);
  const struct {
    bool effects;
    bool music;
    // The expected result equals the effects column in each row: the shipped "Bg" is of the effect
    // type, so the music setting has no say in it.
    bool bgSounds;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, true}, {false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "effects " << c.effects << ", music " << c.music);
    // The old world goes before the new one is built. The preference store belongs to neither, so
    // the settings written below are in place when the new service starts.
    world_.reset();  // a fresh launch
    world_ = std::make_unique<engine::World>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
    engine::ResourceFolder::Of(world()).SetRoot(files_.path());
    // Registers the single record directly, so no AudioInfo file is needed and "Bg" is the only
    // entry the service gets.
    RegisterAudioInfoRecords(engine::ContentCatalogue::Of(world()), engine::ResourceFolder::Of(world()), bg);
    PrefManager::SetBool(pref_keys::isSoundEffectsOn, c.effects);
    PrefManager::SetBool(pref_keys::isMusicOn, c.music);
    SoundManager& sounds = Launch({});
    ASSERT_EQ(sounds.soundInfos.size(), 1u);
    EXPECT_EQ(sounds.Is_Playing_Music("Bg"), c.bgSounds);
    EXPECT_EQ(sounds.LoopingAudioSources().size(), c.bgSounds ? 1u : 0u);

    // The settings toggle: off stops it, on starts it again.
    sounds.SetSoundTypeOnOff(SoundType::SoundEffect, false);
    EXPECT_THAT(sounds.LoopingAudioSources(), IsEmpty());
    // Where the case began with effects off, the call above changed nothing and this one starts
    // "Bg" for the first time. It plays even in the cases with music off.
    sounds.SetSoundTypeOnOff(SoundType::SoundEffect, true);
    EXPECT_TRUE(sounds.Is_Playing_Music("Bg"));
  }
}

}  // namespace
