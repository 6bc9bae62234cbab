#pragma once
// Base of the game's single-instance scene components. Each type has one registered
// instance; when none is registered (or it was destroyed) Instance() finds the first
// active object of the type in the loaded scenes and caches the result.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

template <class T>
class SingletonComponent : public engine::Component {
 public:
  static engine::Ref<T> Instance() { return Found(); }
  static bool Exists() { return Current() != nullptr; }
  // The same instance as a plain, non-owning pointer (nullptr when there is none): for checks
  // made every physics step, which need no reference of their own.
  static T* Current() { return Found().Get(); }

  // Registers this object's component of the type; a live other instance keeps the slot.
  bool SetInstance() {
    engine::Ref<T> mine = gameObject().template GetComponent<T>();
    if (Slot() && !(Slot() == mine)) {
      // Made once per type: an object spawned while another lives (an emoji) warns each time.
      static const std::string warning =
          "[SingletonComponent] Instance already set for type " + engine::TypeName(typeid(T));
      engine::Log::Warning(warning);
      return false;
    }
    Slot() = mine;
    return true;
  }

 protected:
  void Awake() override { SetInstance(); }

 private:
  static engine::Ref<T>& Slot() {
    static engine::Ref<T> slot;
    return slot;
  }
  // The slot, filled from the loaded scenes when it is empty.
  static engine::Ref<T>& Found() {
    if (!Slot() && engine::World::HasCurrent()) Slot() = engine::World::Current().FindObjectOfType<T>();
    return Slot();
  }
};
