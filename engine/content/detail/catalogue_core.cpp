/*
 * Turns load, lookup and instantiate requests into handles that complete in a later frame, through
 * one task queue pumped on the main thread. Loads of one key share a reference-counted record;
 * once the loader has run, the outcome goes to the waiting handles, which run their callbacks and
 * settle their operation. Releasing a handle or destroying its instance gives the reference back,
 * and the last one drops the record. Attach must run after a shared_ptr owns the core, because the
 * hook and the queue reach it through weak pointers.
 */
#include <algorithm>
#include <exception>

#include "engine/content/detail/content_detail.h"
#include "engine/core/callback_guard.h"
#include "engine/core/log.h"
#include "engine/core/stop_request.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine::content_detail {

namespace {
std::string Quoted(std::string_view key) {
  std::string quoted;
  quoted.reserve(key.size() + 2);
  quoted.push_back('"');
  quoted.append(key);
  quoted.push_back('"');
  return quoted;
}
}  // namespace

CatalogueCore::CatalogueCore(World& world) : world_(world) {}

CatalogueCore::~CatalogueCore() {
  // Both ids stay zero until Attach sets them, so a core that was never attached has nothing to
  // undo.
  if (sweep_hook_) world_.RemovePhaseHook(sweep_hook_);
  if (destroy_reader_) world_.CloseDestroyLog(destroy_reader_);
  // A handle still waiting on a load may hold, in its callbacks, an owner that holds the load's
  // handle: let go of the waiters so that such a ring is freed with the catalogue.
  for (auto& [key, record] : loads_)
    if (record) {
      for (auto& state : record->waiting)
        if (state) state->callbacks.clear();
      record->waiting.clear();
    }
  for (auto& [id, instance] : instances_)
    if (instance.state) instance.state->callbacks.clear();
  tasks_.clear();
}

void CatalogueCore::Attach() {
  destroy_reader_ = world_.OpenDestroyLog();
  // The hook must not keep the core alive. Before a shared_ptr owns the core this pointer is
  // empty, and the hook would do nothing.
  std::weak_ptr<CatalogueCore> weak = weak_from_this();
  sweep_hook_ = world_.AddPhaseHook(FramePhase::Input, [weak] {
    if (auto core = weak.lock()) core->SweepInstances();
  });
}

// --- Entries

void CatalogueCore::Register(std::string key, std::vector<std::string> labels, Loader loader) {
  // Replacing in place keeps the entry's index and its position in lookup results. A load that has
  // already succeeded keeps its asset, while one still queued will use the new loader.
  if (auto it = entry_index_.find(key); it != entry_index_.end()) {
    Log::Warning("Content key registered again, the new entry replaces the old: " + Quoted(key));
    entries_[it->second].labels = std::move(labels);
    entries_[it->second].loader = std::move(loader);
    return;
  }
  // The index copies the key before the next line moves it, and size() is the slot that push_back
  // fills.
  entry_index_.emplace(key, entries_.size());
  entries_.push_back({std::move(key), std::move(labels), std::move(loader)});
}

bool CatalogueCore::HasKey(std::string_view key) const { return entry_index_.contains(key); }

// --- Operations

std::shared_ptr<HandleState> CatalogueCore::NewHandle(HandleKind kind, std::string_view key) {
  auto state = std::make_shared<HandleState>();
  state->kind = kind;
  state->key = std::string(key);
  // A label is not a content key, so a lookup passes an empty key and gets the general delay, even
  // if a key of the same name has its own.
  state->due_frame = DueFrame(kind == HandleKind::Locations ? std::string_view{} : key);
  state->catalogue = weak_from_this();
  return state;
}

ContentHandle CatalogueCore::Load(std::string_view key) {
  auto state = NewHandle(HandleKind::Asset, key);
  JoinLoad(state);
  return ContentHandle(state);
}

ContentHandle CatalogueCore::Instantiate(std::string_view key, Transform* parent) {
  auto state = NewHandle(HandleKind::Instance, key);
  if (parent) {
    // Remembers that a parent was asked for, so BuildInstance can tell a parent destroyed in the
    // meantime from no parent at all.
    state->has_parent = true;
    state->parent = parent->gameObject().SelfRef();
  }
  JoinLoad(state);
  return ContentHandle(state);
}

ContentHandle CatalogueCore::Lookup(std::string_view label) {
  auto state = NewHandle(HandleKind::Locations, label);
  // Entries are scanned when the task runs, so one registered after the call but before then is
  // found too. A label that no entry carries still succeeds, with an empty list.
  Schedule(state->due_frame, [this, state] {
    if (!state->valid) return;
    for (const Entry& entry : entries_)
      if (std::find(entry.labels.begin(), entry.labels.end(), state->key) != entry.labels.end())
        state->locations.push_back({entry.key, entry.labels});
    Succeed(state, nullptr);
  });
  return ContentHandle(state);
}

void CatalogueCore::JoinLoad(const std::shared_ptr<HandleState>& state) {
  // An unknown key takes no record and no reference. The outcome is settled here: the handle fails
  // at its due frame even if the key is registered before then.
  if (!HasKey(state->key)) {
    Schedule(state->due_frame, [this, state] {
      if (!state->valid) return;
      Log::Error("Content load failed: no entry with the key " + Quoted(state->key));
      Fail(state, "no entry with the key " + Quoted(state->key));
    });
    return;
  }
  // A new key gets a null slot, filled just below. The first request schedules the load; later
  // ones only join it.
  auto& record = loads_[state->key];
  if (!record) {
    record = std::make_shared<LoadRecord>();
    record->key = state->key;
    Schedule(state->due_frame, [this, record] { RunLoad(record); });
  }
  ++record->references;
  state->record = record;
  // A finished record no longer serves its waiting list, so a late joiner has to schedule its own
  // delivery.
  if (record->done)
    Schedule(state->due_frame, [this, state] { Deliver(state); });
  else
    record->waiting.push_back(state);
}

void CatalogueCore::RunLoad(const std::shared_ptr<LoadRecord>& record) {
  // Queued work is not withdrawn when the last reference goes, so it has to stop here. A newer
  // request for the key has a record and a task of its own.
  if (record->abandoned) return;
  std::shared_ptr<Asset> asset;
  std::string error;
  auto entry = entry_index_.find(record->key);
  if (entry == entry_index_.end() || !entries_[entry->second].loader) {
    error = "the entry " + Quoted(record->key) + " has no loader";
  } else {
    try {
      asset = entries_[entry->second].loader();
      if (!asset) error = "the loader of " + Quoted(record->key) + " gave nothing";
    } catch (const std::exception& e) {
      error = "the loader of " + Quoted(record->key) + " threw: " + e.what();
    } catch (...) {
      error = "the loader of " + Quoted(record->key) + " threw an unknown exception";
    }
  }
  // Set before any delivery, so a callback that requests the same key schedules its own delivery
  // instead of joining a list that has already been taken.
  record->done = true;
  if (asset) {
    record->status = ContentStatus::Succeeded;
    record->asset = std::move(asset);
  } else {
    record->status = ContentStatus::Failed;
    record->error = error;
    Log::Error("Content load failed: " + error);
    // The next request of the key tries again.
    if (auto it = loads_.find(record->key); it != loads_.end() && it->second == record) loads_.erase(it);
  }
  const std::uint64_t now = world_.frameCount();
  // A waiting state and its record own each other; emptying the list breaks that ring.
  auto waiting = std::move(record->waiting);
  record->waiting.clear();
  for (auto& state : waiting) {
    // Handles sharing a load can be due at different times. One requested in frame 10 with delay 0
    // is due in 11; if the delay is then raised to 3, another requested in frame 10 is due in 14
    // and waits, though the load ran in 11.
    if (state->due_frame <= now && !StopRequested())
      Deliver(state);
    else  // later, or in the next frame after a stop request
      Schedule(state->due_frame, [this, state] { Deliver(state); });
  }
}

void CatalogueCore::Deliver(const std::shared_ptr<HandleState>& state) {
  // The handle may have been released between scheduling and delivery.
  if (!state->valid || state->done || !state->record) return;
  const LoadRecord& record = *state->record;
  if (record.status != ContentStatus::Succeeded) {
    // Copied first, since DropReference may free the record this reference points into.
    std::string error = record.error;
    if (state->kind == HandleKind::Instance) DropReference(*state);  // no instance to release later
    Fail(state, std::move(error));
    return;
  }
  if (state->kind == HandleKind::Instance)
    BuildInstance(state);
  else
    Succeed(state, record.asset);
}

void CatalogueCore::BuildInstance(const std::shared_ptr<HandleState>& state) {
  auto source = std::dynamic_pointer_cast<Template>(state->record->asset);
  std::string error;
  if (!source) error = Quoted(state->key) + " is not a template";
  // Checked only now because the parent can be destroyed while the load is pending. If both checks
  // fail, this message replaces the first.
  if (state->has_parent && !state->parent)
    error = "the parent of " + Quoted(state->key) + " was destroyed before the load finished";
  if (!error.empty()) {
    Log::Error("Content instantiate failed: " + error);
    DropReference(*state);  // nothing is left to release
    Fail(state, error);
    return;
  }
  Transform* parent = state->has_parent ? &state->parent->transform() : nullptr;
  Ref<GameObject> object = world_.Instantiate(*source, parent);
  // If the new object is already gone, nothing is listed and the handle succeeds with an empty
  // instance, keeping its load reference until released. Otherwise it is listed before Succeed, so
  // a completion callback can already release it.
  if (auto locked = object.Lock()) {
    instances_[locked->InstanceId()] = {locked, state};
    state->instance = object;
  }
  Succeed(state, source);
}

void CatalogueCore::Succeed(const std::shared_ptr<HandleState>& state, std::shared_ptr<Asset> asset) {
  state->status = ContentStatus::Succeeded;
  state->asset = std::move(asset);
  Finish(state);
}

void CatalogueCore::Fail(const std::shared_ptr<HandleState>& state, std::string error) {
  state->status = ContentStatus::Failed;
  state->error = std::move(error);
  Finish(state);
}

void CatalogueCore::Finish(const std::shared_ptr<HandleState>& state) {
  // Set before the callbacks run, so one added from inside a callback goes to CallLater and runs
  // in a later frame.
  state->done = true;
  auto callbacks = std::move(state->callbacks);
  state->callbacks.clear();
  const ContentHandle handle(state);
  for (auto& callback : callbacks) {
    if (!state->valid) break;  // released by an earlier callback
    GuardedCall("content completion " + state->key, [&] { callback(handle); });
  }
  // Invalidate leaves the operation of a done handle alone, so it is settled here even when a
  // callback has just released the handle.
  if (state->status == ContentStatus::Succeeded)
    state->operation->Complete();
  else
    state->operation->Fail(state->error);
}

void CatalogueCore::CallLater(const std::shared_ptr<HandleState>& state,
                              std::function<void(const ContentHandle&)> callback) {
  Schedule(world_.frameCount() + 1, [state, callback = std::move(callback)] {
    if (!state->valid) return;
    GuardedCall("content completion " + state->key, [&] { callback(ContentHandle(state)); });
  });
}

// --- Releasing

void CatalogueCore::Release(const ContentHandle& handle) {
  const auto& state = handle.state();
  if (!state || !state->valid) {
    Log::Warning("Content release ignored: the handle is already released or was never loaded" +
                 (state ? " (" + Quoted(state->key) + ")" : std::string()));
    return;
  }
  // A live instance is released together with its object. When the object is gone or not built
  // yet, only the handle is invalidated.
  if (state->kind == HandleKind::Instance)
    if (auto object = state->instance.Weak().lock(); object && instances_.contains(object->InstanceId())) {
      ReleaseInstance(*object);
      return;
    }
  Invalidate(*state);
}

bool CatalogueCore::ReleaseInstance(GameObject& instance) {
  auto it = instances_.find(instance.InstanceId());
  if (it == instances_.end()) {
    Log::Warning("Content instance release ignored: " + Quoted(instance.name()) +
                 " was not made by the content catalogue or is already released");
    return false;
  }
  // Holds the state while its table entry is erased. Erasing before the destroy means the next
  // sweep finds no entry for this id.
  auto state = it->second.state;
  instances_.erase(it);
  Invalidate(*state);
  world_.Destroy(instance);
  return true;
}

void CatalogueCore::Invalidate(HandleState& state) {
  // The handle is marked invalid and emptied before its operation fails, so code reacting to that
  // failure sees a released handle. Key, status, error and locations keep their values.
  state.valid = false;
  state.callbacks.clear();
  state.asset.reset();
  state.instance.Reset();
  if (!state.done) state.operation->Fail("released before it completed");
  DropReference(state);
}

void CatalogueCore::DropReference(HandleState& state) {
  // Taking the pointer out of the state makes a second call harmless. With two handles on a load,
  // the first drop goes from 2 to 1 and stops; the second reaches 0 and lets the asset go.
  auto record = std::move(state.record);
  state.record.reset();
  if (!record || --record->references > 0) return;
  record->asset.reset();
  if (!record->done) record->abandoned = true;
  // After a failed load, a retry may occupy the slot while old handles still hold the failed
  // record, so only this record's own slot is erased.
  if (auto it = loads_.find(record->key); it != loads_.end() && it->second == record) loads_.erase(it);
}

void CatalogueCore::SweepInstances() {
  // An instance only goes by being destroyed, so with no destroy since the last sweep there is nothing to do.
  if (Object::DestroyCount() == swept_at_destroy_count_) return;
  // Stored before the work below, so a destroy set off by the sweep itself changes the count and
  // brings another sweep.
  swept_at_destroy_count_ = Object::DestroyCount();
  // Every object goes by a destroy, which the world's log tells: only those are looked up.
  for (const std::uint64_t id : world_.TakeDestroyed(destroy_reader_)) {
    auto it = instances_.find(id);
    if (it == instances_.end()) continue;
    auto state = it->second.state;
    instances_.erase(it);
    Invalidate(*state);
  }
}

// --- Inspection

int CatalogueCore::ReferenceCount(std::string_view key) const {
  // Only the key's current load counts. A failed load has left the table, so the result is 0 even
  // while its handles are unreleased.
  auto it = loads_.find(key);
  return it == loads_.end() ? 0 : it->second->references;
}

bool CatalogueCore::IsLoaded(std::string_view key) const {
  auto it = loads_.find(key);
  return it != loads_.end() && it->second->status == ContentStatus::Succeeded && it->second->asset;
}

// --- Scheduling on the main-thread queue

std::uint64_t CatalogueCore::DueFrame(std::string_view key) const {
  int delay = delay_;
  // A key's own delay replaces the general one rather than adding to it. In frame 10, delay 0
  // gives frame 11 and delay 2 gives 13, so nothing is due in the frame that asked.
  if (auto it = key_delay_.find(key); !key.empty() && it != key_delay_.end()) delay = it->second;
  return world_.frameCount() + 1 + static_cast<std::uint64_t>(delay);
}

void CatalogueCore::Schedule(std::uint64_t frame, std::function<void()> work) {
  // Work may capture a bare this: the core owns the queue, and Pump keeps the core alive while
  // tasks run.
  tasks_.push_back({frame, std::move(work)});
  PostPump();
}

void CatalogueCore::PostPump() {
  // One posted pump serves the whole queue. Pump clears the flag before running work, so tasks
  // scheduled meanwhile can post the next one.
  if (pump_posted_) return;
  pump_posted_ = true;
  std::weak_ptr<CatalogueCore> weak = weak_from_this();
  world_.PostToMainThread([weak] {
    if (auto core = weak.lock()) core->Pump();
  });
}

void CatalogueCore::Pump() {
  pump_posted_ = false;
  const std::uint64_t now = world_.frameCount();
  std::vector<Task> due;
  std::vector<Task> later;
  for (auto& task : tasks_) (task.frame <= now ? due : later).push_back(std::move(task));
  // Replaced before any work runs, so tasks scheduled by that work are appended here and do not
  // disturb the loop over due.
  tasks_ = std::move(later);
  auto self = shared_from_this();  // a completion may drop the catalogue's world service
  for (std::size_t i = 0; i < due.size(); ++i) {
    if (StopRequested()) {  // the rest completes in a later frame, first
      tasks_.insert(tasks_.begin(), std::make_move_iterator(due.begin() + i), std::make_move_iterator(due.end()));
      break;
    }
    GuardedCall("content completion", due[i].work);
  }
  if (!tasks_.empty()) PostPump();
}

}  // namespace engine::content_detail
