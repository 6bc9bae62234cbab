#pragma once
// A reference to one object template of the content catalogue, as the spawners hold it.
// The spawners' maps use the reference itself as the key (by identity): two references that
// name the same template are two keys, with a load each.
#include <memory>
#include <string>

namespace engine {
class World;
}

class ContentReference {
 public:
  explicit ContentReference(std::string key) : key_(std::move(key)) {}

  const std::string& RuntimeKey() const { return key_; }
  // Whether the world's content catalogue has an entry with the key.
  bool RuntimeKeyIsValid(engine::World& world) const;
  // The key as text, for messages.
  const std::string& ToString() const { return key_; }

 private:
  std::string key_;
};

using ContentRef = std::shared_ptr<const ContentReference>;

inline ContentRef MakeContentReference(std::string key) {
  return std::make_shared<const ContentReference>(std::move(key));
}
