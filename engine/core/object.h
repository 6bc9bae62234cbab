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

 protected:
  Object();
  void MarkDestroyed() { destroyed_ = true; }

 private:
  friend class World;
  bool destroyed_ = false;
  std::uint64_t id_;
};

// Demangled C++ type name, e.g. "GameManager" or "engine::Transform".
std::string TypeName(const std::type_info& info);

}  // namespace engine
