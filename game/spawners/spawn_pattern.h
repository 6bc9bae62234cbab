#pragma once
// The loading pattern every spawner follows, over its request record:
//   - a template is loaded once per content reference and stays loaded while objects made
//     from it live or are still being made;
//   - requests that arrive while its load is in flight wait in a first-in-first-out queue;
//   - each object is instantiated under a parent, set up for its request and given a
//     NotifyOnDestroy whose event tells the pattern when the object is gone;
//   - the pattern then releases that instance and, with the last object of the reference
//     (none recorded, none in the making), the template's load.
// A load that fails is logged and its requests dropped; the next request loads again. An
// instantiation that yields no object is logged and dropped.
//
// The spawner component owns the pattern; every notifier's subscription holds it too, so a
// notifier that reports after its spawner is gone still updates the maps and releases.
// Main thread only.
#include <algorithm>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/content_catalogue.h"
#include "engine/core/callback_guard.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/spawners/content_reference.h"
#include "game/spawners/notify_on_destroy.h"

namespace spawn_detail {
// Log lines of the pattern; owner is the spawner's name, e.g. "CarSpawner".
void LogLoadFailed(const std::string& owner, const ContentReference& reference, const std::string& error,
                   std::size_t dropped);
void LogInstantiateFailed(const std::string& owner, const ContentReference& reference);
void LogParentGone(const std::string& owner, const ContentReference& reference);
}  // namespace spawn_detail

template <class Request>
class SpawnPattern : public std::enable_shared_from_this<SpawnPattern<Request>> {
 public:
  struct Hooks {
    // Where an instantiation goes, read as it starts: a transform, nullptr for the active
    // scene's root, or nullopt when the request's parent is gone (the request is dropped).
    std::function<std::optional<engine::Transform*>(const Request&)> parent;
    // The member's set-up of a new object.
    std::function<void(engine::GameObject&, const Request&)> setUp;
    // The car spawner's order: the set-up runs once the notifier is in place.
    bool setUpAfterNotifier = false;
  };

  // host: the spawner component; once it is gone, objects that arrive are released unused.
  SpawnPattern(engine::World& world, std::string owner, engine::Ref<engine::Component> host, Hooks hooks)
      : world_(world), owner_(std::move(owner)), host_(std::move(host)), hooks_(std::move(hooks)) {}
  SpawnPattern(const SpawnPattern&) = delete;
  SpawnPattern& operator=(const SpawnPattern&) = delete;

  void SpawnObject(const ContentRef& reference, Request request);
  // The spawner is being destroyed: loads in flight are released and their requests dropped,
  // and so are finished loads that no object uses. Loads of live objects stay until the
  // objects report.
  void HostDestroyed();

  // True when every held load has finished (with or without success) and every
  // instantiation started from them has delivered its object and its set-up.
  bool CheckAllLoaded() const;

  // --- Inspection
  // Live objects recorded for the reference, in the order their instantiations completed.
  std::vector<engine::Ref<engine::GameObject>> SpawnedObjects(const ContentRef& reference) const;
  bool HoldsLoad(const ContentRef& reference) const { return _asyncOperationHandles.contains(reference); }
  std::size_t QueuedCount(const ContentRef& reference) const;
  int PendingInstantiations(const ContentRef& reference) const;

 private:
  void LoadAndSpawn(const ContentRef& reference, Request request);
  void EnqueueSpawnForAfterInitialization(const ContentRef& reference, Request request);
  void SpawnObjectFromLoadedReference(const ContentRef& reference, Request request);
  void OnLoaded(const ContentRef& reference, const engine::ContentHandle& handle, Request first);
  void OnInstantiated(const ContentRef& reference, const engine::ContentHandle& handle, const Request& request);
  void RunSetUp(engine::GameObject& object, const Request& request, const ContentRef& reference);
  void Remove(const ContentRef& reference, NotifyOnDestroy& notifier);
  void Forget(const ContentRef& reference, const engine::Ref<engine::GameObject>& object);
  // Releases the reference's finished load when no object of it is recorded or in the making.
  void ReleaseLoadIfUnused(const ContentRef& reference);
  bool HostAlive() const { return static_cast<bool>(host_); }
  engine::ContentCatalogue& Catalogue() { return engine::ContentCatalogue::Of(world_); }

  engine::World& world_;  // outlives every object and component of its scenes
  std::string owner_;
  engine::Ref<engine::Component> host_;
  Hooks hooks_;

  // Keys by identity (the pointer): two references to one template are two keys.
  std::map<ContentRef, std::vector<engine::Ref<engine::GameObject>>> _spawnedObjects;
  std::map<ContentRef, std::deque<Request>> _queuedSpawnRequests;
  std::map<ContentRef, engine::ContentHandle> _asyncOperationHandles;
  std::map<ContentRef, int> _pendingInstantiations;
};

// --- Template definitions

template <class Request>
void SpawnPattern<Request>::HostDestroyed() {
  for (auto& [reference, queue] : _queuedSpawnRequests) queue.clear();
  std::vector<ContentRef> finished;
  for (auto it = _asyncOperationHandles.begin(); it != _asyncOperationHandles.end();) {
    if (it->second.IsDone()) {
      finished.push_back(it->first);
      ++it;
      continue;
    }
    engine::ContentHandle in_flight = it->second;
    it = _asyncOperationHandles.erase(it);
    if (in_flight.IsValid()) Catalogue().Release(in_flight);
  }
  for (const ContentRef& reference : finished) ReleaseLoadIfUnused(reference);
}

template <class Request>
void SpawnPattern<Request>::SpawnObject(const ContentRef& reference, Request request) {
  auto held = _asyncOperationHandles.find(reference);
  if (held == _asyncOperationHandles.end()) {
    LoadAndSpawn(reference, std::move(request));
  } else if (held->second.IsDone()) {
    SpawnObjectFromLoadedReference(reference, std::move(request));
    ReleaseLoadIfUnused(reference);  // the request may have been dropped
  } else {
    EnqueueSpawnForAfterInitialization(reference, std::move(request));
  }
}

template <class Request>
void SpawnPattern<Request>::LoadAndSpawn(const ContentRef& reference, Request request) {
  engine::ContentHandle handle = Catalogue().LoadAssetAsync(reference->RuntimeKey());
  _asyncOperationHandles[reference] = handle;
  std::weak_ptr<SpawnPattern> weak = this->weak_from_this();
  handle.OnCompleted([weak, reference, request = std::move(request)](const engine::ContentHandle& done) mutable {
    if (auto self = weak.lock()) self->OnLoaded(reference, done, std::move(request));
  });
}

template <class Request>
void SpawnPattern<Request>::EnqueueSpawnForAfterInitialization(const ContentRef& reference, Request request) {
  _queuedSpawnRequests[reference].push_back(std::move(request));
}

template <class Request>
void SpawnPattern<Request>::OnLoaded(const ContentRef& reference, const engine::ContentHandle& handle, Request first) {
  auto held = _asyncOperationHandles.find(reference);
  if (held == _asyncOperationHandles.end() || !(held->second == handle)) return;
  std::deque<Request> waiting;
  if (auto queue = _queuedSpawnRequests.find(reference); queue != _queuedSpawnRequests.end())
    waiting.swap(queue->second);  // the queue stays in the map, empty

  if (handle.Status() != engine::ContentStatus::Succeeded || !HostAlive()) {
    if (handle.Status() != engine::ContentStatus::Succeeded)
      spawn_detail::LogLoadFailed(owner_, *reference, handle.error(), waiting.size() + 1);
    // Forgotten, so that the next request loads again.
    engine::ContentHandle failed = held->second;
    _asyncOperationHandles.erase(held);
    if (failed.IsValid()) Catalogue().Release(failed);
    return;
  }
  SpawnObjectFromLoadedReference(reference, std::move(first));
  for (auto& request : waiting) SpawnObjectFromLoadedReference(reference, std::move(request));
  ReleaseLoadIfUnused(reference);  // every request may have been dropped
}

template <class Request>
void SpawnPattern<Request>::SpawnObjectFromLoadedReference(const ContentRef& reference, Request request) {
  if (!HostAlive()) return;
  std::optional<engine::Transform*> parent = hooks_.parent ? hooks_.parent(request) : nullptr;
  if (!parent) {
    spawn_detail::LogParentGone(owner_, *reference);
    return;
  }
  ++_pendingInstantiations[reference];
  engine::ContentHandle instance = Catalogue().InstantiateAsync(reference->RuntimeKey(), *parent);
  instance.OnCompleted([self = this->shared_from_this(), reference, request = std::move(request)](
                           const engine::ContentHandle& done) { self->OnInstantiated(reference, done, request); });
}

template <class Request>
void SpawnPattern<Request>::OnInstantiated(const ContentRef& reference, const engine::ContentHandle& handle,
                                           const Request& request) {
  if (int& pending = _pendingInstantiations[reference]; pending > 0) --pending;
  engine::Ref<engine::GameObject> object = handle.Instance();
  if (handle.Status() != engine::ContentStatus::Succeeded || !object) {
    spawn_detail::LogInstantiateFailed(owner_, *reference);
    ReleaseLoadIfUnused(reference);
    return;
  }
  if (!HostAlive()) {  // nobody left to set it up or to own it
    Catalogue().ReleaseInstance(*object);
    ReleaseLoadIfUnused(reference);
    return;
  }
  _spawnedObjects[reference].push_back(object);
  if (!hooks_.setUpAfterNotifier) RunSetUp(*object, request, reference);
  if (!object) {  // the set-up destroyed it at once
    Forget(reference, object);
    return;
  }
  engine::Ref<NotifyOnDestroy> notifier = object->AddComponent<NotifyOnDestroy>();
  // The reference is bound here rather than read from the notifier, so that an object
  // destroyed before its ContentReference is set is still forgotten.
  notifier->AddDestroyedHandler([self = this->shared_from_this(), reference](const ContentRef&, NotifyOnDestroy& n) {
    self->Remove(reference, n);
  });
  if (hooks_.setUpAfterNotifier) RunSetUp(*object, request, reference);
  if (notifier) notifier->SetContentReference(reference);
}

template <class Request>
void SpawnPattern<Request>::RunSetUp(engine::GameObject& object, const Request& request, const ContentRef& reference) {
  if (!hooks_.setUp) return;
  engine::GuardedCall(owner_ + " set-up of " + reference->ToString(), [&] { hooks_.setUp(object, request); });
}

template <class Request>
void SpawnPattern<Request>::Remove(const ContentRef& reference, NotifyOnDestroy& notifier) {
  Catalogue().ReleaseInstance(notifier.gameObject());
  if (!_spawnedObjects.contains(reference)) return;
  Forget(reference, notifier.gameObject().SelfRef());
}

template <class Request>
void SpawnPattern<Request>::Forget(const ContentRef& reference, const engine::Ref<engine::GameObject>& object) {
  auto list = _spawnedObjects.find(reference);
  if (list == _spawnedObjects.end()) return;
  std::erase_if(list->second, [&](const engine::Ref<engine::GameObject>& o) { return o == object; });
  ReleaseLoadIfUnused(reference);  // the empty list stays in the map
}

template <class Request>
void SpawnPattern<Request>::ReleaseLoadIfUnused(const ContentRef& reference) {
  if (auto list = _spawnedObjects.find(reference); list != _spawnedObjects.end()) {
    // An object destroyed before it ever woke (made under a switched-off parent) never
    // reports: it counts as gone.
    std::erase_if(list->second, [](const engine::Ref<engine::GameObject>& o) { return !o; });
    if (!list->second.empty()) return;
  }
  if (auto pending = _pendingInstantiations.find(reference);
      pending != _pendingInstantiations.end() && pending->second > 0)
    return;
  auto held = _asyncOperationHandles.find(reference);
  if (held == _asyncOperationHandles.end() || !held->second.IsDone()) return;
  engine::ContentHandle handle = held->second;
  _asyncOperationHandles.erase(held);
  if (handle.IsValid()) Catalogue().Release(handle);
}

template <class Request>
bool SpawnPattern<Request>::CheckAllLoaded() const {
  for (const auto& [reference, handle] : _asyncOperationHandles)
    if (!handle.IsDone()) return false;
  for (const auto& [reference, pending] : _pendingInstantiations)
    if (pending > 0) return false;
  return true;
}

template <class Request>
std::vector<engine::Ref<engine::GameObject>> SpawnPattern<Request>::SpawnedObjects(const ContentRef& reference) const {
  std::vector<engine::Ref<engine::GameObject>> live;
  if (auto list = _spawnedObjects.find(reference); list != _spawnedObjects.end())
    std::copy_if(list->second.begin(), list->second.end(), std::back_inserter(live),
                 [](const engine::Ref<engine::GameObject>& o) { return static_cast<bool>(o); });
  return live;
}

template <class Request>
std::size_t SpawnPattern<Request>::QueuedCount(const ContentRef& reference) const {
  auto queue = _queuedSpawnRequests.find(reference);
  return queue == _queuedSpawnRequests.end() ? 0 : queue->second.size();
}

template <class Request>
int SpawnPattern<Request>::PendingInstantiations(const ContentRef& reference) const {
  auto pending = _pendingInstantiations.find(reference);
  return pending == _pendingInstantiations.end() ? 0 : pending->second;
}
