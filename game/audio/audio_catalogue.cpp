/*
 * Turns the sound catalogue's JSON into content-catalogue entries. ReadAudioInfoRecords parses the
 * list and keeps the records in which Fault finds nothing wrong; RegisterAudioInfoRecords gives
 * each record it receives a loader that builds an AudioClipInfo. The clips are fetched inside
 * those loaders, not while registering, so an unreadable clip file shows up when its entry is
 * loaded. RegisterAudioCatalogue runs the two steps in that order.
 */
#include "game/audio/audio_catalogue.h"

#include <cmath>

#include "engine/audio/audio_clip_cache.h"
#include "engine/content/content_catalogue.h"
#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "game/audio/audio_clip_info.h"

namespace {

// Why the record cannot be used; empty when it can.
std::string Fault(const AudioInfoRecord& record) {
  if (record.id.empty()) return "it has no id";
  if (record.clip.empty()) return "it names no clip file";
  // The type is a number in the file, which need not match an enumerator.
  if (record.type != SoundManager::SoundType::SoundEffect && record.type != SoundManager::SoundType::Music)
    return "its type " + std::to_string(static_cast<int>(record.type)) + " is neither 0 (effect) nor 1 (music)";
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(record.clipVolume >= 0 && record.clipVolume <= 1)) return "its volume is not within 0..1";
  return {};
}

}  // namespace

std::string AudioInfoKey(const std::string& id) { return "AudioInfo/" + id; }

std::vector<AudioInfoRecord> ReadAudioInfoRecords(const engine::ResourceFolder& folder) {
  const auto text = folder.LoadText(kAudioInfoPath);
  if (!text) {
    engine::Log::Error(std::string("[AudioCatalogue] No sound catalogue at ") + kAudioInfoPath + "; no sound can play");
    return {};
  }
  std::string error;
  // A parse failure costs the whole list, whereas a faulty record found below costs just itself.
  auto records = engine::json::ParseRecord<std::vector<AudioInfoRecord>>(*text, engine::json::MatchCase::Exact, &error);
  if (!records) {
    engine::Log::Error(std::string("[AudioCatalogue] The sound catalogue ") + kAudioInfoPath +
                       " could not be read: " + error);
    return {};
  }
  std::vector<AudioInfoRecord> usable;
  for (std::size_t i = 0; i < records->size(); ++i) {
    const AudioInfoRecord& record = (*records)[i];
    // The index counts left-out records too, so the logged number is the position in the file's
    // list, from 0.
    if (const std::string fault = Fault(record); !fault.empty()) {
      engine::Log::Error("[AudioCatalogue] Record " + std::to_string(i) + " (\"" + record.id + "\") of " +
                         kAudioInfoPath + " left out: " + fault);
      continue;
    }
    usable.push_back(record);
  }
  return usable;
}

void RegisterAudioInfoRecords(engine::ContentCatalogue& catalogue, const engine::ResourceFolder& folder,
                              const std::vector<AudioInfoRecord>& records) {
  // Records naming one file share its clip, decoded once.
  const auto clips = std::make_shared<engine::AudioClipCache>(folder);
  for (const AudioInfoRecord& record : records) {
    // The loader holds its own copy of the record and a share of the cache, so both outlast this
    // function.
    catalogue.Register(AudioInfoKey(record.id), {kAudioInfoLabel},
                       [clips, record]() -> std::shared_ptr<engine::Asset> {
                         auto clip = clips->Load(record.clip);
                         if (!clip) return nullptr;  // the load fails; the clip's error is logged
                         auto info = std::make_shared<AudioClipInfo>();
                         info->SetAssetName(record.id);
                         info->id = record.id;
                         info->audioClip = std::move(clip);
                         info->type = record.type;
                         info->playAndLoopOnStart = record.playAndLoopOnStart;
                         info->clipVolume = record.clipVolume;
                         return info;
                       });
  }
}

void RegisterAudioCatalogue(engine::World& world) {
  auto& folder = engine::ResourceFolder::Of(world);
  // A missing or malformed file gives an empty list here, so nothing is registered.
  RegisterAudioInfoRecords(engine::ContentCatalogue::Of(world), folder, ReadAudioInfoRecords(folder));
}
