#pragma once
// A world on the simulated clock with counted content templates, for the spawner tests.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/content/content_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/gameplay/gameplay_hooks.h"
#include "game/gameplay/level_generator.h"
#include "game/themes/theme_hooks.h"
#include "game/spawners/content_reference.h"
#include "state_test_fixture.h"

namespace spawner_test {

class SpawnerTest : public state_test::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    InstallGameplayHooks();
    InstallThemeHooks();
    world_ = std::make_unique<engine::World>();
  }
  void TearDown() override {
    world_.reset();
    StateTest::TearDown();
  }

  engine::World& world() { return *world_; }
  engine::ContentCatalogue& catalogue() { return engine::ContentCatalogue::Of(world()); }

  // A template under key whose loads are counted in loads[key]; build fills each object.
  ContentRef AddTemplate(const std::string& key, std::function<void(engine::GameObject&)> build = {}) {
    catalogue().Register(key, {}, [this, key, build] {
      ++loads[key];
      return std::make_shared<engine::Template>(key, [build](engine::GameObject& root) {
        if (build) build(root);
      });
    });
    return MakeContentReference(key);
  }
  // A template under key whose every load fails.
  ContentRef AddFailingTemplate(const std::string& key) {
    catalogue().Register(key, {}, [this, key]() -> std::shared_ptr<engine::Asset> {
      ++loads[key];
      return nullptr;
    });
    return MakeContentReference(key);
  }

  engine::Ref<engine::GameObject> Make(std::string name, engine::Transform* parent = nullptr) {
    return world().CreateGameObject(std::move(name), parent);
  }
  template <class T>
  engine::Ref<T> MakeSpawner() {
    return Make(engine::TypeName(typeid(T)))->template AddComponent<T>();
  }
  // A level builder that never builds, with a car parent and a road parent.
  engine::Ref<LevelGenerator> MakeLevelBuilder() {
    auto builder = Make("LevelGenerator")->AddComponent<LevelGenerator>();
    builder->SetEnabled(false);
    builder->carObjectParent = Make("Cars");
    builder->roadParent = Make("Roads");
    return builder;
  }

  void Frames(int count) { world().RunFrames(count); }

  std::map<std::string, int> loads;

 private:
  std::unique_ptr<engine::World> world_;
};

}  // namespace spawner_test
