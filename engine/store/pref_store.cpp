/*
 * Holds the process-wide preference store in one slot guarded by a mutex; Current fills it on
 * demand and Install replaces its content.
 */
#include "engine/store/pref_store.h"

#include <mutex>

#include "engine/store/memory_pref_store.h"

namespace engine {
namespace {
struct Installed {
  std::mutex mutex;
  std::shared_ptr<PrefStore> store;
};
Installed& Slot() {
  // Built on first use, exactly once even when threads race.
  static Installed installed;
  return installed;
}
}  // namespace

PrefStore& Prefs::Current() {
  auto& slot = Slot();
  std::lock_guard lock(slot.mutex);
  if (!slot.store) slot.store = std::make_shared<MemoryPrefStore>();
  return *slot.store;
}

void Prefs::Install(std::shared_ptr<PrefStore> store) {
  auto& slot = Slot();
  std::lock_guard lock(slot.mutex);
  slot.store = std::move(store);
}

}  // namespace engine
