// The remote-configuration client against a local server on 127.0.0.1: the dependency check,
// defaults, fetch, activation and reading; the cache expiry; each kind of failed fetch with
// its status and exception; every step completing on the main thread in a later frame. And
// the local analytics client. Frames are driven until done, up to a frame cap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/net/analytics_client.h"
#include "engine/net/remote_config_client.h"
#include "support/local_web_server.h"

namespace {

using engine::DependencyStatus;
using engine::RemoteConfigClient;
using engine::RemoteConfigSettings;
using engine::TaskStatus;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Frames are about 1 ms apart, so the cap stops a stuck step after some seconds.
constexpr int kFrameCap = 20000;
// The /huge route wraps this many x characters in 15 bytes of JSON, so its body is 1015 bytes and
// just passes the cap.
constexpr std::size_t kDocumentCap = 1000;  // bytes, for the size case

testsupport::LocalWebServer::Routes Routes() {
  return [](httplib::Server& routes, testsupport::LocalWebServer& self) {
    using httplib::Request, httplib::Response;
    // The body is taken by value and copied into the handler, because the server runs the handler
    // long after this call has returned.
    const auto serve = [&routes](const char* path, std::string body) {
      routes.Get(path, [body](const Request&, Response& res) { res.set_content(body, "application/json"); });
    };
    serve("/config.json", R"({"greeting":"hello","colour":"red"})");
    serve("/other.json", R"({"greeting":"bye"})");
    serve("/not-json", "greeting=hello");
    serve("/array", R"(["greeting","hello"])");
    serve("/number", R"({"greeting":"hello","count":3})");
    serve("/huge", R"({"greeting":")" + std::string(kDocumentCap, 'x') + R"("})");
    routes.Get("/error", [](const Request&, Response& res) { res.status = 500; });
    // Hold comes before the content is set, so the client gets no answer while the request is
    // held. The handler keeps a reference to self, which must therefore outlive it.
    routes.Get("/slow", [&self](const Request&, Response& res) {
      self.Hold();
      res.set_content("{}", "application/json");
    });
  };
}

class RemoteConfigClientTest : public ::testing::Test {
 protected:
  RemoteConfigClientTest() { engine::Log::SetEcho(false); }

  // Reconfigures the client belonging to the fixture's world, so a later call changes the settings
  // behind references handed out earlier. An empty path leaves the address empty, which stands for
  // none set. The one-second limit keeps the slow case short.
  RemoteConfigClient& Client(std::string path) {
    RemoteConfigSettings settings;
    settings.serverAddress = path.empty() ? "" : server.Url(path);
    settings.timeoutSeconds = 1;
    settings.maxDocumentBytes = kDocumentCap;
    auto& client = RemoteConfigClient::Of(world);
    client.Configure(settings);
    return client;
  }
  // Runs frames about 1 ms apart until the step is done; checks it completed on the main
  // thread in a later frame than it started.
  template <class Task>
  std::shared_ptr<Task> Run(std::shared_ptr<Task> task) {
    struct Seen {
      std::uint64_t frame = 0;
      std::thread::id thread;
    };
    // The step was started while the argument was evaluated and no frame has run since, so this is
    // still the frame it started in.
    const std::uint64_t started = world.frameCount();
    // Shared with the callback rather than captured by reference: if the cap ends the loop first,
    // the task may still hold the callback after this function has returned.
    auto seen = std::make_shared<Seen>();
    task->OnCompleted([seen, world = &world](engine::AsyncOperation&) {
      seen->frame = world->frameCount();
      seen->thread = std::this_thread::get_id();
    });
    // Checked before the first frame, so a step that completes inside the call that starts it
    // fails here.
    EXPECT_FALSE(task->isDone()) << "not at once";
    EXPECT_EQ(task->status(), TaskStatus::Running);
    // The sleep gives real time to work outside the main thread; without it the frames could run
    // out before the server has answered.
    for (int i = 0; i < kFrameCap && !task->isDone(); ++i) {
      world.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(task->isDone());
    // If the callback never ran, frame is still 0 and the thread id matches no thread, so both
    // checks fail as well.
    EXPECT_GT(seen->frame, started);
    EXPECT_EQ(seen->thread, std::this_thread::get_id());
    return task;
  }

  // Members are destroyed in reverse order of declaration, so moving this below the world would
  // break that.
  testsupport::LocalWebServer server{Routes()};  // outlives the world
  engine::World world;
};

TEST_F(RemoteConfigClientTest, TheDependenciesAreAvailableExactlyWhenAnAddressIsSet) {
  // Both checks go to the same world's client with only the address changed, so the answer has to
  // follow the current settings.
  EXPECT_EQ(Run(Client("").CheckAndFixDependenciesAsync())->result(), DependencyStatus::UnavailableNoServerAddress);
  EXPECT_EQ(Run(Client("/config.json").CheckAndFixDependenciesAsync())->result(), DependencyStatus::Available);
  EXPECT_STREQ(engine::DependencyStatusName(DependencyStatus::UnavailableNoServerAddress), "UnavailableNoServerAddress");
  EXPECT_STREQ(engine::DependencyStatusName(DependencyStatus::Available), "Available");
  EXPECT_STREQ(engine::DependencyStatusName(DependencyStatus::UnavailableOther), "UnavailableOther");
  const RemoteConfigClient::App app = Client("/config.json").DefaultApp();
  EXPECT_FALSE(app.name.empty());
  EXPECT_EQ(app.serverAddress, server.Url("/config.json"));
}

TEST_F(RemoteConfigClientTest, FetchedValuesAreReadOnlyOnceActivatedAndDefaultsFillTheRest) {
  RemoteConfigClient& client = Client("/config.json");
  // The keys cover each source: greeting is in the defaults and the document, size only in the
  // defaults, colour only in the document, and missing in neither.
  EXPECT_EQ(Run(client.SetDefaultsAsync({{"greeting", "default"}, {"size", "big"}}))->status(),
            TaskStatus::Completed);
  EXPECT_EQ(client.GetValue("greeting"), "default");

  const auto fetch = Run(client.FetchAsync(0));
  EXPECT_EQ(fetch->status(), TaskStatus::Completed);
  EXPECT_TRUE(fetch->succeeded());
  EXPECT_TRUE(fetch->exception().empty());
  // A fetch only stores the document; reading still gives the default until ActivateAsync puts the
  // fetched values in place.
  EXPECT_EQ(client.GetValue("greeting"), "default") << "not activated yet";

  EXPECT_TRUE(Run(client.ActivateAsync())->result()) << "values changed";
  EXPECT_EQ(client.GetValue("greeting"), "hello");
  EXPECT_EQ(client.GetValue("colour"), "red");
  EXPECT_EQ(client.GetValue("size"), "big") << "from the defaults";
  EXPECT_EQ(client.GetValue("missing"), "");
  EXPECT_FALSE(Run(client.ActivateAsync())->result()) << "nothing new fetched";

  // This time there is a new fetch to activate, but its values equal the active ones, so the
  // result tells whether values changed, not whether a fetch took place.
  Run(client.FetchAsync(0));
  EXPECT_FALSE(Run(client.ActivateAsync())->result()) << "the same values fetched again";
}

TEST_F(RemoteConfigClientTest, ACacheExpiryOfZeroFetchesEveryTimeALongerOneKeepsTheLastFetch) {
  RemoteConfigClient& client = Client("/config.json");
  Run(client.FetchAsync(0));
  Run(client.FetchAsync(0));
  EXPECT_EQ(server.Requests("/config.json"), 2);
  // A fetch answered from the kept document still completes, and in a later frame as Run checks,
  // but sends no request: the count stays at 2.
  EXPECT_EQ(Run(client.FetchAsync(3600))->status(), TaskStatus::Completed);
  EXPECT_EQ(server.Requests("/config.json"), 2) << "kept for an hour";
  // Two seconds make the last fetch older than the expiry of 1 used next, so the third request
  // goes out.
  world.RunSeconds(2);
  Run(client.FetchAsync(1));
  EXPECT_EQ(server.Requests("/config.json"), 3) << "older than a second";
}

TEST_F(RemoteConfigClientTest, AFailedFetchIsFaultedWithItsReasonAndChangesNoValue) {
  const std::string down = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/config.json";
  const struct {
    const char* name;
    std::string address;  // empty: none set
    const char* reason;   // part of the exception
  } cases[] = {
      {"no address", "", "no server address is set"},
      {"server down", down, "connect"},
      {"slow past the limit", server.Url("/slow"), "timed out"},
      {"server error", server.Url("/error"), "HTTP 500"},
      {"document over the cap", server.Url("/huge"), "body too large"},
      {"not JSON", server.Url("/not-json"), "parse error"},
      {"not an object", server.Url("/array"), "the document is not a JSON object"},
      {"a value that is not text", server.Url("/number"), "parameter \"count\" is not text"},
      {"not a web address", "ftp://127.0.0.1/config.json", "\"ftp\""},
  };
  // The starting value "bye" differs from the "hello" in the /number document. If a fetch stored
  // greeting before it refused count, the last check of that case would show it.
  RemoteConfigClient& client = Client("/other.json");
  Run(client.FetchAsync(0));
  Run(client.ActivateAsync());
  // An assertion, since the cases below prove nothing unless this value is active first.
  ASSERT_EQ(client.GetValue("greeting"), "bye");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Copying the current settings keeps the one-second limit and the 1000-byte cap, which the
    // slow and the oversized cases depend on.
    RemoteConfigSettings settings = client.settings();
    settings.serverAddress = c.address;
    client.Configure(settings);
    // Zero expiry forces a real attempt; with a longer one the successful fetch above could answer
    // instead.
    const auto fetch = Run(client.FetchAsync(0));
    EXPECT_EQ(fetch->status(), TaskStatus::Faulted);
    EXPECT_TRUE(fetch->isFaulted());
    EXPECT_FALSE(fetch->succeeded());
    EXPECT_THAT(fetch->exception(), StartsWith("RemoteConfigFetchError: "));
    EXPECT_THAT(fetch->exception(), HasSubstr(c.reason));
    // A failed fetch must leave nothing behind to activate, so this reports no change.
    EXPECT_FALSE(Run(client.ActivateAsync())->result());
    EXPECT_EQ(client.GetValue("greeting"), "bye");
  }
  EXPECT_STREQ(engine::TaskStatusName(TaskStatus::Faulted), "Faulted");
  EXPECT_STREQ(engine::TaskStatusName(TaskStatus::Canceled), "Canceled");
  EXPECT_STREQ(engine::TaskStatusName(TaskStatus::Completed), "Completed");
}

TEST_F(RemoteConfigClientTest, AWorldDestroyedDuringAFetchLeavesItRunning) {
  // Declared outside the block so that the task can still be examined once its world is gone.
  std::shared_ptr<engine::RemoteTask> fetch;
  {
    engine::World doomed;
    RemoteConfigSettings settings;
    settings.serverAddress = server.Url("/slow");
    RemoteConfigClient::Of(doomed).Configure(settings);
    fetch = RemoteConfigClient::Of(doomed).FetchAsync(0);
    // A few frames get the fetch under way, while the held route keeps it from finishing before
    // the world is destroyed.
    doomed.RunFrames(3);
  }
  EXPECT_FALSE(fetch->isDone());
  EXPECT_EQ(fetch->status(), TaskStatus::Running);
}

TEST(AnalyticsClient, SwitchingCollectionOnIsRecordedAndLoggedOnly) {
  engine::Log::SetEcho(false);
  // The log is shared by the whole process, so it is emptied to make sure the line found below was
  // written by this test.
  engine::Log::Clear();
  engine::World world;
  auto& analytics = engine::AnalyticsClient::Of(world);
  EXPECT_FALSE(analytics.collectionEnabled());
  analytics.SetAnalyticsCollectionEnabled(true);
  // Looked up afresh, to show that the switch is kept with the world and not just in the reference
  // used above.
  EXPECT_TRUE(engine::AnalyticsClient::Of(world).collectionEnabled());
  EXPECT_TRUE(engine::Log::Contains("[Analytics] Data collection switched on (local: nothing is sent)"));
}

}  // namespace
