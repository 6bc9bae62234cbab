// The single-instance base: the registered instance, the plain pointer the per-step checks
// use, the fallback search once the instance is gone, and the warning of a second instance
// (word for word, per type, every time).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/base/singleton_component.h"

namespace {

// Two component types on the same base template, so the tests can show that an instance of one
// type neither fills the slot of the other nor counts in its warnings.
class Lamp : public SingletonComponent<Lamp> {};
class Bell : public SingletonComponent<Bell> {};

// The log is emptied before each test because Lines() searches the whole of it. The world is torn
// down while echo is still off.
class SingletonTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    world_ = std::make_unique<engine::World>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
  }
  void TearDown() override {
    world_.reset();
    engine::Log::SetEcho(true);
  }
  // Counts the warnings whose whole text equals the given one. Each comparison adds 0 or 1, so an
  // entry at another level or with extra words adds nothing.
  static int Lines(const std::string& text) {
    int count = 0;
    for (const auto& entry : engine::Log::Entries())
      count += entry.level == engine::LogLevel::Warning && entry.text == text;
    return count;
  }
  std::unique_ptr<engine::World> world_;
};

TEST_F(SingletonTest, CurrentIsTheInstanceAndFindsTheNextOneOnceItIsGone) {
  EXPECT_EQ(Lamp::Current(), nullptr) << "none in the world";
  EXPECT_FALSE(Lamp::Instance());

  auto first = world_->CreateGameObject("First");
  const engine::Ref<Lamp> lamp = first->AddComponent<Lamp>();
  auto second = world_->CreateGameObject("Second");
  second->AddComponent<Lamp>();
  ASSERT_TRUE(lamp);
  EXPECT_EQ(Lamp::Current(), lamp.Get());
  EXPECT_EQ(Lamp::Instance().Get(), lamp.Get());
  EXPECT_EQ(Bell::Current(), nullptr) << "each type has its own slot";

  // The second lamp was added while the first held the slot, so once the first is gone Current()
  // can only return it by searching the world.
  world_->DestroyImmediate(*first);
  Lamp* next = Lamp::Current();
  ASSERT_NE(next, nullptr) << "the search finds the other lamp";
  EXPECT_EQ(&next->gameObject(), second.Get());
  EXPECT_EQ(Lamp::Instance().Get(), next);

  world_->DestroyImmediate(*second);
  EXPECT_EQ(Lamp::Current(), nullptr);
}

TEST_F(SingletonTest, EverySecondInstanceWarnsWithItsOwnTypeName) {
  world_->CreateGameObject("Lamp 1")->AddComponent<Lamp>();
  world_->CreateGameObject("Bell 1")->AddComponent<Bell>();
  // i runs from 2 to 4, so three lamps follow the first one. That gives three lamp warnings, while
  // the single extra bell gives one.
  for (int i = 2; i <= 4; ++i) world_->CreateGameObject("Lamp " + std::to_string(i))->AddComponent<Lamp>();
  world_->CreateGameObject("Bell 2")->AddComponent<Bell>();

  const std::string lamp = "[SingletonComponent] Instance already set for type " + engine::TypeName(typeid(Lamp));
  const std::string bell = "[SingletonComponent] Instance already set for type " + engine::TypeName(typeid(Bell));
  ASSERT_NE(lamp, bell);
  EXPECT_EQ(Lines(lamp), 3);
  EXPECT_EQ(Lines(bell), 1);
}

}  // namespace
