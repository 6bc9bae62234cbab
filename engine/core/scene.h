#pragma once
// A loaded scene: a name and its root objects.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

struct Scene {
  int handle = 0;
  std::string name;
  std::vector<std::shared_ptr<GameObject>> roots;
  bool isLoaded = false;
};

}  // namespace engine
