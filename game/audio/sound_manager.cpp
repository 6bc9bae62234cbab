/*
 * Plays sounds by id from a catalogue that starts with the scene's own entries and is extended by
 * LoadAllClip from the content system. A play that passes its checks gets a new object with its
 * own audio source and is filed, with a copy of its entry, in the one-shot or the looping list.
 * Update sweeps finished one-shots out of their list, while loops stay until a stop call removes
 * them. The on/off settings are tested when a sound starts, so switching a type off also has to
 * stop what already sounds.
 */
#include "game/audio/sound_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/audio_output.h"
#include "engine/content/content_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/audio/audio_clip_info.h"
#include "game/base/persistent_manager.h"
#include "game/state/pref_keys.h"
#include "game/state/pref_manager.h"

engine::Ref<SoundManager> SoundManager::inst;

// --- Lifecycle

void SoundManager::Awake() {
  // For a duplicate this call has already destroyed the object, so nothing of the component may be
  // touched after a false result.
  if (!RegisterPersistentManager(inst, *this)) return;
  playingAudioSources.clear();
  loopingAudioSources.clear();
  engine::AudioOutput::Of(gameObject().world());  // open the device before the first sound
}

// The load runs as a routine and Start does not wait for it: entries set in the scene can be
// played meanwhile, while an id from the content system is logged as missing until its record has
// arrived.
void SoundManager::Start() { StartRoutine(LoadAllClip()); }

void SoundManager::Update() { ReapFinishedSounds(); }

// --- Settings

bool SoundManager::isSoundEffectsOn() { return PrefManager::GetBool(pref_keys::isSoundEffectsOn, true); }

void SoundManager::SetIsSoundEffectsOn(bool on) { PrefManager::SetBool(pref_keys::isSoundEffectsOn, on); }

bool SoundManager::isMusicOn() { return PrefManager::GetBool(pref_keys::isMusicOn, true); }

void SoundManager::SetIsMusicOn(bool on) { PrefManager::SetBool(pref_keys::isMusicOn, on); }

bool SoundManager::IsOn(SoundType type) {
  switch (type) {
    case SoundType::SoundEffect: return isSoundEffectsOn();
    case SoundType::Music: return isMusicOn();
  }
  // Reached by a number cast to SoundType that matches neither enumerator.
  throw std::out_of_range("SoundManager.SoundType has no value " + std::to_string(static_cast<int>(type)));
}

// The setting is stored before PlayAtStart runs, because Play asks IsOn again and would refuse the
// sounds under the old value. The early return keeps a repeated switch-on from laying a second set
// of loops over the running ones.
void SoundManager::SetSoundTypeOnOff(SoundType type, bool isOn) {
  if (IsOn(type) == isOn) return;
  if (type == SoundType::Music)
    SetIsMusicOn(isOn);
  else
    SetIsSoundEffectsOn(isOn);
  if (isOn)
    PlayAtStart(type);
  else
    Stop(type);
}

// A live loop of either type keeps the start branch from acting, so repeated calls do not double
// the music. With music off, neither branch does anything.
void SoundManager::PlayMusic(bool play) {
  const bool musicOn = isMusicOn();
  if (play) {
    if (musicOn && loopingAudioSources.empty()) PlayAtStart(SoundType::Music);
  } else if (musicOn) {
    Stop(SoundType::Music);
  }
}

void SoundManager::PlayAtStart(SoundType type) {
  // The ids are gathered first, so the walk over soundInfos is finished before Play searches the
  // same list.
  std::vector<std::string> ids;
  for (const SoundInfo& info : soundInfos)
    if (info.type == type && info.playAndLoopOnStart) ids.push_back(info.id);
  for (const std::string& id : ids) Play(id, true, 0);
}

// --- Playing

void SoundManager::Play(const std::string& id) { Play(id, false, 0); }

void SoundManager::Play(const std::string& id, bool loop, float playDelay) {
  // "Bg" never sounds twice: a new play restarts it.
  if (id == "Bg" && Is_Playing_Home_Bg("Bg", loopingAudioSources)) Stop(id);

  const SoundInfo* found = GetSoundInfo(id);
  if (!found) {
    engine::Log::Error("[SoundManager] There is no Sound Info with the given id: " + id);
    return;
  }
  // A refused sound is dropped, not postponed: switching the type on later starts its flagged
  // loops, not the plays refused here.
  if (!IsOn(found->type)) return;
  // Copied because found points into soundInfos, whose elements can move when a finished load
  // appends an entry. The live sound keeps its own copy too, and the stop calls match on the id
  // and type in it.
  const SoundInfo info = *found;

  engine::Ref<engine::AudioSource> source = CreateAudioSource(id);
  source->clip = info.audioClip;
  source->loop = loop;
  source->SetTime(0);
  source->SetVolume(info.clipVolume);
  if (playDelay > 0)
    source->PlayDelayed(playDelay);
  else
    source->Play();
  (loop ? loopingAudioSources : playingAudioSources).push_back({info, source});
}

engine::Ref<engine::AudioSource> SoundManager::CreateAudioSource(const std::string& id) {
  auto object = gameObject().world().CreateGameObject("sound_" + id, &transform());
  return object->AddComponent<engine::AudioSource>();
}

// --- Stopping

void SoundManager::Stop(const std::string& id) {
  StopAllSounds(id, playingAudioSources);
  StopAllSounds(id, loopingAudioSources);
}

void SoundManager::Stop(SoundType type) {
  StopAllSounds(type, playingAudioSources);
  StopAllSounds(type, loopingAudioSources);
}

// Matches are ended and the rest move to a new list in their old order, which then replaces the
// old one: stopping A in A, B, A leaves B. Nothing is erased from the list while it is being
// walked.
void SoundManager::StopAllSounds(const std::string& id, std::vector<PlayingSound>& list) {
  std::vector<PlayingSound> kept;
  for (PlayingSound& sound : list) {
    if (sound.soundInfo.id == id)
      EndSound(sound);
    else
      kept.push_back(std::move(sound));
  }
  list = std::move(kept);
}

void SoundManager::StopAllSounds(SoundType type, std::vector<PlayingSound>& list) {
  std::vector<PlayingSound> kept;
  for (PlayingSound& sound : list) {
    if (sound.soundInfo.type == type)
      EndSound(sound);
    else
      kept.push_back(std::move(sound));
  }
  list = std::move(kept);
}

// Ends the sound but leaves its list entry alone; the callers drop the entry by not moving it to
// their kept list.
void SoundManager::EndSound(PlayingSound& sound) {
  // A sound whose object someone else destroyed is only dropped.
  if (engine::AudioSource* source = sound.audioSource.Get()) {
    source->Stop();
    gameObject().world().Destroy(source->gameObject());
  }
}

void SoundManager::ReapFinishedSounds() {
  // A source whose object is gone counts as finished, so its entry is swept out as well.
  const auto still_playing = [](const PlayingSound& s) { return s.audioSource && s.audioSource->isPlaying(); };
  // This runs each frame, so the usual case of nothing finished returns before a new list is
  // built. An empty list leaves here too, since all_of is true for no elements.
  if (std::all_of(playingAudioSources.begin(), playingAudioSources.end(), still_playing)) return;
  std::vector<PlayingSound> kept;
  for (PlayingSound& sound : playingAudioSources) {
    if (still_playing(sound))
      kept.push_back(std::move(sound));
    else
      EndSound(sound);
  }
  playingAudioSources = std::move(kept);
}

// --- Questions

const SoundManager::SoundInfo* SoundManager::GetSoundInfo(const std::string& id) const {
  // The first match wins: with a duplicate id, an entry set in the scene hides one that the load
  // appends later. The returned pointer holds only until soundInfos next changes.
  auto it = std::find_if(soundInfos.begin(), soundInfos.end(), [&](const SoundInfo& info) { return info.id == id; });
  return it == soundInfos.end() ? nullptr : &*it;
}

std::shared_ptr<engine::AudioClip> SoundManager::Get_Clip(const std::string& id) const {
  const SoundInfo* info = GetSoundInfo(id);
  return info ? info->audioClip : nullptr;
}

bool SoundManager::Get_Is_Playing_Sound(const std::string& id) const {
  const auto clip = Get_Clip(id);
  if (!clip) return false;  // no entry, or an entry without a clip
  // Compares clips, not ids, so two entries that share a clip answer for each other.
  auto holds = [&](const PlayingSound& sound) { return sound.audioSource && sound.audioSource->clip == clip; };
  return std::any_of(playingAudioSources.begin(), playingAudioSources.end(), holds) ||
         std::any_of(loopingAudioSources.begin(), loopingAudioSources.end(), holds);
}

bool SoundManager::Is_Playing_Music(const std::string& soundName) const {
  return Is_Playing_Home_Bg(soundName, loopingAudioSources);
}

bool SoundManager::Is_Playing_Home_Bg(const std::string& id, const std::vector<PlayingSound>& list) {
  auto it = std::find_if(list.begin(), list.end(), [&](const PlayingSound& sound) { return sound.soundInfo.id == id; });
  return it != list.end() && it->audioSource && it->audioSource->isPlaying();
}

// --- The catalogue load

engine::Routine SoundManager::LoadAllClip() {
  auto& catalogue = engine::ContentCatalogue::Of(gameObject().world());
  const engine::ContentHandle lookup = catalogue.LoadResourceLocationsAsync(kAudioInfoLabel);
  // Awaited values are named locals: GCC 12 destroys some temporaries of a co_await twice.
  const std::shared_ptr<engine::AsyncOperation> lookedUp = lookup.Operation();
  co_await lookedUp;
  std::vector<engine::ResourceLocation> locations;
  if (lookup.Status() == engine::ContentStatus::Succeeded)
    locations = lookup.Locations();
  else
    engine::Log::Error("[SoundManager] The sound catalogue could not be looked up: " + lookup.error());
  // The locations are in a local list by now, so the lookup can be released before the records
  // load. After a failed lookup that list is empty and the routine goes on with the scene's
  // entries.
  catalogue.Release(lookup);

  std::vector<engine::ContentHandle> pending;
  // The callbacks test this reference, so a load that completes after the manager was destroyed
  // adds nothing.
  const engine::Ref<SoundManager> self = SelfAs<SoundManager>();
  for (const engine::ResourceLocation& location : locations) {
    engine::ContentHandle load = catalogue.LoadAssetAsync(location);
    load.OnCompleted([self](const engine::ContentHandle& done) {
      if (self) self->AddLoadedInfo(done);
    });
    pending.push_back(std::move(load));
  }
  // Failed loads end the wait as well, and an invalid handle counts as finished so that it cannot
  // hold the wait open. Capturing pending by reference works because it lives in the routine's
  // frame across the suspension.
  const engine::WaitUntil allFinished{[&pending] {
    return std::all_of(pending.begin(), pending.end(),
                       [](const engine::ContentHandle& load) { return load.IsDone() || !load.IsValid(); });
  }};
  co_await allFinished;
  // A failed record adds no entry and holds nothing; the others go on.
  for (const engine::ContentHandle& load : pending) {
    if (load.Status() == engine::ContentStatus::Succeeded)
      clipLoads.push_back(load);
    else if (load.IsValid())
      catalogue.Release(load);
  }

  // Flagged loops of both types start here, each still subject to its setting in Play. If one of
  // them is running, the PlayMusic call at the end finds the looping list filled and adds nothing.
  std::vector<std::string> loopAtStart;
  for (const SoundInfo& info : soundInfos)
    if (info.playAndLoopOnStart) loopAtStart.push_back(info.id);
  for (const std::string& id : loopAtStart) Play(id, true, 0);

  co_await engine::WaitForEndOfFrame{};
  PlayMusic(true);
}

// Called as each load completes, so entries are appended in the order of completion, which can
// differ from the order of the locations.
void SoundManager::AddLoadedInfo(const engine::ContentHandle& load) {
  if (load.Status() != engine::ContentStatus::Succeeded) {
    engine::Log::Error("[SoundManager] The sound record " + load.key() + " could not be loaded (" + load.error() +
                       "); the other sounds go on without it");
    return;
  }
  auto record = load.ResultAs<AudioClipInfo>();
  if (!record) {
    engine::Log::Error("[SoundManager] The asset " + load.key() + " under the label " + kAudioInfoLabel +
                       " is not a sound record; skipped");
    return;
  }
  soundInfos.push_back({record->id, record->audioClip, record->type, record->playAndLoopOnStart, record->clipVolume});
}
