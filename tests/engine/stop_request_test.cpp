// A stop request in the middle of a frame: the main-thread queue, content completions and
// scene requests leave their rest for a later frame, in order, and nothing is lost.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_catalogue.h"
#include "engine/core/stop_request.h"
#include "engine/platform/application.h"
#include "support/world_fixture.h"

namespace enginetest {
namespace {

class StopRequestTest : public WorldFixture {
 protected:
  StopRequestTest() { engine::ClearStopRequest(); }
  ~StopRequestTest() override { engine::ClearStopRequest(); }
};

TEST_F(StopRequestTest, TheApplicationAndTheEngineShareOneRequest) {
  EXPECT_FALSE(engine::Application::StopRequested());
  engine::Application::RequestStop();
  EXPECT_TRUE(engine::StopRequested());
  engine::Application::ClearStopRequest();
  EXPECT_FALSE(engine::StopRequested());
}

TEST_F(StopRequestTest, PostedWorkAfterTheRequestWaitsAndKeepsItsOrder) {
  std::vector<int> ran;
  for (int i = 0; i < 100; ++i)
    world.PostToMainThread([&ran, i] {
      ran.push_back(i);
      if (i == 9) engine::RequestStop();
    });
  world.Frame();
  EXPECT_EQ(ran.size(), 10u);
  world.PostToMainThread([&ran] { ran.push_back(100); });
  world.Frame();
  EXPECT_EQ(ran.size(), 10u) << "nothing more while the stop stands";
  engine::ClearStopRequest();
  world.Frame();
  ASSERT_EQ(ran.size(), 101u);
  for (int i = 0; i <= 100; ++i) EXPECT_EQ(ran[i], i);
}

TEST_F(StopRequestTest, ManyInstantiationsEndAtTheRequestAndTheRestFollowLater) {
  // The first request starts the template's load; the others wait on it and are built as it
  // ends (one loop), then a second batch on the finished load (the completion queue).
  auto& catalogue = engine::ContentCatalogue::Of(world);
  std::vector<std::string> built;
  int stop_at = 25;
  catalogue.Register("Car", {}, std::make_shared<engine::Template>("Car", [&](engine::GameObject& root) {
                       built.push_back(root.name());
                       if (static_cast<int>(built.size()) == stop_at) engine::RequestStop();
                     }));
  auto parent = Make("Cars");
  constexpr int kCars = 400;
  std::vector<engine::ContentHandle> handles;
  const auto request = [&] {
    for (int i = 0; i < kCars; ++i) handles.push_back(catalogue.InstantiateAsync("Car", &parent->transform()));
  };
  for (int batch = 0; batch < 2; ++batch) {
    SCOPED_TRACE(batch ? "on the finished load" : "waiting on the load");
    built.clear();
    stop_at = 25;
    request();
    world.Frame();
    EXPECT_EQ(built.size(), 25u) << "the frame ends at the request";
    world.RunFrames(3);
    EXPECT_EQ(built.size(), 25u);
    engine::ClearStopRequest();
    world.RunFrames(2);
    EXPECT_EQ(built.size(), static_cast<std::size_t>(kCars)) << "none lost";
  }
  EXPECT_EQ(parent->transform().childCount(), 2 * kCars);
  for (const auto& handle : handles) EXPECT_EQ(handle.Status(), engine::ContentStatus::Succeeded);
  for (const auto& handle : handles) catalogue.Release(handle);
}

TEST_F(StopRequestTest, SceneRequestsAndRunSecondsWaitForTheStopToGo) {
  world.RegisterScene("Play", [](engine::World& w) { w.CreateGameObject("Board"); });
  world.LoadSceneAsync("Play");
  engine::RequestStop();
  world.RunSeconds(1);
  EXPECT_EQ(world.frameCount(), 0u) << "no frame runs once a stop is asked for";
  world.RunFrames(2);
  EXPECT_FALSE(world.IsSceneLoaded("Play"));
  engine::ClearStopRequest();
  world.Frame();
  EXPECT_TRUE(world.IsSceneLoaded("Play"));
}

}  // namespace
}  // namespace enginetest
