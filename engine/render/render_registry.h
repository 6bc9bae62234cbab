#pragma once
// What there is to draw: mesh renderers, particle systems and lights register here while
// they are switched on. A world service without any GL, so headless runs keep it too.
#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

class World;
class MeshRenderer;
class ParticleSystem;
class DirectionalLight;

template <class T>
class RegisteredList {
 public:
  void Add(const std::shared_ptr<T>& item) {
    Remove(item.get());
    items_.push_back(item);
  }
  void Remove(const T* item) {
    std::erase_if(items_, [item](const std::weak_ptr<T>& w) {
      auto locked = w.lock();
      return !locked || locked.get() == item;
    });
  }
  // The live entries in the order they were switched on.
  std::vector<std::shared_ptr<T>> Live() const {
    std::vector<std::shared_ptr<T>> live;
    live.reserve(items_.size());
    for (const auto& w : items_)
      if (auto locked = w.lock(); locked && !locked->IsDestroyed()) live.push_back(std::move(locked));
    return live;
  }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<std::weak_ptr<T>> items_;
};

struct RenderRegistry {
  RegisteredList<MeshRenderer> meshRenderers;
  RegisteredList<ParticleSystem> particleSystems;
  RegisteredList<DirectionalLight> lights;

  static RenderRegistry& Of(World& world);
};

}  // namespace engine
