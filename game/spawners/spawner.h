#pragma once
// Base of the six spawners: a single-instance scene component over its own type that runs
// the loading pattern (spawn_pattern.h) for its request record. A member says where its
// objects go (ParentFor) and how each is set up (SetUp); it has no per-frame behaviour.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/spawners/content_reference.h"
#include "game/spawners/spawn_pattern.h"
#include "game/base/singleton_component.h"

// The parent a request names: nullptr when it names none (the scene's root), nullopt when it
// named one that is gone since.
inline std::optional<engine::Transform*> GivenParent(const engine::Ref<engine::Transform>& parent) {
  if (parent == engine::Ref<engine::Transform>()) return nullptr;
  if (engine::Transform* alive = parent.Get()) return alive;
  return std::nullopt;
}

template <class Self, class Request>
class Spawner : public SingletonComponent<Self> {
 public:
  // True when every template this spawner was asked for has finished loading (with or
  // without success) and every object requested from it exists and is set up. True when
  // nothing was asked for. Callers ask once per frame.
  bool CheckAllLoaded() const { return !pattern_ || pattern_->CheckAllLoaded(); }

  // The loading state, for tests and tools.
  const SpawnPattern<Request>* pattern() const { return pattern_.get(); }

 protected:
  // Where the object of a request is instantiated, read as the instantiation starts.
  virtual std::optional<engine::Transform*> ParentFor(const Request& request) const = 0;
  // The member's set-up of a new object.
  virtual void SetUp(engine::GameObject& object, const Request& request) = 0;
  // The car spawner sets up after the notifier is in place, the others before.
  virtual bool SetUpAfterNotifier() const { return false; }

  // A list entry left empty spawns nothing.
  void SpawnObject(const ContentRef& reference, Request request) {
    if (reference) Pattern().SpawnObject(reference, std::move(request));
  }

  // Logs "Invalid Key " and the key when the reference names no entry of the catalogue.
  bool KeyIsValid(const ContentRef& reference) {
    if (reference && reference->RuntimeKeyIsValid(this->gameObject().world())) return true;
    engine::Log::Error("Invalid Key " + (reference ? reference->ToString() : std::string()));
    return false;
  }

  void OnDestroy() override {
    if (pattern_) pattern_->HostDestroyed();
  }
  bool WantsUpdate() const override { return false; }

 private:
  SpawnPattern<Request>& Pattern() {
    if (!pattern_) {
      engine::Ref<Self> self = this->template SelfAs<Self>();
      typename SpawnPattern<Request>::Hooks hooks;
      hooks.parent = [self](const Request& request) -> std::optional<engine::Transform*> {
        auto host = self.Lock();
        if (!host) return std::nullopt;
        return static_cast<const Spawner&>(*host).ParentFor(request);
      };
      hooks.setUp = [self](engine::GameObject& object, const Request& request) {
        if (auto host = self.Lock()) static_cast<Spawner&>(*host).SetUp(object, request);
      };
      hooks.setUpAfterNotifier = SetUpAfterNotifier();
      pattern_ = std::make_shared<SpawnPattern<Request>>(this->gameObject().world(), engine::TypeName(typeid(Self)),
                                                         self, std::move(hooks));
    }
    return *pattern_;
  }

  std::shared_ptr<SpawnPattern<Request>> pattern_;
};
