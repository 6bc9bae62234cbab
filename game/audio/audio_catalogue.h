#pragma once
// The sound catalogue as data: "Audio/AudioInfo" of the resource folder is a JSON list of
// records, one per sound id; each becomes a content-catalogue entry under the label
// "AudioInfo" whose loader builds the AudioClipInfo and loads its clip. A clip that is
// missing or cannot be read fails that entry's load.
#include <string>
#include <vector>

#include "engine/json/json_record.h"
#include "game/audio/sound_manager.h"

namespace engine {
class ContentCatalogue;
class ResourceFolder;
class World;
}  // namespace engine

// One record of Audio/AudioInfo.json.
struct AudioInfoRecord {
  std::string id;                   // the sound id, e.g. "CarHit 0"
  std::string clip;                 // WAV file, a resource path, e.g. "Audio/CarHit_0.wav"
  SoundManager::SoundType type = SoundManager::SoundType::SoundEffect;  // 0 effect, 1 music
  bool playAndLoopOnStart = false;
  float clipVolume = 1;             // 0..1
};
RINGROAD_JSON_RECORD(AudioInfoRecord, id, clip, type, playAndLoopOnStart, clipVolume);

inline constexpr const char* kAudioInfoPath = "Audio/AudioInfo";

// The content key of a record: "AudioInfo/" followed by its id.
std::string AudioInfoKey(const std::string& id);

// The records of the file; empty, with an error logged, when it is missing or malformed.
// A record with no id, no clip, an unknown type or a volume outside 0..1 is logged and left out.
std::vector<AudioInfoRecord> ReadAudioInfoRecords(const engine::ResourceFolder& folder);

// One entry per record under the label "AudioInfo"; the loaders read the clips from folder,
// which must outlive the catalogue (both are world services in the game). Records that name
// the same file share one clip, decoded once.
void RegisterAudioInfoRecords(engine::ContentCatalogue& catalogue, const engine::ResourceFolder& folder,
                              const std::vector<AudioInfoRecord>& records);

// Both steps on the world's resource folder and content catalogue; the Loading scene calls it.
void RegisterAudioCatalogue(engine::World& world);
