#pragma once
// The world: scenes, objects, the frame loop and the services hung on it.
//
// Frame order (World::Frame):
//   1. time advances; input is sampled (pressed/released this frame)
//   2. the main-thread queue runs (async completions, posted work)
//   3. pending scene loads and unloads take effect
//   (After a stop request, stop_request.h, the rest of the queue and the scene requests wait
//   for a later frame.)
//   4. zero or more fixed steps at 50 Hz: FixedUpdate, FramePhase::FixedStep hooks
//      (tweens in the physics step), FramePhase::Physics hooks (triggers, bodies)
//   5. Start of components that have not started; Update
//   6. due timed calls; routines waiting for a frame, seconds, a condition or an operation
//   7. FramePhase::Tweens, FramePhase::Animators, LateUpdate, FramePhase::UILayout
//   8. FramePhase::Render
//   9. end-of-frame routines; then deferred destroys take effect and freed memory goes
//
// Creating and destroying objects inside any callback is safe: the start pass and the
// FixedUpdate, Update and LateUpdate loops walk lists of only the components taking part
// (phase_list.h), kept in creation order as components and objects are switched on and
// off, added and destroyed; a change ahead of a running loop counts in it, one behind it
// from the next. A component that does not override a phase leaves its loop's list after
// the first call. Destroyed memory stays until the frame's end.
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/game_object.h"
#include "engine/core/phase_list.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

enum class FramePhase { Input, FixedStep, Physics, Tweens, Animators, UILayout, Render, EndOfFrame };

class World {
 public:
  using SceneBuilder = std::function<void(World&)>;

  explicit World(std::unique_ptr<FrameClock> clock = std::make_unique<SimulatedClock>());
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the game runs in (the last one created and not yet destroyed).
  static World& Current();
  static bool HasCurrent();

  // --- Frame loop
  void Frame();
  void RunFrames(int count);
  // Runs frames until at least the given game time has passed (simulated clock), the game
  // quits or a stop is requested.
  void RunSeconds(double seconds);
  FrameClock& clock() { return *clock_; }

  // --- Objects
  Ref<GameObject> CreateGameObject(std::string name, Transform* parent = nullptr);
  Ref<GameObject> Instantiate(const Template& source, Transform* parent = nullptr);
  Ref<GameObject> Instantiate(const Template& source, Vector3 position, Quaternion rotation,
                              Transform* parent = nullptr);
  // Deferred to the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void Destroy(GameObject& object, float delay_seconds);
  // At once: unlinked from its parent, OnDisable and OnDestroy run; memory stays until the frame ends.
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);
  void DontDestroyOnLoad(GameObject& object);

  // --- Finding (active objects only unless include_inactive)
  template <class T>
  Ref<T> FindObjectOfType(bool include_inactive = false) const;
  template <class T>
  std::vector<Ref<T>> FindObjectsOfType(bool include_inactive = false) const;
  Ref<GameObject> FindWithTag(std::string_view tag) const;
  std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag) const;
  Ref<GameObject> Find(std::string_view name) const;
  // Visits every object of every loaded scene depth first; stop by returning false.
  void ForEachObject(const std::function<bool(GameObject&)>& visit, bool include_inactive) const;

  // --- Scenes
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Builds the scene now; for the first scene of a run and for tests.
  bool LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Takes effect in step 3 of a later frame; the returned operation completes then.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  std::vector<std::string> LoadedSceneNames() const;  // without the persistent scene
  bool IsSceneLoaded(std::string_view name) const;
  const Scene* ActiveScene() const;
  static constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

  // --- Scheduling
  Scheduler& scheduler() { return scheduler_; }
  // Runs work in step 2 of the next frame. Thread-safe.
  void PostToMainThread(std::function<void()> work);
  // Called in the given phase every frame (FixedStep/Physics: every fixed step).
  int AddPhaseHook(FramePhase phase, std::function<void()> hook);
  void RemovePhaseHook(int id);

  // --- Time
  double time() const { return in_fixed_step_ ? fixed_time_ : time_; }
  float deltaTime() const { return in_fixed_step_ ? fixed_delta_ : delta_; }
  double unscaledTime() const { return unscaled_time_; }
  float unscaledDeltaTime() const { return unscaled_delta_; }
  float fixedDeltaTime() const { return fixed_delta_; }
  std::uint64_t frameCount() const { return frame_count_; }
  float timeScale() const { return time_scale_; }
  void SetTimeScale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }
  bool inFixedStep() const { return in_fixed_step_; }

  // --- Application settings the game sets
  int targetFrameRate = -1;
  bool quitRequested = false;

  // --- Services: engine modules hang their state on the world.
  template <class T>
  T* GetService() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T, class... Args>
  T& EnsureService(Args&&... args) {
    if (T* existing = GetService<T>()) return *existing;
    auto service = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *service;
    services_[typeid(T)] = std::move(service);
    return ref;
  }

  // --- Used by GameObject/Component; not for game code.
  void OnComponentAttached(const std::shared_ptr<Component>& component);
  void PropagateActivation(GameObject& object, bool becoming_active);
  void OnComponentEnabledChanged(Component& component);
  // Takes the object's and its subtree's activeInHierarchy from its own flag and its parent's.
  void RefreshActiveChain(GameObject& object);
  // Puts the component in the frame lists it takes part in now, and out of the others.
  void RefreshFrameLists(Component& component);
  // Game objects destroyed, for services that keep objects by instance id: a reader takes
  // the ids of those destroyed since it opened or last took, in destroy order.
  int OpenDestroyLog();
  void CloseDestroyLog(int reader);
  std::vector<std::uint64_t> TakeDestroyed(int reader);
  // How many components each update loop visits now (for tests and benchmarks).
  struct LoopSizes {
    std::size_t fixedUpdate, update, lateUpdate;
  };
  LoopSizes loopSizes() const { return {fixed_updating_.size(), updating_.size(), late_updating_.size()}; }
  void DetachFromParentOrScene(GameObject& object);
  void AttachAsRoot(const std::shared_ptr<GameObject>& object, int scene_handle);
  Scene* SceneByHandle(int handle);
  int ActiveSceneHandle() const { return active_scene_; }

 private:
  struct PendingSceneOp {
    bool load;
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> operation;
    std::uint64_t requested_frame;  // applied in a later frame only
  };
  struct PhaseHook {
    std::function<void()> hook;
    int running = 0;       // calls in progress: a removed hook is let go after the last
    bool removed = false;
  };
  static constexpr std::size_t kFramePhases = static_cast<std::size_t>(FramePhase::EndOfFrame) + 1;

  void RunPhase(FramePhase phase);
  void RunFixedSteps();
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void ApplySceneOps();
  void DrainMainThreadQueue();
  void ProcessDeferredDestroys();
  void Purge();

  void Wake(Component& component);
  void WakeTree(GameObject& root);
  void BeginConstruction() { ++construction_depth_; }
  void EndConstruction(GameObject& root);
  void DestroyTree(GameObject& object);
  void DestroyComponentNow(Component& component);
  void SetActiveChain(GameObject& object, bool chain);
  bool BuildScene(std::string_view name, LoadSceneMode mode);
  void UnloadScene(Scene& scene);
  Scene& NewScene(std::string name);
  void Graveyard(std::shared_ptr<Object> object) { graveyard_.push_back(std::move(object)); }

  std::unique_ptr<FrameClock> clock_;
  Scheduler scheduler_;

  double time_ = 0, unscaled_time_ = 0, fixed_time_ = 0, fixed_accumulator_ = 0;
  float delta_ = 0, unscaled_delta_ = 0, fixed_delta_ = 0.02f, time_scale_ = 1;
  std::uint64_t frame_count_ = 0;
  bool in_fixed_step_ = false;

  std::vector<std::unique_ptr<Scene>> scenes_;
  int next_scene_handle_ = 1;
  int persistent_scene_ = 0;
  int active_scene_ = 0;
  std::map<std::string, SceneBuilder, std::less<>> scene_builders_;
  std::vector<PendingSceneOp> pending_scene_ops_;

  std::vector<std::shared_ptr<Component>> components_;  // every registered component, creation order
  std::uint64_t next_component_order_ = 1;
  // Awake, enabled, active and not started: the start pass.
  PhaseList starting_;
  // Started, enabled, active, wanting updates and taking part in the phase (Component::
  // skipped_phases_): the FixedUpdate, Update and LateUpdate loops.
  PhaseList fixed_updating_;
  PhaseList updating_;
  PhaseList late_updating_;
  std::vector<std::shared_ptr<Component>> pending_wake_;
  int construction_depth_ = 0;
  std::vector<std::shared_ptr<GameObject>> pending_destroy_objects_;
  std::vector<std::shared_ptr<Component>> pending_destroy_components_;
  std::vector<std::shared_ptr<Object>> graveyard_;
  bool purge_needed_ = false;
  void LogDestroyed(const GameObject& object);
  // Ids of destroyed objects not yet taken by every reader; the first is number destroy_log_base_.
  std::vector<std::uint64_t> destroy_log_;
  std::uint64_t destroy_log_base_ = 0;
  std::map<int, std::uint64_t> destroy_readers_;  // reader: number of the next id it takes
  int next_destroy_reader_ = 1;

  std::mutex queue_mutex_;
  std::vector<std::function<void()>> main_thread_queue_;
  std::deque<PhaseHook> hooks_;  // by id - 1; a hook stays in place while others are added
  std::array<std::vector<std::size_t>, kFramePhases> phase_hooks_;  // per phase: indexes in hooks_, as added

  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

// --- Template definitions

template <class T>
Ref<T> World::FindObjectOfType(bool include_inactive) const {
  Ref<T> found;
  ForEachObject(
      [&](GameObject& object) {
        found = object.GetComponent<T>();
        return !found;
      },
      include_inactive);
  return found;
}

template <class T>
std::vector<Ref<T>> World::FindObjectsOfType(bool include_inactive) const {
  std::vector<Ref<T>> found;
  ForEachObject(
      [&](GameObject& object) {
        for (auto& c : object.GetComponents<T>()) found.push_back(c);
        return true;
      },
      include_inactive);
  return found;
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool include_inactive) const {
  if (include_inactive || activeInHierarchy())
    if (auto own = GetComponent<T>()) return own;
  for (const auto& child : transform().children())
    if (auto found = child->GetComponentInChildren<T>(include_inactive)) return found;
  return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool include_inactive) const {
  std::vector<Ref<T>> found;
  if (!include_inactive && !activeInHierarchy()) return found;
  for (auto& c : GetComponents<T>()) found.push_back(c);
  for (const auto& child : transform().children())
    for (auto& c : child->GetComponentsInChildren<T>(include_inactive)) found.push_back(c);
  return found;
}

template <class T>
Ref<T> GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto found = t->gameObject().GetComponent<T>()) return found;
  return {};
}

template <class T>
Ref<T> Component::GetComponent() const {
  return gameObject().GetComponent<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool include_inactive) const {
  return gameObject().GetComponentInChildren<T>(include_inactive);
}
template <class T>
Ref<T> Component::GetComponentInParent() const {
  return gameObject().GetComponentInParent<T>();
}

}  // namespace engine
