/*
 * Runs the game frame by frame and owns its scenes, objects and components. Frame calls its steps
 * in a fixed order, from time and input through updates and rendering to the destroys. Components
 * register in OnComponentAttached; from then on their flags (awake, enabled, started, destroyed)
 * decide in RefreshFrameLists which lists they sit in, so code that changes such a flag must call
 * it afterwards. Handlers may create, move or destroy objects, so tree walks that call them use
 * copies, new components wait out a construction in pending_wake_, and dead objects stay in memory
 * until Purge.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/callback_guard.h"
#include "engine/core/log.h"
#include "engine/core/stop_request.h"
#include "engine/input/input.h"

namespace engine {
namespace {
// Live worlds, newest last; the newest is the current one. Worlds may end in any order.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}

// GameObject's constructor is private; the world makes objects through this.
struct MadeGameObject final : GameObject {
  MadeGameObject(World& world, std::string name) : GameObject(world, std::move(name)) {}
};

template <class F>
void Call(Component& c, const char* what, F&& f) {
  // The label comes as a function, so no string is built here for each call.
  GuardedCallNamed([&] { return TypeName(typeid(c)) + "." + what; }, std::forward<F>(f));
}

constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

// The lifecycle hooks are protected; the world reaches them through this.
struct LifecycleAccess {
  static void Awake(Component& c) { Call(c, "Awake", [&] { c.Awake(); }); }
  static void OnEnable(Component& c) { Call(c, "OnEnable", [&] { c.OnEnable(); }); }
  static void Start(Component& c) { Call(c, "Start", [&] { c.Start(); }); }
  static void Update(Component& c) { Call(c, "Update", [&] { c.Update(); }); }
  static void LateUpdate(Component& c) { Call(c, "LateUpdate", [&] { c.LateUpdate(); }); }
  static void FixedUpdate(Component& c) { Call(c, "FixedUpdate", [&] { c.FixedUpdate(); }); }
  static void OnDisable(Component& c) { Call(c, "OnDisable", [&] { c.OnDisable(); }); }
  static void OnDestroy(Component& c) { Call(c, "OnDestroy", [&] { c.OnDestroy(); }); }
  static bool WantsUpdate(const Component& c) { return c.WantsUpdate(); }

  // One update loop: each component of the list that wants updates gets the phase call; one
  // whose call was the base's empty one leaves the list.
  template <class CallPhase>
  static void RunLoop(World& world, PhaseList& list, std::uint8_t phase_bit, CallPhase call) {
    list.ForEach([&](Component& c) {
      if (!c.always_wants_update_ && !c.WantsUpdate()) return;
      call(c);
      // RefreshFrameLists masks skipped phases out, so the component leaves this list and stays in
      // those whose bits are clear.
      if (c.skipped_phases_ & phase_bit) world.RefreshFrameLists(c);
    });
  }
};

World::World(std::unique_ptr<FrameClock> clock)
    : clock_(std::move(clock)), scheduler_(*this) {
  if (!clock_) clock_ = std::make_unique<SimulatedClock>();
  // Made before any other scene and not set as active, so new root objects do not land in it by
  // default.
  persistent_scene_ = NewScene(kPersistentSceneName).handle;
  LiveWorlds().push_back(this);
}

World::~World() {
  // Timed calls, routines and frame lists refer to components, so they go before the objects do.
  scheduler_.Clear();
  starting_.Clear();
  fixed_updating_.Clear();
  updating_.Clear();
  late_updating_.Clear();
  // Destroy everything without callbacks reaching into a half-torn world.
  for (auto& scene : scenes_) scene->roots.clear();
  pending_wake_.clear();
  pending_destroy_objects_.clear();
  pending_destroy_components_.clear();
  graveyard_.clear();
  components_.clear();
  services_.clear();
  // Taken off the list last, so a destructor run by the lines above still finds a current world.
  std::erase(LiveWorlds(), this);
}

World& World::Current() {
  if (LiveWorlds().empty()) throw std::logic_error("no world is running");
  return *LiveWorlds().back();
}

bool World::HasCurrent() { return !LiveWorlds().empty(); }

// --- Frame loop

void World::Frame() {
  // 1. time and input
  unscaled_delta_ = static_cast<float>(clock_->NextFrameSeconds());
  // Raised before the first hook runs: scene requests made from here on carry this frame's number,
  // and ApplySceneOps leaves them for the next frame.
  ++frame_count_;
  unscaled_time_ += unscaled_delta_;
  // A frame of 0.02 s at a time scale of 0.5 adds 0.01 s of game time; unscaled time moves on by
  // the full 0.02.
  delta_ = unscaled_delta_ * time_scale_;
  time_ += delta_;
  Input::BeginFrame();
  RunPhase(FramePhase::Input);
  // 2. main-thread queue
  DrainMainThreadQueue();
  // 3. scene loads and unloads
  ApplySceneOps();
  // 4. fixed steps
  RunFixedSteps();
  // 5. Start and Update
  RunStarts();
  RunUpdates();
  // 6. timed calls and routines
  scheduler_.RunTimedCalls();
  scheduler_.ResumeRoutines();
  // 7. tweens, animators, LateUpdate, UI layout
  RunPhase(FramePhase::Tweens);
  RunPhase(FramePhase::Animators);
  RunLateUpdates();
  RunPhase(FramePhase::UILayout);
  // 8. render
  RunPhase(FramePhase::Render);
  // 9. end of frame
  scheduler_.ResumeEndOfFrameRoutines();
  RunPhase(FramePhase::EndOfFrame);
  // Deferred destroys run after rendering, so an object destroyed in Update can still get its
  // LateUpdate this frame. Purge follows them, when the frame's loops over components have ended.
  ProcessDeferredDestroys();
  Purge();
}

void World::RunFrames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void World::RunSeconds(double seconds) {
  // The margin keeps rounding in the summed frame times from costing one extra frame. The end is
  // in game time, so at a time scale of 0.5 one second takes two seconds of frames.
  const double end = time_ + seconds - 1e-9;
  while (time_ < end && !quitRequested && !StopRequested()) Frame();
}

void World::RunPhase(FramePhase phase) {
  const std::vector<std::size_t>& hooks = phase_hooks_[static_cast<std::size_t>(phase)];
  const std::size_t count = hooks.size();  // hooks added meanwhile run from the next pass
  for (std::size_t i = 0; i < count; ++i) {
    PhaseHook& hook = hooks_[hooks[i]];
    if (hook.removed || !hook.hook) continue;
    // A hook may remove itself or run its phase again. The count keeps its function alive until
    // the outermost call has returned, and only then is it released.
    ++hook.running;
    GuardedCall("frame hook", hook.hook);
    if (--hook.running == 0 && hook.removed) hook.hook = nullptr;
  }
}

void World::RunFixedSteps() {
  fixed_accumulator_ += delta_;
  int steps = 0;
  // The 1e-7 lets a sum that rounding left just short of a step still count. With steps of 0.02, a
  // delta of 0.05 runs two and carries 0.01 over.
  while (fixed_accumulator_ + 1e-7 >= fixed_delta_ && steps < kMaxFixedStepsPerFrame) {
    fixed_accumulator_ -= fixed_delta_;
    fixed_time_ += fixed_delta_;
    ++steps;
    in_fixed_step_ = true;
    LifecycleAccess::RunLoop(*this, fixed_updating_, Component::kFixedUpdateBit, LifecycleAccess::FixedUpdate);
    RunPhase(FramePhase::FixedStep);
    RunPhase(FramePhase::Physics);
    in_fixed_step_ = false;
  }
  // After a long frame the backlog is dropped rather than chased: 0.33 s at 0.02 a step runs 8
  // steps, and the 0.17 s left shrink to 0.02.
  if (steps == kMaxFixedStepsPerFrame) fixed_accumulator_ = std::min<double>(fixed_accumulator_, fixed_delta_);
}

// The loops walk the frame lists; components added while they run have not started, so
// none of them joins the update loops before the next start pass.
void World::RunStarts() {
  starting_.ForEach([this](Component& c) {
    // Set before the call, so the refresh moves the component from the start list to the update
    // lists and it can get its first Update later in this frame. It also means Start is not called
    // again.
    c.started_ = true;
    RefreshFrameLists(c);
    LifecycleAccess::Start(c);
    RefreshFrameLists(c);  // Start may change what WantsUpdate answers
  });
}

void World::RunUpdates() {
  LifecycleAccess::RunLoop(*this, updating_, Component::kUpdateBit, LifecycleAccess::Update);
}

void World::RunLateUpdates() {
  LifecycleAccess::RunLoop(*this, late_updating_, Component::kLateUpdateBit, LifecycleAccess::LateUpdate);
}

void World::PostToMainThread(std::function<void()> work) {
  std::lock_guard lock(queue_mutex_);
  main_thread_queue_.push_back(std::move(work));
}

void World::DrainMainThreadQueue() {
  // The queue is swapped out and the lock let go before the work runs. Work that posts more does
  // not deadlock, and what it posts waits for the next drain.
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(queue_mutex_);
    work.swap(main_thread_queue_);
  }
  for (std::size_t i = 0; i < work.size(); ++i) {
    if (StopRequested()) {  // the rest waits for a later frame, ahead of what came meanwhile
      std::lock_guard lock(queue_mutex_);
      main_thread_queue_.insert(main_thread_queue_.begin(), std::make_move_iterator(work.begin() + i),
                                std::make_move_iterator(work.end()));
      return;
    }
    GuardedCall("main-thread work", work[i]);
  }
}

int World::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  // Ids are positions in hooks_ plus one, so the first hook gets 1. RemovePhaseHook empties a slot
  // but leaves it in place, or later ids would point at the wrong hook.
  phase_hooks_[static_cast<std::size_t>(phase)].push_back(hooks_.size());
  hooks_.push_back({std::move(hook)});
  return static_cast<int>(hooks_.size());
}

void World::RemovePhaseHook(int id) {
  if (id < 1 || static_cast<std::size_t>(id) > hooks_.size()) return;
  PhaseHook& hook = hooks_[static_cast<std::size_t>(id) - 1];
  hook.removed = true;
  if (hook.running == 0) hook.hook = nullptr;  // else the running call ends first
}

// --- Objects

Ref<GameObject> World::CreateGameObject(std::string name, Transform* parent) {
  auto object = std::make_shared<MadeGameObject>(*this, std::move(name));
  std::shared_ptr<GameObject> as_object = object;
  if (parent) {
    object->transform_ = nullptr;
    object->Attach(std::make_shared<Transform>());
    object->transform_->parent_ = std::static_pointer_cast<GameObject>(parent->gameObject().shared_from_this());
    object->transform_->parent_object_ = &parent->gameObject();
    parent->children_.push_back(as_object);
    object->TouchTree();
    // Under an inactive parent the new object is inactive as well, so components added to it
    // register without waking.
    SetActiveChain(*object, parent->gameObject().active_chain_);
  } else {
    object->Attach(std::make_shared<Transform>());
    if (!SceneByHandle(active_scene_)) active_scene_ = NewScene("Untitled").handle;
    AttachAsRoot(as_object, active_scene_);
  }
  return Ref<GameObject>(as_object);
}

Ref<GameObject> World::Instantiate(const Template& source, Transform* parent) {
  // From here until EndConstruction new components only queue, so no Awake of theirs sees a
  // half-built tree.
  BeginConstruction();
  auto object = CreateGameObject(source.assetName(), parent);
  GuardedCall("template " + source.assetName(), [&] { source.Build(*object); });
  EndConstruction(*object);
  return object;
}

Ref<GameObject> World::Instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent) {
  BeginConstruction();
  auto object = CreateGameObject(source.assetName(), parent);
  GuardedCall("template " + source.assetName(), [&] { source.Build(*object); });
  // Position and rotation are in world space even under a parent, and are set before
  // EndConstruction so that Awake already sees them.
  object->transform().SetPosition(position);
  object->transform().SetRotation(rotation);
  EndConstruction(*object);
  return object;
}

void World::OnComponentAttached(const std::shared_ptr<Component>& component) {
  if (component->gameObject().IsDestroyed()) {  // added by a handler of a dying object
    // It stays out of components_ and gets no order_ number, so RefreshFrameLists keeps it out of
    // the frame lists.
    component->MarkDestroyed();
    return;
  }
  components_.push_back(component);
  // The number is the component's key in the frame lists; 0 marks one that was never registered.
  component->order_ = next_component_order_++;
  if (construction_depth_ > 0) {
    pending_wake_.push_back(component);
    return;
  }
  if (component->gameObject().activeInHierarchy()) Wake(*component);
}

void World::Wake(Component& c) {
  if (c.IsDestroyed()) return;
  if (!c.awoken_) {
    // Each flag is set before its handler runs, so a handler that leads back here does not start
    // the same call twice.
    c.awoken_ = true;
    RefreshFrameLists(c);
    LifecycleAccess::Awake(c);
  }
  // Checked again because Awake may have destroyed or disabled the component or switched its
  // object off. A disabled component gets Awake but not OnEnable.
  if (!c.IsDestroyed() && c.enabled_ && !c.enable_called_ && c.gameObject().activeInHierarchy()) {
    c.enable_called_ = true;
    LifecycleAccess::OnEnable(c);
  }
}

void World::EndConstruction(GameObject&) {
  // Only the outermost construction wakes anything; a template built inside a scene builder waits
  // for the scene.
  if (--construction_depth_ > 0) return;
  auto pending = std::move(pending_wake_);
  pending_wake_.clear();
  // Components on inactive objects are passed over here; PropagateActivation can wake them later.
  for (auto& c : pending)
    if (!c->IsDestroyed() && c->gameObject().activeInHierarchy()) Wake(*c);
}

void World::WakeTree(GameObject& root) {
  const auto components = root.components_;
  for (auto& c : components) Wake(*c);
  const auto children = root.transform().children_;
  for (auto& child : children)
    if (child->activeSelf()) WakeTree(*child);
}

void World::PropagateActivation(GameObject& object, bool becoming_active) {
  if (object.IsDestroyed()) return;
  const auto components = object.components_;
  for (auto& c : components) {
    if (c->IsDestroyed()) continue;
    if (becoming_active) {
      if (construction_depth_ > 0 && !c->awoken_) continue;  // woken when construction ends
      Wake(*c);
    } else {
      if (c->enable_called_) {
        c->enable_called_ = false;
        LifecycleAccess::OnDisable(*c);
      }
      // Deactivation ends the routines of the component but leaves its timed calls in place;
      // DestroyTree cancels both.
      scheduler_.StopAll(*c);
    }
  }
  const auto children = object.transform().children_;
  for (auto& child : children)
    if (child->activeSelf()) PropagateActivation(*child, becoming_active);
}

// Follows a switch of the component itself. Unlike deactivating the whole object, disabling a
// component does not stop its routines here.
void World::OnComponentEnabledChanged(Component& c) {
  RefreshFrameLists(c);
  if (c.IsDestroyed() || !c.gameObject().activeInHierarchy()) return;
  if (c.enabled_) {
    Wake(c);
  } else if (c.enable_called_) {
    c.enable_called_ = false;
    LifecycleAccess::OnDisable(c);
  }
}

void World::RefreshActiveChain(GameObject& object) {
  const Transform* parent = object.transform().parent();
  SetActiveChain(object, object.active_self_ && (!parent || parent->gameObject().active_chain_));
}

// Updates flags and frame lists but calls no handlers. PropagateActivation does that as a separate
// step, when the whole subtree already answers consistently.
void World::SetActiveChain(GameObject& object, bool chain) {
  if (object.active_chain_ == chain) return;  // then the subtree is unchanged too
  object.active_chain_ = chain;
  for (auto& c : object.components_) RefreshFrameLists(*c);
  for (auto& child : object.transform().children_) SetActiveChain(*child, chain && child->active_self_);
}

// Compares where the component belongs with where it is and changes only the difference, so
// calling it once too often does no harm.
void World::RefreshFrameLists(Component& c) {
  if (c.order_ == 0) return;  // never registered
  const bool live = c.enabled_ && !c.IsDestroyed() && c.game_object_->activeInHierarchy();
  // started_ separates the two groups: a component waits in the start list or sits in the update
  // lists, not in both.
  const bool starting = live && c.awoken_ && !c.started_;
  const bool updating = live && c.started_ && LifecycleAccess::WantsUpdate(c);
  if (starting != c.in_start_list_) {
    c.in_start_list_ = starting;
    starting ? starting_.Add(c.order_, c) : starting_.Remove(c.order_);
  }
  constexpr std::uint8_t kAll = Component::kFixedUpdateBit | Component::kUpdateBit | Component::kLateUpdateBit;
  const std::uint8_t phases = updating ? static_cast<std::uint8_t>(kAll & ~c.skipped_phases_) : 0;
  // XOR leaves one bit for each list to join or leave: 011 wanted against 111 held gives 100, so
  // one list is touched.
  const std::uint8_t changed = phases ^ c.in_phase_lists_;
  if (changed == 0) return;
  c.in_phase_lists_ = phases;
  const auto follow = [&](std::uint8_t bit, PhaseList& list) {
    if (changed & bit) (phases & bit) ? list.Add(c.order_, c) : list.Remove(c.order_);
  };
  follow(Component::kFixedUpdateBit, fixed_updating_);
  follow(Component::kUpdateBit, updating_);
  follow(Component::kLateUpdateBit, late_updating_);
}

void World::Destroy(GameObject& object) {
  if (object.IsDestroyed()) return;
  // Only queued for step 9. Asking twice queues it twice, and the second DestroyTree returns at
  // once.
  pending_destroy_objects_.push_back(std::static_pointer_cast<GameObject>(object.shared_from_this()));
}

void World::Destroy(Component& component) {
  if (component.IsDestroyed()) return;
  if (dynamic_cast<Transform*>(&component)) {
    Log::Error("Destroying the transform component is not permitted; destroy the object instead");
    return;
  }
  pending_destroy_components_.push_back(std::static_pointer_cast<Component>(component.shared_from_this()));
}

void World::Destroy(GameObject& object, float delay_seconds) {
  scheduler_.DestroyLater(object.shared_from_this(), delay_seconds);
}

void World::DestroyImmediate(GameObject& object) { DestroyTree(object); }

void World::DestroyImmediate(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Log::Error("Destroying the transform component is not permitted; destroy the object instead");
    return;
  }
  DestroyComponentNow(component);
}

void World::DestroyTree(GameObject& object) {
  if (object.IsDestroyed()) return;
  // Detaching drops the owner's reference, so this one carries the object through the handlers.
  auto keep = std::static_pointer_cast<GameObject>(object.shared_from_this());
  // Collect the subtree first: callbacks below may change the hierarchy.
  std::vector<std::shared_ptr<GameObject>> tree;
  std::function<void(const std::shared_ptr<GameObject>&)> collect = [&](const std::shared_ptr<GameObject>& o) {
    tree.push_back(o);
    for (const auto& child : o->transform().children_) collect(child);
  };
  collect(keep);
  const bool was_active = object.activeInHierarchy();
  DetachFromParentOrScene(object);  // unlinked at once
  for (auto& o : tree) {
    o->MarkDestroyed();
    LogDestroyed(*o);
  }
  RefreshActiveChain(object);
  for (auto& o : tree)
    for (auto& c : o->components_) RefreshFrameLists(*c);
  // Handlers below may add or destroy components: walk copies of the lists.
  for (auto& o : tree) {
    // First pass: OnDisable for the whole tree, with routines and timed calls ended. OnDestroy
    // comes in a second pass, so this destroy reaches no OnDestroy before the last of these.
    const auto components = o->components_;
    for (auto& c : components) {
      if (c->IsDestroyed()) continue;
      if (c->enable_called_) {
        c->enable_called_ = false;
        if (was_active) LifecycleAccess::OnDisable(*c);
      }
      scheduler_.StopAll(*c);
      scheduler_.CancelInvoke(*c);
    }
  }
  for (auto& o : tree) {
    const auto components = o->components_;
    for (auto& c : components) {
      if (c->IsDestroyed()) continue;
      c->MarkDestroyed();
      // A component that never woke gets no OnDestroy.
      if (c->awoken_) LifecycleAccess::OnDestroy(*c);
    }
  }
  Graveyard(keep);
  purge_needed_ = true;
}

void World::DestroyComponentNow(Component& component) {
  if (component.IsDestroyed()) return;
  auto keep = std::static_pointer_cast<Component>(component.shared_from_this());
  if (component.enable_called_) {
    component.enable_called_ = false;
    LifecycleAccess::OnDisable(component);
  }
  scheduler_.StopAll(component);
  scheduler_.CancelInvoke(component);
  // Marked before the refresh, which reads the mark to take the component out of the frame lists,
  // and before OnDestroy, so a second destroy from that handler returns at once.
  component.MarkDestroyed();
  RefreshFrameLists(component);
  if (component.awoken_) LifecycleAccess::OnDestroy(component);
  auto& list = component.gameObject().components_;
  std::erase_if(list, [&](const std::shared_ptr<Component>& c) { return c.get() == &component; });
  component.gameObject().ForgetLookups();
  component.gameObject().TouchTree();
  Graveyard(keep);
  purge_needed_ = true;
}

void World::LogDestroyed(const GameObject& object) {
  if (!destroy_readers_.empty()) destroy_log_.push_back(object.InstanceId());
}

int World::OpenDestroyLog() {
  // Positions count from the start of all logging, not of the vector: with a base of 10 and 3
  // entries held, a new reader starts at 13 and sees only later destroys.
  destroy_readers_[next_destroy_reader_] = destroy_log_base_ + destroy_log_.size();
  return next_destroy_reader_++;
}

void World::CloseDestroyLog(int reader) {
  destroy_readers_.erase(reader);
  if (destroy_readers_.empty()) {
    destroy_log_base_ += destroy_log_.size();
    destroy_log_.clear();
  }
}

std::vector<std::uint64_t> World::TakeDestroyed(int reader) {
  auto it = destroy_readers_.find(reader);
  if (it == destroy_readers_.end()) return {};
  // Say the base is 10 with 5 entries, reader A at 12 and B at 10. A takes the last three and
  // moves to 15, but nothing is erased until B has taken its five; then the base becomes 15 too.
  const std::uint64_t end = destroy_log_base_ + destroy_log_.size();
  std::vector<std::uint64_t> taken(destroy_log_.begin() + static_cast<std::ptrdiff_t>(it->second - destroy_log_base_),
                                   destroy_log_.end());
  it->second = end;
  // What every reader has taken goes.
  std::uint64_t oldest = end;
  for (const auto& [id, next] : destroy_readers_) oldest = std::min(oldest, next);
  destroy_log_.erase(destroy_log_.begin(), destroy_log_.begin() + static_cast<std::ptrdiff_t>(oldest - destroy_log_base_));
  destroy_log_base_ = oldest;
  return taken;
}

void World::ProcessDeferredDestroys() {
  // Destroys requested by OnDestroy handlers run in the same pass.
  while (!pending_destroy_objects_.empty() || !pending_destroy_components_.empty()) {
    // Moved out first, since handlers may queue more while this batch runs; the outer loop picks
    // those up.
    auto components = std::move(pending_destroy_components_);
    pending_destroy_components_.clear();
    for (auto& c : components) DestroyComponentNow(*c);
    auto objects = std::move(pending_destroy_objects_);
    pending_destroy_objects_.clear();
    for (auto& o : objects) DestroyTree(*o);
  }
}

void World::Purge() {
  if (!purge_needed_) return;
  purge_needed_ = false;
  std::erase_if(components_, [](const std::shared_ptr<Component>& c) { return c->IsDestroyed(); });
  graveyard_.clear();
}

// Moves the root into the persistent scene, which scene loads and unloads pass over.
void World::DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  if (&root != &object) Log::Warning("DontDestroyOnLoad only works for root objects; keeping the root of " + object.name());
  if (root.IsDestroyed() || root.scene_handle_ == persistent_scene_) return;
  auto keep = std::static_pointer_cast<GameObject>(root.shared_from_this());
  DetachFromParentOrScene(root);
  AttachAsRoot(keep, persistent_scene_);
}

void World::DetachFromParentOrScene(GameObject& object) {
  object.TouchTree();  // the old parent chain
  Transform& t = object.transform();
  if (auto parent = t.parent_.lock()) {
    auto& siblings = parent->transform().children_;
    std::erase_if(siblings, [&](const std::shared_ptr<GameObject>& c) { return c.get() == &object; });
    t.parent_.reset();
    t.parent_object_ = nullptr;
    // The object has no parent to take a scene from any more, so it keeps the parent's handle
    // itself.
    object.scene_handle_ = parent->sceneHandle();
    return;
  }
  if (Scene* scene = SceneByHandle(object.scene_handle_))
    std::erase_if(scene->roots, [&](const std::shared_ptr<GameObject>& r) { return r.get() == &object; });
}

void World::AttachAsRoot(const std::shared_ptr<GameObject>& object, int scene_handle) {
  // The wanted scene may have gone meanwhile; the object then joins the active scene, or a new one
  // when there is none.
  Scene* scene = SceneByHandle(scene_handle);
  if (!scene) {
    if (!SceneByHandle(active_scene_)) active_scene_ = NewScene("Untitled").handle;
    scene = SceneByHandle(active_scene_);
  }
  object->scene_handle_ = scene->handle;
  scene->roots.push_back(object);
  object->TouchTree();
}

// --- Finding

void World::ForEachObject(const std::function<bool(GameObject&)>& visit, bool include_inactive) const {
  // Depth first, parents before children. False stops the whole walk, while a skipped object
  // returns true and takes its subtree with it. The live lists are walked, so visit must not add,
  // move or immediately destroy objects.
  std::function<bool(GameObject&)> walk = [&](GameObject& o) {
    if (o.IsDestroyed() || (!include_inactive && !o.activeSelf())) return true;
    if (!visit(o)) return false;
    for (const auto& child : o.transform().children_)
      if (!walk(*child)) return false;
    return true;
  };
  for (const auto& scene : scenes_)
    for (const auto& root : scene->roots)
      if (!walk(*root)) return;
}

Ref<GameObject> World::FindWithTag(std::string_view tag) const {
  Ref<GameObject> found;
  ForEachObject(
      [&](GameObject& o) {
        if (o.CompareTag(tag)) found = o.SelfRef();
        return !found;
      },
      false);
  return found;
}

std::vector<Ref<GameObject>> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<Ref<GameObject>> found;
  ForEachObject(
      [&](GameObject& o) {
        if (o.CompareTag(tag)) found.push_back(o.SelfRef());
        return true;
      },
      false);
  return found;
}

Ref<GameObject> World::Find(std::string_view name) const {
  Ref<GameObject> found;
  ForEachObject(
      [&](GameObject& o) {
        if (o.name() == name) found = o.SelfRef();
        return !found;
      },
      false);
  return found;
}

// --- Scenes

Scene& World::NewScene(std::string name) {
  auto scene = std::make_unique<Scene>();
  scene->handle = next_scene_handle_++;
  scene->name = std::move(name);
  scene->isLoaded = true;
  scenes_.push_back(std::move(scene));
  // The scene lives behind a unique_ptr, so this reference holds when scenes_ grows, until the
  // scene is unloaded.
  return *scenes_.back();
}

Scene* World::SceneByHandle(int handle) {
  for (auto& scene : scenes_)
    if (scene->handle == handle) return scene.get();
  return nullptr;
}

const Scene* World::ActiveScene() const {
  for (const auto& scene : scenes_)
    if (scene->handle == active_scene_) return scene.get();
  return nullptr;
}

void World::RegisterScene(std::string name, SceneBuilder builder) { scene_builders_[std::move(name)] = std::move(builder); }

bool World::HasScene(std::string_view name) const { return scene_builders_.find(name) != scene_builders_.end(); }

std::vector<std::string> World::LoadedSceneNames() const {
  std::vector<std::string> names;
  for (const auto& scene : scenes_)
    if (scene->handle != persistent_scene_) names.push_back(scene->name);
  return names;
}

bool World::IsSceneLoaded(std::string_view name) const {
  return std::any_of(scenes_.begin(), scenes_.end(),
                     [&](const auto& s) { return s->handle != persistent_scene_ && s->name == name; });
}

bool World::LoadSceneNow(std::string_view name, LoadSceneMode mode) { return BuildScene(name, mode); }

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto operation = std::make_shared<AsyncOperation>();
  if (!HasScene(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not one of the game's scenes");
    operation->Fail("unknown scene");
    return operation;
  }
  pending_scene_ops_.push_back({true, std::string(name), mode, operation, frame_count_});
  return operation;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(std::string_view name) {
  auto operation = std::make_shared<AsyncOperation>();
  if (!IsSceneLoaded(name)) {
    Log::Warning("Scene '" + std::string(name) + "' is not loaded and cannot be unloaded");
    operation->Fail("scene not loaded");
    return operation;
  }
  pending_scene_ops_.push_back({false, std::string(name), LoadSceneMode::Additive, operation, frame_count_});
  return operation;
}

void World::ApplySceneOps() {
  if (StopRequested()) return;  // the requests wait; the run is ending
  // Requests made in steps 1 and 2 of this frame wait for the next one; requests come in
  // frame order, so those are at the end.
  const auto due_end = std::find_if(pending_scene_ops_.begin(), pending_scene_ops_.end(),
                                    [&](const PendingSceneOp& op) { return op.requested_frame >= frame_count_; });
  // Taken out before running, because builders and handlers may request more. In frame 10 the
  // requests from frame 9 run and those made in frame 10 stay.
  std::vector<PendingSceneOp> ops(std::make_move_iterator(pending_scene_ops_.begin()), std::make_move_iterator(due_end));
  pending_scene_ops_.erase(pending_scene_ops_.begin(), due_end);
  for (auto& op : ops) {
    if (op.load) {
      BuildScene(op.name, op.mode);
      op.operation->Complete();
    } else {
      for (auto& scene : scenes_)
        if (scene->handle != persistent_scene_ && scene->name == op.name) {
          UnloadScene(*scene);
          // UnloadScene has erased an entry of scenes_, so the loop cannot go on. Just the first
          // scene of that name goes.
          break;
        }
      op.operation->Complete();
    }
  }
}

void World::UnloadScene(Scene& scene) {
  const int handle = scene.handle;
  // Handlers may create objects in the scene while it unloads; those go with it. The scene
  // owns its roots, so none may be left when it is erased.
  constexpr int kMaxUnloadPasses = 8;
  for (int pass = 0; pass < kMaxUnloadPasses && !scene.roots.empty(); ++pass) {
    const auto roots = scene.roots;
    for (auto& root : roots) DestroyTree(*root);
  }
  if (!scene.roots.empty()) {
    Log::Error("Objects kept being created while scene " + scene.name + " unloaded; dropped without OnDestroy");
    std::function<void(GameObject&)> drop = [&](GameObject& o) {
      o.MarkDestroyed();
      LogDestroyed(o);
      for (auto& c : o.components_) {
        c->MarkDestroyed();
        RefreshFrameLists(*c);
      }
      for (auto& child : o.transform().children_) drop(*child);
    };
    for (auto& root : scene.roots) {
      root->TouchTree();
      drop(*root);
      Graveyard(root);
    }
    purge_needed_ = true;
  }
  std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s->handle == handle; });
  if (active_scene_ == handle) {
    active_scene_ = 0;
    // No early exit: the last scene in the list takes over, and 0 stays when only the persistent
    // one is left.
    for (auto& s : scenes_)
      if (s->handle != persistent_scene_) active_scene_ = s->handle;
  }
}

bool World::BuildScene(std::string_view name, LoadSceneMode mode) {
  auto it = scene_builders_.find(name);
  if (it == scene_builders_.end()) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not one of the game's scenes");
    return false;
  }
  if (mode == LoadSceneMode::Single) {
    // Handles rather than pointers: each unload erases from scenes_ and its handlers may do more,
    // so a scene is looked up again before it is unloaded.
    std::vector<int> handles;
    for (auto& scene : scenes_)
      if (scene->handle != persistent_scene_) handles.push_back(scene->handle);
    for (int handle : handles)
      if (Scene* scene = SceneByHandle(handle)) UnloadScene(*scene);
  }
  const int previous_active = active_scene_;
  Scene& scene = NewScene(std::string(name));
  // Active while the builder and the wakes run, so roots they create land in the new scene by
  // default.
  active_scene_ = scene.handle;
  const int handle = scene.handle;
  // A copy, so a builder that registers its own scene name anew does not replace the function
  // being run.
  auto builder = it->second;
  BeginConstruction();
  GuardedCall("scene " + std::string(name), [&] { builder(*this); });
  if (construction_depth_ == 1) {
    --construction_depth_;
    auto pending = std::move(pending_wake_);
    pending_wake_.clear();
    for (auto& c : pending)
      if (!c->IsDestroyed() && c->gameObject().activeInHierarchy()) Wake(*c);
  } else {
    --construction_depth_;
  }
  // An additive load gives the active role back, unless no scene held it before; then the new one
  // keeps it.
  if (mode == LoadSceneMode::Additive && SceneByHandle(previous_active)) active_scene_ = previous_active;
  (void)handle;
  return true;
}

}  // namespace engine
