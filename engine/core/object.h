#pragma once
// Base of everything in a scene: a name, an id and the destroyed flag.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  bool IsDestroyed() const { return destroyed_; }
  std::uint64_t InstanceId() const { return id_; }
  // How many destroy marks all objects have had so far: unchanged means none was destroyed since.
  static std::uint64_t DestroyCount() { return destroy_count_; }

 protected:
  Object();
  void MarkDestroyed() {
    destroyed_ = true;
    ++destroy_count_;
  }

 private:
  friend class World;
  bool destroyed_ = false;
  std::uint64_t id_;
  static inline std::uint64_t destroy_count_ = 0;  // scene objects are destroyed on the main thread
};

// Demangled C++ type name, e.g. "GameManager" or "engine::Transform".
std::string TypeName(const std::type_info& info);

}  // namespace engine
