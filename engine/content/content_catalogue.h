#pragma once
// The content catalogue: assets registered by code under a key and labels, loaded
// asynchronously, shared and reference counted, and templates instantiated from them.
//
//   auto& catalogue = ContentCatalogue::Current();
//   catalogue.Register("Car_X3", {"Cars"}, [] { return MakeCarTemplate(); });
//   ContentHandle load = catalogue.LoadAssetAsync("Car_X3");
//   load.OnCompleted([](const ContentHandle& h) { ... h.ResultAs<Template>() ... });
//   ...
//   catalogue.Release(load);
//
// Every completion arrives on the main thread in step 2 of a later frame (the next one by
// default), also for an asset already loaded; a load that fails logs one error line.
// Loads of one key share one load: the loader runs once, and the asset stays held while
// any handle or instance of the key is unreleased. A failed load is not kept: the next
// request of the key loads again. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_handle.h"
#include "engine/core/template.h"

namespace engine {

class GameObject;
class Transform;
class World;

namespace content_detail {
class CatalogueCore;
}

class ContentCatalogue {
 public:
  // Builds the asset; null means the load failed. Runs on the main thread.
  using Loader = std::function<std::shared_ptr<Asset>()>;

  // Must not outlive the world; the world service form (Of, Current) never does.
  explicit ContentCatalogue(World& world);
  ~ContentCatalogue();
  ContentCatalogue(const ContentCatalogue&) = delete;
  ContentCatalogue& operator=(const ContentCatalogue&) = delete;

  // The world's catalogue (a world service, made on first use).
  static ContentCatalogue& Of(World& world);
  static ContentCatalogue& Current();  // of World::Current()

  // --- Entries
  // Registering a key again replaces its labels and loader and keeps its place.
  void Register(std::string key, std::vector<std::string> labels, Loader loader);
  // An entry whose loader hands out this asset.
  void Register(std::string key, std::vector<std::string> labels, std::shared_ptr<Asset> asset);
  // Whether an entry has this key.
  bool RuntimeKeyIsValid(std::string_view key) const;

  // --- Operations (each handle holds one reference until released)
  ContentHandle LoadAssetAsync(std::string_view key);
  ContentHandle LoadAssetAsync(const ResourceLocation& location);
  // Succeeds with the entries carrying the label (none is not a failure); holds no asset.
  ContentHandle LoadResourceLocationsAsync(std::string_view label);
  // Loads a template and builds it under the parent (the active scene's root when null),
  // at the template's own local position, rotation and scale. Fails when the asset is no
  // template or the parent is destroyed before the load completes.
  ContentHandle InstantiateAsync(std::string_view key, Transform* parent = nullptr);

  // Gives the handle's reference back; the asset is dropped with the key's last reference.
  // An instantiation's handle releases its instance. An invalid or released handle logs a
  // warning and changes nothing.
  void Release(const ContentHandle& handle);
  // Destroys (at the end of the frame) an object made by InstantiateAsync and gives its
  // reference back. Another object logs a warning and is left alone; returns false then.
  // An instance destroyed any other way gives its reference back at the start of the next frame.
  bool ReleaseInstance(GameObject& instance);

  // --- Inspection and test hooks
  // References held on the key's current load (0 when nothing is loaded or loading).
  int ReferenceCount(std::string_view key) const;
  // Whether the key's asset is loaded and held.
  bool IsLoaded(std::string_view key) const;
  // Every completion arrives this many frames later than it would (0 by default).
  void SetCompletionDelayFrames(int frames);
  // The same for one key's loads and instantiations, in place of the global delay.
  void SetCompletionDelayFrames(std::string_view key, int frames);

 private:
  std::shared_ptr<content_detail::CatalogueCore> core_;
};

}  // namespace engine
