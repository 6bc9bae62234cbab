// Web requests against a local server on 127.0.0.1: the result of each kind of answer,
// completion on the main thread in a later frame, awaiting from a routine, aborting, and a
// world destroyed before its requests end. Frames are driven until done, up to a frame cap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/net/web_request.h"
#include "engine/render/image_codec.h"
#include "support/local_web_server.h"

namespace {

using engine::WebRequest;
using Result = WebRequest::Result;
using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Frames are about 1 ms apart, so the cap stops a stuck request after some seconds.
constexpr int kFrameCap = 20000;
// A multiple of the 1000-byte chunk, so the chunked body ends exactly here. Caps of 3999 and 4000
// then test both sides of the limit with the same bodies.
constexpr std::size_t kBigBytes = 4000;  // the long bodies, sent in 1000-byte chunks when chunked
constexpr const char* kText = "not a picture";

// Encodes the same solid 3 x 2 texture on each call. The route serves these bytes and the result
// table takes its expected body size from them, so a change here carries over to both, but not to
// the literal sizes 3, 2 and "3x2" in the checks.
std::vector<std::uint8_t> PictureBytes() {
  return engine::EncodePng(engine::SolidTexture(3, 2, engine::Color{1, 0, 0, 1}));
}

using testsupport::ClosedPort;

// The server: a picture, a text, redirects, long bodies, and an answer held back until the
// server goes.
testsupport::LocalWebServer::Routes Routes() {
  return [](httplib::Server& routes, testsupport::LocalWebServer& self) {
    using httplib::Request, httplib::Response;
    routes.Get("/picture.png", [](const Request&, Response& res) {
      const auto png = PictureBytes();
      res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    routes.Get("/text", [](const Request&, Response& res) { res.set_content(kText, "text/plain"); });
    routes.Get("/redirect", [](const Request&, Response& res) { res.set_redirect("/picture.png"); });
    // Redirects out of HTTP to a scheme that is refused when asked for directly, so the target of
    // a redirect is tested as well as the first address.
    routes.Get("/redirect-to-file", [](const Request&, Response& res) { res.set_redirect("file:///etc/hostname"); });
    routes.Get("/big", [](const Request&, Response& res) {
      res.set_content(std::string(kBigBytes, 'x'), "application/octet-stream");
    });
    routes.Get("/big-chunked", [](const Request&, Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
        // The provider is called again with the growing offset: 0, 1000, 2000 and 3000 each write
        // a chunk, and 4000 ends the body. A chunked answer announces no total length, so the
        // client can only find it too large while receiving it, unlike /big.
        if (offset >= kBigBytes) {
          sink.done();
          return true;
        }
        const std::string chunk(1000, 'y');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    routes.Get("/held", [&self](const Request&, Response& res) {
      self.Hold();
      res.set_content("late", "text/plain");
    });
  };
}

// When and where a completion callback ran.
struct Completion {
  // Counted rather than flagged, so that a callback run twice shows as 2.
  int calls = 0;
  std::uint64_t frame = 0;
  std::thread::id thread;
};

// Adds nothing of its own; the routine test needs some component to call StartRoutine on.
class Host : public engine::Component {};

class WebRequestTest : public ::testing::Test {
 protected:
  // The callback keeps a reference to seen, so the Completion must stay at the same address until
  // the operation has completed or will not complete any more.
  void Watch(engine::AsyncOperation& operation, Completion& seen) {
    operation.OnCompleted([this, &seen](engine::AsyncOperation&) {
      ++seen.calls;
      seen.frame = world.frameCount();
      seen.thread = std::this_thread::get_id();
    });
  }
  // Runs frames about 1 ms apart until done() holds, at most kFrameCap of them.
  template <class Done>
  bool RunUntil(Done done) {
    // The condition is tested before each frame, so one that already holds runs no frame at all.
    for (int i = 0; i < kFrameCap && !done(); ++i) {
      world.Frame();
      // Gives the server and the transfer real time to progress between frames. With at least 1 ms
      // per round, the cap of 20000 allows at least 20 seconds.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more after the loop, so a condition met by the very last frame still counts as
    // success.
    return done();
  }
  bool RunUntilDone(const engine::AsyncOperation& operation) {
    return RunUntil([&] { return operation.isDone(); });
  }

  const std::thread::id main_thread = std::this_thread::get_id();
  // Members are destroyed in reverse order of declaration, so this has to stay above world.
  testsupport::LocalWebServer server{Routes()};  // outlives the world
  engine::World world;
};

// Runs a table of requests, each with its own address, kind and body cap, and compares the whole
// visible state of each one after all have ended.
TEST_F(WebRequestTest, EachKindOfAnswerHasItsResult) {
  std::string undecodable;
  // Decodes the served text directly to learn the decoder's own message. The "not a picture" case
  // expects that message after its prefix, so the wording is not fixed here.
  engine::DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(kText), std::strlen(kText)), &undecodable);
  const std::string no_listener = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/picture.png";
  const std::string host_and_port = "127.0.0.1:" + std::to_string(server.port());
  const std::size_t whole = WebRequest::kDefaultMaxBodyBytes;
  struct Case {
    const char* name;
    std::string address;
    bool picture;
    std::size_t maxBodyBytes;
    Result result;
    ::testing::Matcher<const std::string&> error;
    // 0 where no HTTP answer came at all. The refused redirect keeps 302, the code of the answer
    // that sent it on.
    long code;
    std::size_t bodyBytes;  // kept on success and on protocol errors
  };
  // The last four cases pin the cap as inclusive: 4000 bytes fail with a cap of 3999 and pass with
  // 4000, both with a known length and chunked.
  const Case cases[] = {
      {"picture", server.Url("/picture.png"), true, whole, Result::Success, IsEmpty(), 200, PictureBytes().size()},
      {"redirected picture", server.Url("/redirect"), true, whole, Result::Success, IsEmpty(), 200,
       PictureBytes().size()},
      {"bytes", server.Url("/text"), false, whole, Result::Success, IsEmpty(), 200, std::strlen(kText)},
      {"missing", server.Url("/missing"), false, whole, Result::ProtocolError, Eq("HTTP 404"), 404, 0},
      {"missing picture", server.Url("/missing"), true, whole, Result::ProtocolError, Eq("HTTP 404"), 404, 0},
      {"nobody listening", no_listener, true, whole, Result::ConnectionError, Not(IsEmpty()), 0, 0},
      {"ftp", "ftp://" + host_and_port + "/picture.png", true, whole, Result::ConnectionError,
       HasSubstr("\"ftp\""), 0, 0},
      {"file", "file:///etc/hostname", false, whole, Result::ConnectionError, HasSubstr("\"file\""), 0, 0},
      {"no scheme", host_and_port + "/picture.png", false, whole, Result::ConnectionError, HasSubstr("no scheme"),
       0, 0},
      {"redirect to a file", server.Url("/redirect-to-file"), false, whole, Result::ConnectionError,
       HasSubstr("file"), 302, 0},
      {"not a picture", server.Url("/text"), true, whole, Result::DataProcessingError,
       Eq("not a picture: " + undecodable), 200, std::strlen(kText)},
      {"body over the cap", server.Url("/big"), false, kBigBytes - 1, Result::DataProcessingError,
       Eq("body too large"), 200, 0},
      {"chunked body over the cap", server.Url("/big-chunked"), false, kBigBytes - 1, Result::DataProcessingError,
       Eq("body too large"), 200, 0},
      {"body at the cap", server.Url("/big"), false, kBigBytes, Result::Success, IsEmpty(), 200, kBigBytes},
      {"chunked body at the cap", server.Url("/big-chunked"), false, kBigBytes, Result::Success, IsEmpty(), 200,
       kBigBytes},
  };
  // An empty decoder message would let the "not a picture" case pass without giving any reason.
  ASSERT_THAT(undecodable, Not(IsEmpty()));
  constexpr std::size_t kCount = std::size(cases);
  std::shared_ptr<WebRequest> requests[kCount];
  // Fixed arrays outside the loop, because the callbacks refer to these elements until the
  // requests end.
  Completion seen[kCount];
  for (std::size_t i = 0; i < kCount; ++i) {  // all at once: they run side by side
    const Case& c = cases[i];
    WebRequest::Limits limits;
    limits.maxBodyBytes = c.maxBodyBytes;
    requests[i] =
        c.picture ? WebRequest::GetTexture(world, c.address, limits) : WebRequest::Get(world, c.address, limits);
    Watch(*requests[i], seen[i]);
  }
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& request : requests)
      if (!request->isDone()) return false;
    return true;
  }));
  for (std::size_t i = 0; i < kCount; ++i) {
    const Case& c = cases[i];
    const WebRequest& request = *requests[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(request.address(), c.address);
    EXPECT_EQ(request.result(), c.result);
    EXPECT_EQ(request.succeeded(), c.result == Result::Success);
    EXPECT_THAT(request.error(), c.error);
    EXPECT_EQ(request.responseCode(), c.code);
    // The size test brings in the "not a picture" case, which fails but keeps its 13 bytes of
    // text. The other failures must leave no body behind, even where part of one had arrived.
    if (c.result == Result::Success || c.result == Result::ProtocolError || c.bodyBytes > 0)
      EXPECT_EQ(request.body().size(), c.bodyBytes);
    else
      EXPECT_THAT(request.body(), IsEmpty());
    if (c.picture && c.result == Result::Success) {
      ASSERT_TRUE(request.texture());
      EXPECT_EQ(request.texture()->width, 3);
      EXPECT_EQ(request.texture()->height, 2);
      // Column 2, row 1 is the last pixel of the 3 x 2 picture, so the far corner has to be
      // decoded too.
      EXPECT_EQ(engine::PixelAt(*request.texture(), 2, 1), (engine::Color{1, 0, 0, 1}));
    } else {
      // Also covers successful plain requests: only GetTexture yields a texture.
      EXPECT_FALSE(request.texture());
    }
    EXPECT_EQ(seen[i].calls, 1);
    EXPECT_EQ(seen[i].thread, main_thread);
  }
}

// The cap counts width times height and is inclusive: 3 x 2 gives 6 pixels, which pass with a cap
// of 6 and fail with 5.
TEST_F(WebRequestTest, APictureOverThePixelCapIsNotDecoded) {
  struct Case {
    std::size_t maxPicturePixels;
    Result result;
  };
  for (const Case c : {Case{6, Result::Success}, Case{5, Result::DataProcessingError}}) {  // the picture is 3 x 2
    SCOPED_TRACE(c.maxPicturePixels);
    WebRequest::Limits limits;
    limits.maxPicturePixels = c.maxPicturePixels;
    auto request = WebRequest::GetTexture(world, server.Url("/picture.png"), limits);
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_EQ(request->result(), c.result);
    EXPECT_EQ(static_cast<bool>(request->texture()), c.result == Result::Success);
    if (c.result != Result::Success) {
      // The 5 in the text is the cap of the failing case, so the two must change together.
      EXPECT_EQ(request->error(), "not a picture: picture too large (3 x 2 pixels, at most 5)");
    }
  }
}

TEST(WebAddress, OnlyHttpAndHttpsAddressesAreWebAddresses) {
  // The upper-case address shows that the scheme is compared without regard to case.
  for (const char* address : {"http://127.0.0.1/a.png", "https://example.org/", "HTTPS://EXAMPLE.ORG/x"})
    EXPECT_TRUE(WebRequest::IsWebAddress(address)) << address;
  // Besides other schemes, an empty address, one with no scheme and one with a leading space are
  // refused; the space is not trimmed.
  for (const char* address : {"", "example.org/a.png", "file:///etc/hostname", "ftp://example.org/a.png",
                              "mailto:someone@example.org", "javascript:alert(1)", "intent://scan/#Intent;end",
                              " https://example.org/"})
    EXPECT_FALSE(WebRequest::IsWebAddress(address)) << address;
}

// Starts requests from several places within and between frames and checks that each one, even if
// refused at once, completes in a strictly later frame.
TEST_F(WebRequestTest, CompletesOnTheMainThreadInALaterFrameThanItStarted) {
  struct Watched {
    std::shared_ptr<WebRequest> request;
    std::uint64_t startFrame = 0;
    Completion seen;
  };
  // Each entry has its own allocation, since the vector grows while callbacks still refer to the
  // seen of earlier entries.
  std::vector<std::unique_ptr<Watched>> watched;
  const std::string refused = "ftp://127.0.0.1/picture.png";  // ready at once: nothing to fetch
  const std::string fetched = server.Url("/text");
  const auto start = [&](const std::string& address) -> WebRequest& {
    auto& w = *watched.emplace_back(std::make_unique<Watched>());
    w.request = WebRequest::Get(world, address);
    // No frame runs between the start and this line, so the number is that of the starting frame.
    w.startFrame = world.frameCount();
    Watch(*w.request, w.seen);
    return *w.request;
  };
  // Started between frames, in step 2 (posted work and another request's completion) and in
  // step 8 (a frame hook). The posted work runs before the delivery of the requests started
  // after it is posted.
  for (const std::string& address : {refused, fetched}) {
    // The address is captured by value because the loop's list is gone by the time a frame runs
    // this.
    world.PostToMainThread([&, address] { start(address); });
    start(address);
    // This callback is added to the one from Watch, so the first request is still recorded while
    // its completion starts another.
    start(refused).OnCompleted([&, address](engine::AsyncOperation&) { start(address); });
  }
  bool hooked = false;
  world.AddPhaseHook(engine::FramePhase::Render, [&] {
    // The hook runs in every frame; exchange returns the old value, so only its first run starts
    // requests.
    if (std::exchange(hooked, true)) return;
    start(refused);
    start(fetched);
  });
  // Each of the two addresses gives four: one posted, one direct, one refused and the one its
  // completion starts. The hook adds two, 2 * 4 + 2 = 10.
  constexpr std::size_t kStarted = 10;
  ASSERT_TRUE(RunUntil([&] {
    // Some requests are only started while frames run. Without this test the wait could end when
    // the early ones are done.
    if (watched.size() < kStarted) return false;
    for (const auto& w : watched)
      if (!w->request->isDone()) return false;
    return true;
  }));
  ASSERT_EQ(watched.size(), kStarted);
  for (const auto& w : watched) {
    SCOPED_TRACE(w->request->address() + " started in frame " + std::to_string(w->startFrame));
    EXPECT_EQ(w->seen.calls, 1);
    EXPECT_GT(w->seen.frame, w->startFrame);
    EXPECT_EQ(w->seen.thread, main_thread);
  }
}

// The address is taken by value so that it lives in the routine itself. The world and seen are
// plain pointers and must outlive the routine.
engine::Routine FetchPicture(engine::World* world, std::string address, std::vector<std::string>* seen) {
  auto request = WebRequest::GetTexture(*world, std::move(address));
  // The local shared pointer keeps the request alive while the routine is suspended, and its
  // results are read after it resumes.
  co_await request;
  const auto texture = request->texture();
  seen->push_back(texture ? std::to_string(texture->width) + "x" + std::to_string(texture->height)
                          : "no picture: " + request->error());
}

TEST_F(WebRequestTest, ARoutineAwaitsARequest) {
  auto host = world.CreateGameObject("Host")->AddComponent<Host>();
  std::vector<std::string> seen;
  host->StartRoutine(FetchPicture(&world, server.Url("/picture.png"), &seen));
  host->StartRoutine(FetchPicture(&world, server.Url("/missing"), &seen));
  EXPECT_THAT(seen, IsEmpty());
  ASSERT_TRUE(RunUntil([&] { return seen.size() == 2; }));
  // The two requests run side by side, so either may finish first.
  EXPECT_THAT(seen, ::testing::UnorderedElementsAre("3x2", "no picture: HTTP 404"));
}

TEST_F(WebRequestTest, AbortEndsARequestAsAConnectionError) {
  struct Case {
    const char* name;
    int framesBeforeAbort;
  };
  // The held route does not answer during the test, so in both cases only the abort can end the
  // request.
  const Case cases[] = {{"before the first frame", 0}, {"while the answer is held back", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = WebRequest::GetTexture(world, server.Url("/held"));
    Completion seen;
    Watch(*request, seen);
    world.RunFrames(c.framesBeforeAbort);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), Result::InProgress);
    request->Abort();
    EXPECT_FALSE(request->isDone());  // completes in a later frame
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(request->error(), "aborted");
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_FALSE(request->texture());
    EXPECT_EQ(seen.calls, 1);
  }
  // A request that is done stays as it ended.
  auto done = WebRequest::GetTexture(world, server.Url("/picture.png"));
  ASSERT_TRUE(RunUntilDone(*done));
  done->Abort();
  // Gives a late effect of the abort two frames in which to show.
  world.RunFrames(2);
  EXPECT_EQ(done->result(), Result::Success);
  EXPECT_THAT(done->error(), IsEmpty());
  EXPECT_TRUE(done->texture());
}

TEST_F(WebRequestTest, AnAnswerLateBeyondTheTimeoutIsAConnectionError) {
  WebRequest::Limits limits;
  // Well within the 20 seconds or more that the frame cap allows, so the request's own timeout
  // ends the wait.
  limits.timeoutSeconds = 1;
  auto request = WebRequest::Get(world, server.Url("/held"), limits);
  ASSERT_TRUE(RunUntilDone(*request));
  EXPECT_EQ(request->result(), Result::ConnectionError);
  EXPECT_THAT(request->error(), HasSubstr("timed out"));
}

TEST_F(WebRequestTest, AWorldDestroyedFirstLeavesItsRequestsUndone) {
  std::shared_ptr<WebRequest> held, refused;
  int completions = 0;
  const auto count = [&completions](engine::AsyncOperation&) { ++completions; };
  {
    // The inner block ends this world while two requests still wait for their answer and a third
    // has not been delivered.
    engine::World doomed;
    held = WebRequest::Get(doomed, server.Url("/held"));
    held->OnCompleted(count);
    WebRequest::GetTexture(doomed, server.Url("/held"))->OnCompleted(count);  // held by nobody
    doomed.RunFrames(3);
    // Started after the last frame, so its refusal has no later frame in which to be delivered.
    refused = WebRequest::Get(doomed, "ftp://127.0.0.1/picture.png");
    refused->OnCompleted(count);
  }
  for (const auto& request : {held, refused}) {
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), Result::InProgress);
    request->Abort();  // harmless without its world
  }
  // Also covers the request held by nobody, which can't be asked for its state.
  EXPECT_EQ(completions, 0);
}

}  // namespace
