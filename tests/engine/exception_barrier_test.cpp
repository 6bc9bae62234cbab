// The exception barrier: a throwing callback is logged and the frame goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/test_routines.h"
#include "support/world_fixture.h"

namespace enginetest {
namespace {

// Makes one callback of each kind throw and checks that the world logs it and keeps running the
// other objects. Each case supplies a function that arranges the throw and the message expected in
// the log. The test creates one bystander before the arranged callback and one after it, then runs
// two frames. Case and fixture refer to each other, so the fixture is declared ahead.
class Barrier;

// One kind of callback; the name also becomes part of the test name.
struct BarrierCase {
  const char* name;
  std::function<void(Barrier&)> arrange;  // sets up a callback that throws "boom" in the next frame
  const char* logged;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// case.
void PrintTo(const BarrierCase& c, std::ostream* out) { *out << c.name; }

void Boom(Recorder&) { throw std::runtime_error("boom"); }

// The using declarations make these members public, because the arrange functions are plain
// lambdas outside the class.
class Barrier : public WorldFixture, public ::testing::WithParamInterface<BarrierCase> {
 public:
  using WorldFixture::events;
  using WorldFixture::MakeRecorded;
  using WorldFixture::world;
};

TEST_P(Barrier, ExceptionIsLoggedAndTheOthersStillRun) {
  clock().SetFrameSeconds(0.02);  // one fixed step per frame
  auto before = MakeRecorded("Before");
  // Runs between the two bystanders, so one comes before a throwing object in creation order and
  // the other after it.
  GetParam().arrange(*this);
  auto after = MakeRecorded("After");
  world.Frame();
  EXPECT_TRUE(Logged(GetParam().logged));
  // the bystanders went through the whole frame
  EXPECT_THAT(Take({"Update", "LateUpdate"}),
              ::testing::IsSupersetOf({"Before.Update", "After.Update", "Before.LateUpdate", "After.LateUpdate"}));
  world.Frame();
  EXPECT_THAT(Take({"Update"}), ::testing::IsSupersetOf({"Before.Update", "After.Update"}));
}

const BarrierCase kCases[] = {
    {"Awake", [](Barrier& t) { t.MakeRecorded("T", nullptr, {{"Awake", Boom}}); },
     "Exception in enginetest::Recorder.Awake: boom"},
    {"OnEnable", [](Barrier& t) { t.MakeRecorded("T", nullptr, {{"OnEnable", Boom}}); },
     "Exception in enginetest::Recorder.OnEnable: boom"},
    {"Start", [](Barrier& t) { t.MakeRecorded("T", nullptr, {{"Start", Boom}}); },
     "Exception in enginetest::Recorder.Start: boom"},
    {"Update", [](Barrier& t) { t.MakeRecorded("T", nullptr, {{"Update", Boom}}); },
     "Exception in enginetest::Recorder.Update: boom"},
    {"LateUpdate", [](Barrier& t) { t.MakeRecorded("T", nullptr, {{"LateUpdate", Boom}}); },
     "Exception in enginetest::Recorder.LateUpdate: boom"},
    {"FixedUpdate",
     [](Barrier& t) {
       auto r = t.MakeRecorded("T");
       t.world.Frame();  // started: fixed steps reach it from the next frame
       // Set only after the extra frame, so the throw falls in the frame under test.
       r->On("FixedUpdate", Boom);
     },
     "Exception in enginetest::Recorder.FixedUpdate: boom"},
    {"OnDestroy",
     [](Barrier& t) {
       // The destroy is deferred, so the handler throws at the end of the tested frame.
       auto r = t.MakeRecorded("T", nullptr, {{"OnDestroy", Boom}});
       t.world.Destroy(r->gameObject());
     },
     "Exception in enginetest::Recorder.OnDestroy: boom"},
    {"timed call",
     [](Barrier& t) {
       auto r = t.MakeRecorded("T");
       r->Method("Ping", Boom);
       // No delay and an interval of one frame, so the call is due in the tested frame.
       r->InvokeRepeating("Ping", 0, 0.02f);
     },
     "Exception in enginetest::Recorder.Ping: boom"},
    {"frame hook",
     [](Barrier& t) { t.world.AddPhaseHook(engine::FramePhase::Tweens, [] { throw std::runtime_error("boom"); }); },
     "Exception in frame hook: boom"},
    {"posted work", [](Barrier& t) { t.world.PostToMainThread([] { throw std::runtime_error("boom"); }); },
     "Exception in main-thread work: boom"},
    {"async completion",
     [](Barrier& t) {
       auto operation = std::make_shared<engine::AsyncOperation>();
       operation->OnCompleted([](engine::AsyncOperation&) { throw std::runtime_error("boom"); });
       // The posted lambda shares ownership, which keeps the operation alive until it completes.
       // The log must name the completion and not the main-thread work around it, so the exception
       // is caught close to the callback.
       t.world.PostToMainThread([operation] { operation->Complete(); });
     },
     "Exception in async completion: boom"},
    {"routine condition",
     [](Barrier& t) {
       t.MakeRecorded("T")->StartRoutine(
           RecordAfter(&t.events, "never", engine::WaitUntil{[]() -> bool { throw std::runtime_error("boom"); }}));
     },
     "Exception in routine condition: boom"},
    {"scene builder",
     [](Barrier& t) {
       t.world.RegisterScene("Broken", [](engine::World&) { throw std::runtime_error("boom"); });
       // Additive, because the bystanders have to stay in the world.
       t.world.LoadSceneAsync("Broken", engine::LoadSceneMode::Additive);
     },
     "Exception in scene Broken: boom"},
    {"template",
     [](Barrier& t) {
       engine::Template broken{"Broken", [](engine::GameObject&) { throw std::runtime_error("boom"); }};
       // The builder throws here, before the tested frame, and the exception must not leave this
       // call.
       t.world.Instantiate(broken);
     },
     "Exception in template Broken: boom"},
};

INSTANTIATE_TEST_SUITE_P(Callbacks, Barrier, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BarrierCase>& info) {
                           std::string name = info.param.name;
                           // GoogleTest allows no spaces in parameter names, so "timed call"
                           // becomes "timedcall". The names must stay unique without their spaces.
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
}  // namespace enginetest
