#pragma once
// Weak references to scene objects. A reference reads as empty once its object has
// been destroyed, even while the memory is still kept for the rest of the frame.
#include <memory>
#include <stdexcept>

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: reads like a null reference
  Ref(const std::shared_ptr<T>& object) : weak_(object), object_(object.get()) {}  // NOLINT: implicit on purpose
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : weak_(other.Weak()), object_(other.object_) {}  // NOLINT

  // The object, or nullptr when it is gone or destroyed. Scene objects live on the main
  // thread, so a reference that has not expired still points at a live object.
  T* Get() const { return !weak_.expired() && !object_->IsDestroyed() ? object_ : nullptr; }
  std::shared_ptr<T> Lock() const {
    auto locked = weak_.lock();
    return locked && !locked->IsDestroyed() ? locked : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }

  // Dereferencing an empty reference throws; the callback barrier logs it.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  bool operator==(const Ref& other) const {
    return !weak_.owner_before(other.weak_) && !other.weak_.owner_before(weak_);
  }
  bool operator==(const T* raw) const { return Get() == raw; }
  void Reset() {
    weak_.reset();
    object_ = nullptr;
  }
  const std::weak_ptr<T>& Weak() const { return weak_; }

 private:
  T* Checked() const {
    T* object = Get();
    if (!object) throw std::logic_error("the referenced object has been destroyed or was never set");
    return object;
  }
  template <class U>
  friend class Ref;
  std::weak_ptr<T> weak_;
  T* object_ = nullptr;  // what weak_ points at; read only while weak_ has not expired
};

}  // namespace engine
