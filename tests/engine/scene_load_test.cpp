// Scenes loaded and unloaded by name, and templates instantiated under a parent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/test_routines.h"
#include "support/world_fixture.h"

namespace enginetest {
namespace {

using engine::LoadSceneMode;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives a world through scene loads and unloads by name and through template instantiation, then
// checks what survives and in which order callbacks run. Both fixtures have their builders and
// recorders append to one shared events list; a test makes a request, steps frames and compares
// what Take() returns with the expected log. Take() also empties the list, so a bare call drops
// setup noise before the part under test. LoadSceneNow takes effect within the call, while
// accepted async requests wait for a later Frame(), so the world must be stepped before their
// results are checked.
class Scenes : public WorldFixture {
 protected:
  Scenes() {
    // each scene holds one recorded object named after the scene
    for (const char* name : {"Menu", "Level", "Overlay"})
      world.RegisterScene(name, [this, name](engine::World& w) {
        // Stamps the entry with the frame in which the builder runs, for example "built Level@1",
        // so a test can tell when a load took effect and not just that it did.
        events.push_back(std::string("built ") + name + "@" + std::to_string(w.frameCount()));
        // Objects made inside a builder belong to the scene being built, which is why OverlayThing
        // later disappears with Overlay while Menu stays loaded.
        MakeRecorded(std::string(name) + "Thing");
      });
  }
  std::vector<std::string> Loaded() const { return world.LoadedSceneNames(); }
};

// Issues the same load from several points in and around a frame. Wherever the call comes from,
// the scene must be absent when that frame ends and present after the next one.
TEST_F(Scenes, AsyncLoadTakesEffectInALaterFrame) {
  struct Case {
    const char* name;
    // arranges for load() to run once at the call site, in the next frame unless "between frames"
    std::function<void(std::function<void()> load)> arrange;
  };
  const Case cases[] = {
      {"between frames", [](std::function<void()> load) { load(); }},
      {"in Update",
       [this](std::function<void()> load) {
         MakeRecorded("Caller", nullptr, {{"Update", [load](Recorder& r) {
                                             load();
                                             // Replacing its own handler with an empty one makes
                                             // load() a one-shot, as arrange requires.
                                             r.On("Update", {});
                                           }}});
       }},
      {"in posted main-thread work", [this](std::function<void()> load) { world.PostToMainThread(load); }},
      {"in a frame hook",
       [this](std::function<void()> load) {
         // The hook needs its own id to remove itself, but the id exists only once AddPhaseHook
         // has returned and the lambda has been captured. The shared int is filled in afterwards
         // and read when the hook runs.
         auto id = std::make_shared<int>();
         *id = world.AddPhaseHook(engine::FramePhase::Input, [this, load, id] {
           load();
           // Left in place, the hook would request the load again in the next frame and overwrite
           // operation with a new, unfinished one.
           world.RemovePhaseHook(*id);
         });
       }},
      {"in a routine",
       [this](std::function<void()> load) {
         Make("Caller")->AddComponent<Bare>()->StartRoutine(RecordAfter(&events, "", engine::WaitUntil{[load] {
                                                                          // The wait condition is itself the call site.
                                                                          // Returning true ends the wait at the first check,
                                                                          // so load() isn't polled again.
                                                                          load();
                                                                          return true;
                                                                        }}));
       }},
  };
  for (const Case& c : cases) {
    // The cases share one world, so each begins by replacing whatever the previous case loaded
    // with Menu. The frame count is not reset, hence call_frame is read at the call and not
    // assumed.
    world.LoadSceneNow("Menu");
    std::shared_ptr<engine::AsyncOperation> operation;
    std::uint64_t call_frame = 0;
    c.arrange([&] {
      operation = world.LoadSceneAsync("Level");
      call_frame = world.frameCount();
    });
    // For "between frames" load() has already run and no step is needed. Otherwise this steps the
    // frame containing the call site, so either way the checks below look at the world before the
    // load is due.
    if (!operation) world.Frame();
    ASSERT_TRUE(operation) << c.name;
    // not in the frame of the call
    EXPECT_FALSE(world.IsSceneLoaded("Level")) << c.name;
    EXPECT_FALSE(operation->isDone()) << c.name;
    Take();
    world.Frame();
    EXPECT_TRUE(operation->isDone()) << c.name;
    EXPECT_TRUE(operation->succeeded()) << c.name;
    EXPECT_THAT(Loaded(), ElementsAre("Level")) << c.name;
    // A request made in frame 3 must be built in frame 4: neither in the calling frame nor a frame
    // late.
    EXPECT_THAT(Take(), ::testing::Contains("built Level@" + std::to_string(call_frame + 1))) << c.name;
  }
}

TEST_F(Scenes, LoadedObjectsWakeInStepThreeAndStartThatFrame) {
  world.LoadSceneAsync("Level");
  world.AddPhaseHook(engine::FramePhase::FixedStep, [this] { events.push_back("fixed step"); });
  clock().SetFrameSeconds(0.02);
  world.Frame();
  // One Frame() must carry the object from Awake through its first Update. The filter leaves out
  // the entries written by the builder and the hook.
  EXPECT_THAT(Take({"Awake", "OnEnable", "Start", "Update"}),
              ElementsAre("LevelThing.Awake", "LevelThing.OnEnable", "LevelThing.Start", "LevelThing.Update"));
}

TEST_F(Scenes, SceneObjectsWakeAfterTheWholeSceneExists) {
  world.RegisterScene("Pair", [this](engine::World& w) {
    // The lookup happens inside Awake. If First woke as soon as it was made, Second would not
    // exist yet and the log would read "First alone".
    MakeRecorded("First", nullptr, {{"Awake", [this, &w](Recorder&) {
                                       events.push_back(w.Find("Second") ? "First sees Second" : "First alone");
                                     }}});
    MakeRecorded("Second");
  });
  world.LoadSceneNow("Pair");
  // Waking starts after the builder returns and goes object by object: First gets Awake and
  // OnEnable before Second gets Awake. The recorder logs a callback's name before running its
  // handler.
  EXPECT_THAT(Take(), ElementsAre("First.Awake", "First sees Second", "First.OnEnable", "Second.Awake",
                                  "Second.OnEnable"));
}

TEST_F(Scenes, SingleLoadReplacesScenesButKeepsPersistentObjects) {
  world.LoadSceneNow("Menu");
  world.LoadSceneNow("Overlay", LoadSceneMode::Additive);
  auto keeper = MakeRecorded("Keeper");
  // Marked before the child is made, so the child is created under a root that is already
  // persistent.
  keeper->gameObject().DontDestroyOnLoad();
  auto kept_child = MakeRecorded("KeptChild", &keeper->transform());
  // These references test false once their object is destroyed, which is how the checks after the
  // load detect what was removed.
  auto menu_thing = world.Find("MenuThing");
  auto overlay_thing = world.Find("OverlayThing");
  ASSERT_TRUE(menu_thing && overlay_thing);
  // Uses up the first Update of the objects that exist so far, so that the Take() below can
  // discard it.
  world.Frame();
  Take();

  world.LoadSceneAsync("Level");
  world.Frame();
  EXPECT_THAT(Loaded(), ElementsAre("Level"));
  EXPECT_EQ(world.ActiveScene()->name, "Level");
  EXPECT_FALSE(menu_thing);
  EXPECT_FALSE(overlay_thing);
  EXPECT_TRUE(keeper);
  EXPECT_TRUE(kept_child);
  // Old scenes are torn down in the order they were loaded, before the frame's updates. The
  // surviving objects then update ahead of the newly loaded one.
  EXPECT_THAT(Take({"OnDestroy", "Update"}), ElementsAre("MenuThing.OnDestroy", "OverlayThing.OnDestroy",
                                                         "Keeper.Update", "KeptChild.Update", "LevelThing.Update"));
  // The child was never marked itself; it shares its root's scene handle, which differs from that
  // of the active scene.
  EXPECT_EQ(keeper->gameObject().sceneHandle(), kept_child->gameObject().sceneHandle());
  EXPECT_NE(keeper->gameObject().sceneHandle(), world.ActiveSceneHandle());
}

TEST_F(Scenes, DontDestroyOnLoadOnAChildKeepsItsRoot) {
  world.LoadSceneNow("Menu");
  auto root = Make("Root");
  auto child = Make("Child", &root->transform());
  child->DontDestroyOnLoad();
  EXPECT_TRUE(Logged("DontDestroyOnLoad only works for root objects; keeping the root of Child"));
  // A single load would normally remove both objects with Menu. The call on the child was applied
  // to its root, and the child survives as part of that tree.
  world.LoadSceneNow("Level");
  EXPECT_TRUE(root);
  EXPECT_TRUE(child);
}

TEST_F(Scenes, AdditiveLoadKeepsTheOthersAndTheActiveScene) {
  world.LoadSceneNow("Menu");
  auto menu_thing = world.Find("MenuThing");
  auto operation = world.LoadSceneAsync("Overlay", LoadSceneMode::Additive);
  world.Frame();
  EXPECT_TRUE(operation->succeeded());
  EXPECT_THAT(Loaded(), ElementsAre("Menu", "Overlay"));
  // An additive load does not change the active scene, even though Overlay is the newest.
  EXPECT_EQ(world.ActiveScene()->name, "Menu");
  EXPECT_TRUE(menu_thing);
  EXPECT_TRUE(world.Find("OverlayThing"));
}

TEST_F(Scenes, UnloadTakesEffectInALaterFrame) {
  world.LoadSceneNow("Menu");
  world.LoadSceneNow("Overlay", LoadSceneMode::Additive);
  auto overlay_thing = world.Find("OverlayThing");
  Take();
  // The call merely queues the unload: until the next frame the operation is pending and Overlay
  // still counts as loaded.
  auto operation = world.UnloadSceneAsync("Overlay");
  EXPECT_FALSE(operation->isDone());
  EXPECT_TRUE(world.IsSceneLoaded("Overlay"));
  world.Frame();
  EXPECT_TRUE(operation->isDone());
  EXPECT_TRUE(operation->succeeded());
  EXPECT_THAT(Loaded(), ElementsAre("Menu"));
  EXPECT_FALSE(overlay_thing);
  EXPECT_THAT(Take({"OnDisable", "OnDestroy"}), ElementsAre("OverlayThing.OnDisable", "OverlayThing.OnDestroy"));
}

TEST_F(Scenes, UnknownScenesAreLoggedAndFail) {
  world.LoadSceneNow("Menu");
  // A request that can't be met is finished at once, without a frame. Being done therefore doesn't
  // mean success, and callers have to check succeeded() too.
  auto load = world.LoadSceneAsync("Nowhere");
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(load->succeeded());
  EXPECT_TRUE(Logged("Scene 'Nowhere' couldn't be loaded because it is not one of the game's scenes"));
  EXPECT_FALSE(world.LoadSceneNow("Nowhere"));
  EXPECT_FALSE(world.HasScene("Nowhere"));

  auto unload = world.UnloadSceneAsync("Level");  // registered but not loaded
  EXPECT_TRUE(unload->isDone());
  EXPECT_FALSE(unload->succeeded());
  EXPECT_TRUE(Logged("Scene 'Level' is not loaded and cannot be unloaded"));
  // Steps a frame to show that the failed requests left nothing queued that could disturb Menu.
  world.Frame();
  EXPECT_THAT(Loaded(), ElementsAre("Menu"));
}

TEST_F(Scenes, RoutineAwaitingALoadResumesInTheFrameOfTheLoad) {
  auto host = Make("Host")->AddComponent<Bare>();
  // The load replaces the other scenes, so the host must persist for its routine to be there to
  // resume.
  host->gameObject().DontDestroyOnLoad();
  host->StartRoutine(RecordFrames(&events, "loaded", world.LoadSceneAsync("Level"), 1));
  world.Frame();
  // The routine logs once when started, at frame 0, and then waits on the operation. It resumes in
  // frame 1, after the new object's Update and before its LateUpdate.
  EXPECT_THAT(Take(), ElementsAre("loaded@0", "built Level@1", "LevelThing.Awake", "LevelThing.OnEnable",
                                  "LevelThing.Start", "LevelThing.Update", "loaded@1", "LevelThing.LateUpdate"));
}

TEST_F(Scenes, ObjectCreatedWhileItsSceneUnloadsGoesWithIt) {
  // a handler that creates an object (say, a lazily made manager) while its scene unloads
  world.RegisterScene("Spawning", [this](engine::World&) {
    // Late is created while the old scene is being torn down. It must be treated as part of that
    // scene and not leak into Level.
    MakeRecorded("Spawner", nullptr, {{"OnDestroy", [this](Recorder&) { MakeRecorded("Late"); }}});
  });
  world.LoadSceneNow("Spawning");
  Take();
  world.LoadSceneAsync("Level");
  world.RunFrames(2);
  EXPECT_THAT(Loaded(), ElementsAre("Level"));
  EXPECT_FALSE(world.Find("Late"));
  // Late wakes and is destroyed within the same unload, before LevelThing wakes. The two updates
  // come from the two frames, so Level was already in place for the first.
  EXPECT_THAT(Take({"Awake", "OnDestroy", "Update"}),
              ElementsAre("Spawner.OnDestroy", "Late.Awake", "Late.OnDestroy", "LevelThing.Awake",
                          "LevelThing.Update", "LevelThing.Update"));
}

TEST_F(Scenes, EndlessCreationWhileUnloadingIsCutShort) {
  // Captures itself by reference so that each Again carries a handler that makes the next. The
  // local must outlive the unload, which happens inside RunFrames below.
  std::function<void(Recorder&)> respawn = [this, &respawn](Recorder&) {
    MakeRecorded("Again", nullptr, {{"OnDestroy", respawn}});
  };
  world.RegisterScene("Endless", [&](engine::World&) { MakeRecorded("Again", nullptr, {{"OnDestroy", respawn}}); });
  world.LoadSceneNow("Endless");
  world.LoadSceneAsync("Level");
  // Without a limit on repeated teardown this call would never return. The unload gives up, drops
  // the remaining objects without their OnDestroy and still completes the load.
  world.RunFrames(2);
  EXPECT_THAT(Loaded(), ElementsAre("Level"));
  EXPECT_FALSE(world.Find("Again"));
  EXPECT_TRUE(Logged("Objects kept being created while scene Endless unloaded; dropped without OnDestroy"));
}

class Templates : public WorldFixture {
 protected:
  // Car/Body/Wheel; the root's component is added first and still sees the whole tree.
  engine::Template car{"Car", [this](engine::GameObject& root) {
                         Record(root, "Car", {{"Awake", [this](Recorder& r) {
                                                 auto* wheel = r.transform().Find("Body/Wheel");
                                                 // Checks for the component as well as the object,
                                                 // because attaching Wheel's recorder is the
                                                 // builder's last step.
                                                 events.push_back(wheel && wheel->GetComponent<Recorder>()
                                                                      ? "Car sees Wheel"
                                                                      : "Car alone");
                                               }}});
                         auto body = Make("Body", &root.transform());
                         Record(*body, "Body");
                         auto wheel = Make("Wheel", &body->transform());
                         Record(*wheel, "Wheel");
                       }};
};

TEST_F(Templates, InstantiateUnderAParentWakesAfterTheWholeTreeExists) {
  auto parent = Make("Lot");
  auto car_object = world.Instantiate(car, &parent->transform());
  EXPECT_EQ(car_object->name(), "Car");
  EXPECT_EQ(&car_object->transform().parent()->gameObject(), parent.Get());
  EXPECT_EQ(parent->transform().childCount(), 1);
  // Objects wake from the root downwards, each getting Awake and OnEnable before its child does.
  // Start is not in this list, as it waits for the next frame.
  EXPECT_THAT(Take(), ElementsAre("Car.Awake", "Car sees Wheel", "Car.OnEnable", "Body.Awake", "Body.OnEnable",
                                  "Wheel.Awake", "Wheel.OnEnable"));
  world.Frame();
  EXPECT_THAT(Take({"Start"}), ElementsAre("Car.Start", "Body.Start", "Wheel.Start"));
}

TEST_F(Templates, InstantiateUnderAnInactiveParentWakesOnActivation) {
  auto parent = Make("Lot");
  parent->SetActive(false);
  // Under an inactive parent the tree is built but stays asleep, so not even Awake is logged until
  // the parent is switched on.
  world.Instantiate(car, &parent->transform());
  EXPECT_THAT(Take(), IsEmpty());
  parent->SetActive(true);
  EXPECT_THAT(Take({"Awake"}), ElementsAre("Car.Awake", "Body.Awake", "Wheel.Awake"));
}

TEST_F(Templates, PartsSwitchedOffByTheTemplateStayAsleep) {
  engine::Template hidden{"Hidden", [this](engine::GameObject& root) {
                            Record(root, "Root");
                            auto part = Make("Part", &root.transform());
                            Record(*part, "Part");
                            // Switched off while the tree is still being built, before anything
                            // wakes, so Part misses the wake-up that Root gets.
                            part->SetActive(false);
                          }};
  auto object = world.Instantiate(hidden);
  EXPECT_THAT(Take(), ElementsAre("Root.Awake", "Root.OnEnable"));
  // Find also returns inactive children. The first activation runs the Awake that was held back,
  // followed by OnEnable.
  object->transform().Find("Part")->gameObject().SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("Part.Awake", "Part.OnEnable"));
}

TEST_F(Templates, InstantiateAtAPose) {
  auto parent = Make("Lot");
  parent->transform().SetPosition({100, 0, 0});
  // The position and rotation are in world space even though a parent is given. With the parent at
  // x = 100, world x = 10 becomes local x = 10 - 100 = -90, and the 90 degree yaw turns forward to
  // +x.
  auto object = world.Instantiate(car, {10, 0, 20}, engine::Quaternion::Euler(0, 90, 0), &parent->transform());
  EXPECT_TRUE(engine::Approximately(object->transform().position(), {10, 0, 20}));
  EXPECT_TRUE(engine::Approximately(object->transform().localPosition(), {-90, 0, 20}));
  EXPECT_TRUE(engine::Approximately(object->transform().forward(), engine::Vector3::Right()));
}

}  // namespace
}  // namespace enginetest
