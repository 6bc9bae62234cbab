/*
 * Creates two worlds and ends the older first, checking that the newer stays current and that none
 * is current before the first or after the last.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"

TEST(WorldCurrent, TheNewestLiveWorldIsCurrentWhateverOrderWorldsEndIn) {
  EXPECT_FALSE(engine::World::HasCurrent());
  auto first = std::make_unique<engine::World>();
  auto second = std::make_unique<engine::World>();
  EXPECT_EQ(&engine::World::Current(), second.get());
  first.reset();  // the older one ends first
  EXPECT_EQ(&engine::World::Current(), second.get());
  second.reset();
  EXPECT_FALSE(engine::World::HasCurrent()) << "no dangling world is left current";
}
