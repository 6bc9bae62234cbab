/*
 * Looks up pictures by name and remembers the outcome, including failures, so a name is loaded
 * from the folder at most once. Find checks the stored entries first, then loads the texture and
 * asks ManifestBorder for its slices; Get wraps the result as a Sprite. The manifest is parsed
 * once, at the first successful load. Changing folder later therefore affects neither stored names
 * nor borders already read.
 */
#include "engine/ui/sprite_library.h"

#include <algorithm>
#include <limits>

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/json/json_record.h"
#include "engine/render/texture_loader.h"

namespace engine {

SpriteLibrary& SpriteLibrary::Of(World& world) { return world.EnsureService<SpriteLibrary>(world); }

// Also overrides a name recorded as missing. A null texture still makes an entry, of size zero, so
// Find then returns an entry whose texture is null.
void SpriteLibrary::Register(std::string name, std::shared_ptr<const Texture> texture, SpriteBorder border) {
  SpriteEntry entry;
  if (texture) entry.size = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
  entry.texture = std::move(texture);
  entry.border = border;
  entries_[std::move(name)] = std::move(entry);
}

std::optional<SpriteBorder> SpriteLibrary::ManifestBorder(std::string_view name) {
  if (!manifest_) {
    // Filled before reading, so an absent or broken manifest leaves an empty map and is not tried
    // again.
    manifest_.emplace();
    const std::string path = folder + "/Sprites";
    if (const auto text = ResourceFolder::Of(world_).LoadText(path)) {
      std::string error;
      const json::Json sheet = json::ParseText(*text, &error).value_or(json::Json());
      if (!sheet.is_object())
        Log::Error("Sprite manifest " + path + " is not a JSON object" + (error.empty() ? "" : ": " + error));
      for (auto it = sheet.begin(); sheet.is_object() && it != sheet.end(); ++it) {
        const auto border = it.value().is_object() ? it.value().find("border") : it.value().end();
        // Having no border is normal and passes silently; only a malformed one is logged, and the
        // other sprites are still read.
        if (border == it.value().end()) continue;
        // The upper limit keeps the conversion to float in range.
        if (!border->is_array() || border->size() != 4 || !std::all_of(border->begin(), border->end(), [](const auto& v) {
              return v.is_number() && v.template get<double>() >= 0 &&
                     v.template get<double>() <= std::numeric_limits<float>::max();
            })) {
          Log::Error("Sprite manifest " + path + ": the border of " + it.key() + " is not four sizes");
          continue;
        }
        (*manifest_)[it.key()] = {(*border)[0].get<float>(), (*border)[1].get<float>(), (*border)[2].get<float>(),
                                  (*border)[3].get<float>()};
      }
    }
  }
  if (auto it = manifest_->find(name); it != manifest_->end()) return it->second;
  return std::nullopt;
}

const SpriteEntry* SpriteLibrary::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  // An entry without a value is a known miss and returns null without another load or warning.
  if (auto it = entries_.find(name); it != entries_.end()) return it->second ? &*it->second : nullptr;
  std::optional<SpriteEntry> entry;
  ++reads_;
  // LoadTexture logs a missing or undecodable picture itself.
  if (auto loaded = LoadTexture(ResourceFolder::Of(world_), folder + "/" + std::string(name))) {
    // Clamped, so the edges of a stretched or sliced picture do not pick up the far side.
    auto texture = std::make_shared<Texture>(*loaded);
    texture->wrap = Texture::Wrap::Clamp;
    entry.emplace();
    entry->size = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
    entry->texture = std::move(texture);
    entry->border = ManifestBorder(name).value_or(SpriteBorder{});
  } else {
    Log::Warning("Sprite " + std::string(name) + " has no picture: drawn as a plain colour");
  }
  // Stored even when empty, which is what records the miss. The returned pointer refers to the
  // map's own element, which stays in place as other names are added; registering the same name
  // changes what it shows.
  auto& slot = entries_[std::string(name)] = std::move(entry);
  return slot ? &*slot : nullptr;
}

// May load the picture. A missing one keeps its name, so the Sprite is not empty() although its
// size is zero.
Sprite SpriteLibrary::Get(std::string_view name) {
  const SpriteEntry* entry = Find(name);
  return {std::string(name), entry ? entry->size : Vector2{}};
}

}  // namespace engine
