// The content catalogue: later-frame completion, shared and counted loads, labels,
// failures, instances and the release rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/content_catalogue.h"
#include "engine/content/text_asset.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "support/world_fixture.h"

namespace enginetest {
namespace {

using engine::ContentCatalogue;
using engine::ContentHandle;
using engine::ContentStatus;
using engine::Template;
using engine::TextAsset;
using ::testing::ElementsAre;

// Each test registers entries through the helpers, starts loads or instantiations, and steps the
// world with Frame() so that they complete. The fields are written from inside the loaders, so a
// test can tell from the run count and the weak reference whether a load was shared, repeated or
// dropped.
class ContentCatalogueTest : public WorldFixture {
 protected:
  // A text entry whose loader counts its runs and makes a fresh asset each time.
  void AddText(const std::string& key, std::vector<std::string> labels = {}) {
    // The loader captures this and writes to the fixture's fields when it runs, which is in a
    // later frame and not here, so it must not run once the fixture is gone. The key is captured
    // by value because the caller's string may be a temporary.
    catalogue.Register(key, std::move(labels), [this, key] {
      ++loader_runs[key];
      auto asset = std::make_shared<TextAsset>(key, "text of " + key);
      last_asset = asset;
      return asset;
    });
  }
  // A template whose root carries a child named "Body" at local x = 5.
  void AddTemplate(const std::string& key) {
    // A ready asset is registered here instead of a loader, so template entries leave loader_runs
    // untouched. The builder runs on the root of a new instance, and the local offset adds to
    // wherever that root stands: under a parent at x = 100, Body ends up at 105.
    catalogue.Register(key, {}, std::make_shared<Template>(key, [](engine::GameObject& root) {
                         auto body = root.world().CreateGameObject("Body", &root.transform());
                         body->transform().SetLocalPosition({5, 0, 0});
                       }));
  }
  // The frame in which the handle's first completion callback ran (0: not yet).
  std::shared_ptr<std::uint64_t> CompletionFrame(const ContentHandle& handle) {
    // The counter is shared between the callback and the test, since the callback runs long after
    // this method has returned. Zero can stand for "not yet" because completion comes at least one
    // frame after the start, when the frame count is at least 1.
    auto frame = std::make_shared<std::uint64_t>(0);
    handle.OnCompleted([this, frame](const ContentHandle&) { *frame = world.frameCount(); });
    return frame;
  }

  // Bound while the fixture is constructed; this works because the inherited world is built before
  // the members of this class.
  ContentCatalogue& catalogue = ContentCatalogue::Of(world);
  // Indexing with a key whose loader has not run inserts 0, so tests can compare a count without
  // asking first whether the key is there.
  std::map<std::string, int> loader_runs;
  // Weak on purpose: a strong pointer here would keep the asset alive and hide whether the
  // catalogue let go of it.
  std::weak_ptr<TextAsset> last_asset;
};

// --- Completion timing

TEST_F(ContentCatalogueTest, CompletesInTheNextFrameNeverInsideTheCall) {
  AddText("Sfx");
  // Taken before the load so that the expected frames are relative: started + 1 for the first load
  // and started + 2 for the second, whatever the count was at the start.
  const auto started = world.frameCount();
  ContentHandle load = catalogue.LoadAssetAsync("Sfx");
  auto completed = CompletionFrame(load);
  EXPECT_FALSE(load.IsDone());
  EXPECT_EQ(load.Status(), ContentStatus::None);
  EXPECT_EQ(loader_runs["Sfx"], 0);  // the loader runs on the main thread in a later frame

  world.Frame();
  EXPECT_EQ(*completed, started + 1);
  EXPECT_TRUE(load.IsDone());
  EXPECT_TRUE(load.IsValid());
  EXPECT_EQ(load.Status(), ContentStatus::Succeeded);
  ASSERT_TRUE(load.ResultAs<TextAsset>());
  EXPECT_EQ(load.ResultAs<TextAsset>()->text(), "text of Sfx");
  // Asking for a type the asset does not have gives an empty pointer, not a wrongly cast one.
  EXPECT_FALSE(load.ResultAs<Template>());

  // Already loaded: still not inside the call, and no second load.
  ContentHandle again = catalogue.LoadAssetAsync("Sfx");
  auto again_completed = CompletionFrame(again);
  EXPECT_FALSE(again.IsDone());
  world.Frame();
  EXPECT_EQ(*again_completed, started + 2);
  // Equal results together with a run count of 1 show that the second handle received the asset
  // already loaded for the first.
  EXPECT_EQ(again.Result(), load.Result());
  EXPECT_EQ(loader_runs["Sfx"], 1);
}

TEST_F(ContentCatalogueTest, LoadsStartedInsideAFrameCompleteInALaterOne) {
  AddText("Other");
  AddText("Sfx");
  // Other is requested before Sfx, and that order is what puts one nested request ahead of the Sfx
  // load and the other behind it.
  ContentHandle other = catalogue.LoadAssetAsync("Other");
  ContentHandle sfx = catalogue.LoadAssetAsync("Sfx");
  // The nested loads begin inside Frame(), so what is needed to check them is stored here and read
  // after the frame has returned.
  struct Started {
    ContentHandle handle;
    std::uint64_t frame = 0;
    std::shared_ptr<std::uint64_t> completed;
  };
  // The vector may move its elements when the second entry is added. That does no harm, because
  // the completion callback holds the shared counter and not a pointer into the vector.
  std::vector<Started> started;
  // Both run in step 2 of the next frame: one joins the Sfx load before it runs, one
  // comes after it has run.
  auto start = [&](const ContentHandle&) {
    started.push_back({catalogue.LoadAssetAsync("Sfx"), world.frameCount(), nullptr});
    started.back().completed = CompletionFrame(started.back().handle);
  };
  other.OnCompleted(start);
  sfx.OnCompleted(start);
  world.Frame();
  ASSERT_EQ(started.size(), 2u);
  // Both counters are still 0, so neither nested handle completed in the frame that started it,
  // even the one whose asset was already loaded by then.
  for (const auto& s : started) EXPECT_EQ(*s.completed, 0u);
  world.Frame();
  for (const auto& s : started) {
    EXPECT_EQ(*s.completed, s.frame + 1);
    EXPECT_EQ(s.handle.Status(), ContentStatus::Succeeded);
  }
  // Three requests for Sfx, one from the test and two from the callbacks, add up to a single
  // loader run.
  EXPECT_EQ(loader_runs["Sfx"], 1);
}

TEST_F(ContentCatalogueTest, CallbackAddedAfterCompletionRunsInTheNextFrame) {
  AddText("Sfx");
  ContentHandle load = catalogue.LoadAssetAsync("Sfx");
  world.Frame();
  ASSERT_TRUE(load.IsDone());
  int calls = 0;
  load.OnCompleted([&](const ContentHandle& h) {
    EXPECT_EQ(h, load);
    ++calls;
  });
  EXPECT_EQ(calls, 0);
  world.Frame();
  EXPECT_EQ(calls, 1);
  // A further frame shows that the callback runs once and is not kept for later frames.
  world.Frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(ContentCatalogueTest, DelayHookHoldsCompletionBackByFrames) {
  AddText("Slow");
  AddText("Fast");
  // The general delay is added to the usual one-frame wait: with 2, Slow is done after frame 1 + 2
  // = 3. The override of 0 for Fast leaves it at frame 1.
  catalogue.SetCompletionDelayFrames(2);
  catalogue.SetCompletionDelayFrames("Fast", 0);
  ContentHandle slow = catalogue.LoadAssetAsync("Slow");
  ContentHandle fast = catalogue.LoadAssetAsync("Fast");
  // A label lookup has no override of its own here, so it follows the general delay and completes
  // together with Slow.
  ContentHandle lookup = catalogue.LoadResourceLocationsAsync("Any");
  world.Frame();
  EXPECT_TRUE(fast.IsDone());
  EXPECT_FALSE(slow.IsDone());
  EXPECT_FALSE(lookup.IsDone());
  world.Frame();
  EXPECT_FALSE(slow.IsDone());
  world.Frame();
  EXPECT_TRUE(slow.IsDone());
  EXPECT_TRUE(lookup.IsDone());
}

TEST_F(ContentCatalogueTest, RoutineAwaitsTheHandlesOperation) {
  struct Waiter : engine::Component {
    // The handle is passed by value so that the suspended routine owns its copy. The vector is
    // passed by pointer and must outlive the routine. Writing "not done" instead of the text would
    // reveal a routine that resumed before its handle was finished.
    engine::Routine Wait(ContentHandle handle, std::vector<std::string>* seen) {
      co_await handle.Operation();
      seen->push_back(handle.IsDone() ? handle.ResultAs<TextAsset>()->text() : "not done");
    }
  };
  AddText("Sfx");
  std::vector<std::string> seen;
  auto waiter = Make("Waiter")->AddComponent<Waiter>();
  waiter->StartRoutine(waiter->Wait(catalogue.LoadAssetAsync("Sfx"), &seen));
  // Still empty after the start, so the routine has stopped at the co_await and did not run
  // through.
  EXPECT_TRUE(seen.empty());
  world.Frame();
  EXPECT_THAT(seen, ElementsAre("text of Sfx"));
}

// --- Shared loads and reference counts

TEST_F(ContentCatalogueTest, LoadsOfOneKeyShareOneLoad) {
  AddText("Car");
  std::vector<ContentHandle> handles;
  for (int i = 0; i < 3; ++i) handles.push_back(catalogue.LoadAssetAsync("Car"));
  // References are counted when a load is requested, not when it finishes: three handles give 3
  // before the loader has run.
  EXPECT_EQ(catalogue.ReferenceCount("Car"), 3);
  world.Frame();
  EXPECT_EQ(loader_runs["Car"], 1);
  for (const auto& handle : handles) {
    EXPECT_EQ(handle.Status(), ContentStatus::Succeeded);
    EXPECT_EQ(handle.Result(), handles[0].Result());
  }
}

TEST_F(ContentCatalogueTest, AssetIsDroppedWithTheLastReferenceAndLoadedAfresh) {
  AddText("Car");
  ContentHandle a = catalogue.LoadAssetAsync("Car");
  ContentHandle b = catalogue.LoadAssetAsync("Car");
  world.Frame();

  // Two references fall to one. The released handle goes invalid and loses its result at once,
  // while the asset stays loaded for b.
  catalogue.Release(a);
  EXPECT_FALSE(a.IsValid());
  EXPECT_FALSE(a.Result());
  EXPECT_TRUE(catalogue.IsLoaded("Car"));
  EXPECT_EQ(catalogue.ReferenceCount("Car"), 1);

  catalogue.Release(b);
  EXPECT_FALSE(catalogue.IsLoaded("Car"));
  EXPECT_EQ(catalogue.ReferenceCount("Car"), 0);
  // Both released handles are still in scope here, so the expired pointer shows that neither they
  // nor the catalogue hold on to the asset.
  EXPECT_TRUE(last_asset.expired());

  ContentHandle c = catalogue.LoadAssetAsync("Car");
  world.Frame();
  EXPECT_EQ(c.Status(), ContentStatus::Succeeded);
  EXPECT_EQ(loader_runs["Car"], 2);
}

TEST_F(ContentCatalogueTest, ReleasingABadHandleWarnsAndChangesNothing) {
  AddText("Car");
  ContentHandle kept = catalogue.LoadAssetAsync("Car");
  ContentHandle twice = catalogue.LoadAssetAsync("Car");
  world.Frame();
  catalogue.Release(twice);
  // Cleared after the valid release, so that the two entries counted below can come from the two
  // bad releases alone.
  engine::Log::Clear();

  catalogue.Release(twice);           // already released
  catalogue.Release(ContentHandle{});  // never loaded
  EXPECT_EQ(engine::Log::Entries().size(), 2u);
  EXPECT_TRUE(LoggedPart("Content release ignored"));
  // The first release of twice took the count from 2 to 1. Had the repeated release counted as
  // well, it would have taken away the reference that kept relies on.
  EXPECT_EQ(catalogue.ReferenceCount("Car"), 1);
  EXPECT_TRUE(kept.ResultAs<TextAsset>());
}

TEST_F(ContentCatalogueTest, HandleReleasedBeforeCompletionNeverCompletes) {
  AddText("Car");
  ContentHandle load = catalogue.LoadAssetAsync("Car");
  auto completed = CompletionFrame(load);
  // Held separately so that the operation can still be examined after the handle has been
  // released.
  auto operation = load.Operation();
  catalogue.Release(load);
  EXPECT_TRUE(operation->isDone());  // a routine waiting on it goes on
  EXPECT_FALSE(operation->succeeded());
  // Two frames are run so that a load or callback that was merely late would also be noticed.
  world.RunFrames(2);
  EXPECT_EQ(*completed, 0u);
  EXPECT_EQ(loader_runs["Car"], 0);  // nobody wanted it any more
  // The handle and its operation differ after an early release: the operation reports done so that
  // waiting routines go on, while the handle does not.
  EXPECT_FALSE(load.IsDone());
  EXPECT_EQ(catalogue.ReferenceCount("Car"), 0);
}

// --- Labels and locations

TEST_F(ContentCatalogueTest, LabelLookupListsEntriesInRegistrationOrder) {
  AddText("Zeta", {"AudioInfo"});
  AddText("Alpha", {"Spawner", "AudioInfo"});
  AddText("Mid", {"Spawner"});
  AddText("Beta", {"AudioInfo"});
  ContentHandle audio = catalogue.LoadResourceLocationsAsync("AudioInfo");
  ContentHandle none = catalogue.LoadResourceLocationsAsync("audioinfo");  // labels are case-sensitive
  EXPECT_FALSE(audio.IsDone());
  world.Frame();

  ASSERT_EQ(audio.Status(), ContentStatus::Succeeded);
  std::vector<std::string> keys;
  for (const auto& location : audio.Locations()) keys.push_back(location.key);
  // Registration order differs from alphabetical order, which would give Alpha, Beta, Zeta, so a
  // sorted result would fail here. Mid carries another label and is left out.
  EXPECT_THAT(keys, ElementsAre("Zeta", "Alpha", "Beta"));
  // A label that no entry carries is not an error: the lookup succeeds with an empty list, unlike
  // a load with an unknown key.
  EXPECT_EQ(none.Status(), ContentStatus::Succeeded);
  EXPECT_TRUE(none.Locations().empty());
  EXPECT_EQ(catalogue.ReferenceCount("Zeta"), 0);  // a lookup loads nothing

  // A location can be passed in place of a key; index 1 is Alpha in the list checked above.
  ContentHandle second = catalogue.LoadAssetAsync(audio.Locations()[1]);
  world.Frame();
  EXPECT_EQ(second.ResultAs<TextAsset>()->text(), "text of Alpha");
}

// --- Failures

TEST_F(ContentCatalogueTest, UnknownKeyFailsInALaterFrameWithALogLine) {
  EXPECT_FALSE(catalogue.RuntimeKeyIsValid("Nope"));
  EXPECT_FALSE(catalogue.RuntimeKeyIsValid(""));
  ContentHandle load = catalogue.LoadAssetAsync("Nope");
  ContentHandle instance = catalogue.InstantiateAsync("Nope");
  EXPECT_FALSE(load.IsDone());
  world.Frame();
  // The braces copy the handles, so these checks also show that copies see the same state as the
  // originals.
  for (const auto& handle : {load, instance}) {
    EXPECT_TRUE(handle.IsDone());
    // A failed handle remains valid until it is released, as the release of load below shows.
    EXPECT_TRUE(handle.IsValid());
    EXPECT_EQ(handle.Status(), ContentStatus::Failed);
    EXPECT_FALSE(handle.Result());
    EXPECT_FALSE(handle.Operation()->succeeded());
  }
  EXPECT_TRUE(Logged("Content load failed: no entry with the key \"Nope\""));
  catalogue.Release(load);
  EXPECT_FALSE(load.IsValid());
}

// One way a loader can go wrong, with the log line expected from it. The name serves as trace text
// that tells which case failed.
struct FailingLoader {
  const char* name;
  ContentCatalogue::Loader loader;
  const char* logged;
};

TEST_F(ContentCatalogueTest, FailedLoaderFailsEveryWaiterAndIsTriedAgainLater) {
  const FailingLoader cases[] = {
      {"returns null", [] { return std::shared_ptr<engine::Asset>(); },
       "Content load failed: the loader of \"Bad\" gave nothing"},
      {"throws", []() -> std::shared_ptr<engine::Asset> { throw std::runtime_error("disk on fire"); },
       "Content load failed: the loader of \"Bad\" threw: disk on fire"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, a line left by the previous case could satisfy the log check of the next one.
    engine::Log::Clear();
    int runs = 0;
    // Registering the key again replaces the loader of the previous case. That matters because the
    // old loader refers to a runs counter that ended with its pass of the loop.
    catalogue.Register("Bad", {}, [&runs, loader = c.loader] {
      ++runs;
      return loader();
    });
    ContentHandle a = catalogue.LoadAssetAsync("Bad");
    ContentHandle b = catalogue.LoadAssetAsync("Bad");
    world.Frame();
    EXPECT_EQ(a.Status(), ContentStatus::Failed);
    EXPECT_EQ(b.Status(), ContentStatus::Failed);
    EXPECT_TRUE(Logged(c.logged));
    EXPECT_EQ(runs, 1);

    // A failure is not remembered: although a and b have not been released yet, a new request runs
    // the loader again and brings the count to 2.
    ContentHandle retry = catalogue.LoadAssetAsync("Bad");
    world.Frame();
    EXPECT_EQ(runs, 2);
    for (const auto& handle : {a, b, retry}) catalogue.Release(handle);
    EXPECT_EQ(catalogue.ReferenceCount("Bad"), 0);
  }
}

TEST_F(ContentCatalogueTest, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
  AddText("Sfx");
  ContentHandle load = catalogue.LoadAssetAsync("Sfx");
  int later = 0;
  // The throwing callback is added first, so the count of 1 for the next one proves that the
  // exception did not end the round of callbacks.
  load.OnCompleted([](const ContentHandle&) { throw std::runtime_error("boom"); });
  load.OnCompleted([&](const ContentHandle&) { ++later; });
  world.Frame();
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(LoggedPart("boom"));
}

// --- Instances

TEST_F(ContentCatalogueTest, InstantiatesUnderTheParentAndReleasesTheInstance) {
  AddTemplate("Car_X3");
  auto parent = Make("Cars");
  // Moved away from the origin so that parenting shows in the numbers: 100 from the parent plus 5
  // from the local offset of Body makes 105.
  parent->transform().SetPosition({100, 0, 0});
  ContentHandle spawn = catalogue.InstantiateAsync("Car_X3", &parent->transform());
  EXPECT_FALSE(spawn.Instance());
  world.Frame();

  ASSERT_EQ(spawn.Status(), ContentStatus::Succeeded);
  engine::Ref<engine::GameObject> car = spawn.Instance();
  ASSERT_TRUE(car);
  EXPECT_EQ(car->name(), "Car_X3");
  EXPECT_EQ(car->transform().parent(), &parent->transform());
  ASSERT_EQ(car->transform().children().size(), 1u);
  EXPECT_FLOAT_EQ(car->transform().children()[0]->transform().position().x, 105.0f);
  EXPECT_EQ(catalogue.ReferenceCount("Car_X3"), 1);

  // The reference and the handle are given up inside this call, but the object itself lives on
  // until the frame ends, which is why the count is checked before Frame() and the object after
  // it.
  EXPECT_TRUE(catalogue.ReleaseInstance(*car));
  EXPECT_FALSE(spawn.IsValid());
  EXPECT_EQ(catalogue.ReferenceCount("Car_X3"), 0);
  world.Frame();  // destroyed at the end of the frame
  EXPECT_FALSE(car);
}

TEST_F(ContentCatalogueTest, OneTemplateLoadServesEveryInstanceUntilTheLastIsReleased) {
  int builds = 0;
  catalogue.Register("Road", {}, [&builds] {
    ++builds;
    return std::make_shared<Template>("Road", [](engine::GameObject&) {});
  });
  ContentHandle first = catalogue.InstantiateAsync("Road");
  ContentHandle second = catalogue.InstantiateAsync("Road");
  world.Frame();
  ASSERT_TRUE(first.Instance() && second.Instance());
  // The template is shared but the objects are not: both handles are filled from one build, each
  // with an object of its own.
  EXPECT_FALSE(first.Instance() == second.Instance());
  EXPECT_EQ(builds, 1);

  // This gives back one of two references, so the template must stay loaded for the second
  // instance.
  catalogue.ReleaseInstance(*first.Instance());
  EXPECT_TRUE(catalogue.IsLoaded("Road"));
  catalogue.Release(second);  // releasing an instantiation's handle releases its instance
  EXPECT_FALSE(catalogue.IsLoaded("Road"));
  world.Frame();
  EXPECT_FALSE(second.Instance());
}

TEST_F(ContentCatalogueTest, ReleasingAnInstanceTwiceOrAStrangerWarns) {
  AddTemplate("Wall");
  ContentHandle spawn = catalogue.InstantiateAsync("Wall");
  auto stranger = Make("Stranger");
  world.Frame();
  // Held so that the object can be passed in again after its release. No frame may run before the
  // second call, as the object is destroyed at the end of the frame and the reference would then
  // be empty.
  auto wall = spawn.Instance();
  ASSERT_TRUE(catalogue.ReleaseInstance(*wall));
  engine::Log::Clear();

  EXPECT_FALSE(catalogue.ReleaseInstance(*wall));
  EXPECT_FALSE(catalogue.ReleaseInstance(*stranger));
  catalogue.Release(spawn);
  // One warning each for the repeated release, for the object the catalogue did not create, and
  // for the handle that went invalid with the first release.
  EXPECT_EQ(engine::Log::Entries().size(), 3u);
  world.Frame();
  EXPECT_TRUE(stranger);  // left alone
}

TEST_F(ContentCatalogueTest, InstanceDestroyedElsewhereGivesItsReferenceBackNextFrame) {
  AddTemplate("Wall");
  ContentHandle spawn = catalogue.InstantiateAsync("Wall");
  world.Frame();
  // The world is told to destroy the object without a call to the catalogue, which finds out when
  // it next sweeps its instances. Its count therefore lags behind the destruction.
  world.Destroy(*spawn.Instance());
  world.Frame();  // destroyed at its end
  world.Frame();  // swept at its start
  EXPECT_EQ(catalogue.ReferenceCount("Wall"), 0);
  EXPECT_FALSE(spawn.IsValid());
}

// However an instance is destroyed, the next sweep gives its reference back; another
// instance stays.
TEST_F(ContentCatalogueTest, EveryWayAnInstanceIsDestroyedGivesItsReferenceBack) {
  // Each destroy function gets both objects and uses the one it needs, so that a single loop can
  // drive them all.
  struct Case {
    const char* what;
    std::function<void(engine::GameObject& instance, engine::GameObject& parent)> destroy;
  };
  const Case cases[] = {
      {"destroyed at once", [this](engine::GameObject& i, engine::GameObject&) { world.DestroyImmediate(i); }},
      {"its parent destroyed at once", [this](engine::GameObject&, engine::GameObject& p) { world.DestroyImmediate(p); }},
      {"its parent destroyed at the frame's end", [this](engine::GameObject&, engine::GameObject& p) { world.Destroy(p); }},
      {"its scene unloaded", [this](engine::GameObject&, engine::GameObject&) { world.UnloadSceneAsync("Lot"); }},
  };
  AddTemplate("Wall");
  auto ground = Make("Ground");  // the active scene, which the kept instance joins
  world.RegisterScene("Lot", [](engine::World& w) { w.CreateGameObject("LotRoot"); });
  // Requested without a parent, so it does not belong to Lot and outlives the unloading of that
  // scene. It accounts for the one reference left after each case.
  ContentHandle kept = catalogue.InstantiateAsync("Wall");
  for (const Case& c : cases) {
    // The scene is loaded anew for each case, because some of the cases destroy its root or unload
    // it.
    world.LoadSceneNow("Lot", engine::LoadSceneMode::Additive);
    auto parent = world.Find("LotRoot");
    ASSERT_TRUE(parent);
    ContentHandle spawn = catalogue.InstantiateAsync("Wall", &parent->transform());
    world.Frame();
    ASSERT_TRUE(spawn.Instance()) << c.what;
    EXPECT_EQ(catalogue.ReferenceCount("Wall"), 2) << c.what;
    c.destroy(*spawn.Instance(), *parent);
    world.RunFrames(3);
    EXPECT_FALSE(spawn.IsValid()) << c.what;
    EXPECT_TRUE(kept.IsValid() && kept.Instance()) << c.what;
    EXPECT_EQ(catalogue.ReferenceCount("Wall"), 1) << c.what;
    // The last case has unloaded the scene by itself. For the others it is removed here, so that
    // the next search for LotRoot cannot find an old one.
    if (world.IsSceneLoaded("Lot")) world.UnloadSceneAsync("Lot");
    world.RunFrames(2);
  }
}

TEST_F(ContentCatalogueTest, InstanceCallbackCanReleaseFromTheObjectsDestroy) {
  // The spawner pattern: the object tells its spawner when it dies, which releases it.
  struct Notify : engine::Component {
    ContentCatalogue* catalogue = nullptr;
    void OnDestroy() override { catalogue->ReleaseInstance(gameObject()); }
  };
  AddTemplate("Trail");
  ContentHandle spawn = catalogue.InstantiateAsync("Trail");
  spawn.OnCompleted([&](const ContentHandle& h) { h.Instance()->AddComponent<Notify>()->catalogue = &catalogue; });
  world.Frame();
  engine::Log::Clear();
  world.DestroyImmediate(*spawn.Instance());
  // OnDestroy runs inside DestroyImmediate, so the reference is back before any frame has run.
  EXPECT_EQ(catalogue.ReferenceCount("Trail"), 0);
  // These frames give the sweep a chance to run; it must not release again what the callback has
  // already released.
  world.RunFrames(2);
  EXPECT_TRUE(engine::Log::Entries().empty());  // no second release, no warning
}

// The flags set up each case: whether the key holds a template or a text, and whether the parent
// is destroyed between the request and the load.
struct InstantiateFailure {
  const char* name;
  bool asset_is_template;
  bool destroy_parent;
  const char* logged;
};

TEST_F(ContentCatalogueTest, InstantiationFailsWithoutATemplateOrAParent) {
  const InstantiateFailure cases[] = {
      {"not a template", false, false, "Content instantiate failed: \"Thing\" is not a template"},
      {"parent destroyed", true, true,
       "Content instantiate failed: the parent of \"Thing\" was destroyed before the load finished"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::Clear();
    if (c.asset_is_template)
      AddTemplate("Thing");
    else
      AddText("Thing");
    auto parent = Make("Parent");
    ContentHandle spawn = catalogue.InstantiateAsync("Thing", &parent->transform());
    // This falls after the request and before the frame that would complete it, so the parent is
    // gone when the instance is to be attached.
    if (c.destroy_parent) world.DestroyImmediate(*parent);
    world.Frame();
    EXPECT_EQ(spawn.Status(), ContentStatus::Failed);
    EXPECT_FALSE(spawn.Instance());
    EXPECT_TRUE(Logged(c.logged));
    EXPECT_EQ(catalogue.ReferenceCount("Thing"), 0);  // nothing is left to release
  }
}

TEST_F(ContentCatalogueTest, ServiceIsOnePerWorld) {
  // Addresses are compared, so a second catalogue with the same contents would not pass.
  EXPECT_EQ(&ContentCatalogue::Of(world), &catalogue);
  EXPECT_EQ(&ContentCatalogue::Current(), &catalogue);
}

}  // namespace
}  // namespace enginetest
