#pragma once
// Inside the content catalogue: the shared state behind handles and the catalogue's core.
// Not for game code.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/content_handle.h"
#include "engine/core/game_object.h"

namespace engine {

class Transform;
class World;

namespace content_detail {

class CatalogueCore;

// One load of a key, shared by every handle and instance of the key while it lives.
struct LoadRecord {
  std::string key;
  int references = 0;
  bool done = false;
  bool abandoned = false;  // every reference was given back before the load ran
  ContentStatus status = ContentStatus::None;
  std::string error;
  std::shared_ptr<Asset> asset;
  std::vector<std::shared_ptr<HandleState>> waiting;
};

enum class HandleKind { Asset, Locations, Instance };

struct HandleState {
  HandleKind kind = HandleKind::Asset;
  std::string key;
  std::uint64_t due_frame = 0;  // the first frame the handle may complete in
  bool valid = true;
  bool done = false;
  ContentStatus status = ContentStatus::None;
  std::string error;
  std::shared_ptr<Asset> asset;
  std::vector<ResourceLocation> locations;
  Ref<GameObject> instance;
  bool has_parent = false;
  Ref<GameObject> parent;
  std::shared_ptr<LoadRecord> record;  // the reference held; null when none
  std::vector<std::function<void(const ContentHandle&)>> callbacks;
  std::shared_ptr<AsyncOperation> operation = std::make_shared<AsyncOperation>();
  std::weak_ptr<CatalogueCore> catalogue;
};

class CatalogueCore : public std::enable_shared_from_this<CatalogueCore> {
 public:
  using Loader = std::function<std::shared_ptr<Asset>()>;

  explicit CatalogueCore(World& world);
  ~CatalogueCore();
  CatalogueCore(const CatalogueCore&) = delete;
  CatalogueCore& operator=(const CatalogueCore&) = delete;
  // Hooks the instance sweep into the frame; called once the core is owned by a shared_ptr.
  void Attach();

  void Register(std::string key, std::vector<std::string> labels, Loader loader);
  bool HasKey(std::string_view key) const;

  ContentHandle Load(std::string_view key);
  ContentHandle Lookup(std::string_view label);
  ContentHandle Instantiate(std::string_view key, Transform* parent);
  void Release(const ContentHandle& handle);
  bool ReleaseInstance(GameObject& instance);

  int ReferenceCount(std::string_view key) const;
  bool IsLoaded(std::string_view key) const;
  void SetDelay(int frames) { delay_ = frames < 0 ? 0 : frames; }
  void SetDelay(std::string_view key, int frames) { key_delay_[std::string(key)] = frames < 0 ? 0 : frames; }

  // Runs the callback in step 2 of the next frame, if the handle is still valid then.
  void CallLater(const std::shared_ptr<HandleState>& state, std::function<void(const ContentHandle&)> callback);

 private:
  struct Entry {
    std::string key;
    std::vector<std::string> labels;
    Loader loader;
  };
  struct Task {
    std::uint64_t frame;
    std::function<void()> work;
  };
  struct Instance {
    std::weak_ptr<GameObject> object;
    std::shared_ptr<HandleState> state;
  };

  std::shared_ptr<HandleState> NewHandle(HandleKind kind, std::string_view key);
  // Joins (or starts) the key's load and takes a reference on it.
  void JoinLoad(const std::shared_ptr<HandleState>& state);
  void RunLoad(const std::shared_ptr<LoadRecord>& record);
  void Deliver(const std::shared_ptr<HandleState>& state);
  void BuildInstance(const std::shared_ptr<HandleState>& state);
  void Succeed(const std::shared_ptr<HandleState>& state, std::shared_ptr<Asset> asset);
  void Fail(const std::shared_ptr<HandleState>& state, std::string error);
  void Finish(const std::shared_ptr<HandleState>& state);
  void DropReference(HandleState& state);
  void Invalidate(HandleState& state);
  void SweepInstances();

  // Runs work in step 2 of the given frame, or of the next frame when that has passed.
  void Schedule(std::uint64_t frame, std::function<void()> work);
  void PostPump();
  void Pump();
  std::uint64_t DueFrame(std::string_view key) const;

  World& world_;
  int sweep_hook_ = 0;
  int destroy_reader_ = 0;  // in the world's destroy log
  std::vector<Entry> entries_;
  std::map<std::string, std::size_t, std::less<>> entry_index_;
  std::map<std::string, std::shared_ptr<LoadRecord>, std::less<>> loads_;  // current load per key
  std::unordered_map<std::uint64_t, Instance> instances_;                  // by object instance id
  std::uint64_t swept_at_destroy_count_ = ~std::uint64_t{0};               // Object::DestroyCount at the last sweep
  std::vector<Task> tasks_;
  bool pump_posted_ = false;
  int delay_ = 0;
  std::map<std::string, int, std::less<>> key_delay_;
};

}  // namespace content_detail
}  // namespace engine
