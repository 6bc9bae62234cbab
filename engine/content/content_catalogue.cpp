/*
 * Forwards the catalogue's calls to a CatalogueCore, the one member ContentCatalogue has, so
 * entries, loads and reference counts are kept there. The code here adds the lookup by world and
 * turns a ready asset into a loader.
 */
#include "engine/content/content_catalogue.h"

#include "engine/content/detail/content_detail.h"
#include "engine/core/world.h"

namespace engine {

ContentCatalogue::ContentCatalogue(World& world) : core_(std::make_shared<content_detail::CatalogueCore>(world)) {
  // Called once make_shared has returned, when a shared pointer already owns the core; inside the
  // core's own constructor that would not yet be so.
  core_->Attach();
}

ContentCatalogue::~ContentCatalogue() = default;

ContentCatalogue& ContentCatalogue::Of(World& world) { return world.EnsureService<ContentCatalogue>(world); }

// Asks for the current world on each call, so a reference kept from an earlier call still belongs
// to the world that was current then.
ContentCatalogue& ContentCatalogue::Current() { return Of(World::Current()); }

void ContentCatalogue::Register(std::string key, std::vector<std::string> labels, Loader loader) {
  core_->Register(std::move(key), std::move(labels), std::move(loader));
}

void ContentCatalogue::Register(std::string key, std::vector<std::string> labels, std::shared_ptr<Asset> asset) {
  // The loader holds its own reference to the asset, so the object lives as long as the loader
  // does, even with no handle left, and each run hands out the same object. A null asset acts as a
  // failed load.
  core_->Register(std::move(key), std::move(labels), [asset = std::move(asset)] { return asset; });
}

bool ContentCatalogue::RuntimeKeyIsValid(std::string_view key) const { return core_->HasKey(key); }

ContentHandle ContentCatalogue::LoadAssetAsync(std::string_view key) { return core_->Load(key); }

ContentHandle ContentCatalogue::LoadAssetAsync(const ResourceLocation& location) {
  // Only the location's key is used, so this behaves as the overload that takes a key.
  return core_->Load(location.key);
}

ContentHandle ContentCatalogue::LoadResourceLocationsAsync(std::string_view label) { return core_->Lookup(label); }

ContentHandle ContentCatalogue::InstantiateAsync(std::string_view key, Transform* parent) {
  return core_->Instantiate(key, parent);
}

void ContentCatalogue::Release(const ContentHandle& handle) { core_->Release(handle); }

bool ContentCatalogue::ReleaseInstance(GameObject& instance) { return core_->ReleaseInstance(instance); }

int ContentCatalogue::ReferenceCount(std::string_view key) const { return core_->ReferenceCount(key); }

bool ContentCatalogue::IsLoaded(std::string_view key) const { return core_->IsLoaded(key); }

void ContentCatalogue::SetCompletionDelayFrames(int frames) { core_->SetDelay(frames); }

void ContentCatalogue::SetCompletionDelayFrames(std::string_view key, int frames) { core_->SetDelay(key, frames); }

}  // namespace engine
