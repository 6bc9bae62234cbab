// The spawners' loading pattern: one load per template, queuing while it loads, the set-up
// hand-off, release with the last object, and the mended faults (failed loads, releases
// while objects are still being made, "all loaded" before the objects exist).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/spawners/car_spawner.h"
#include "game/spawners/car_trail_spawner.h"
#include "game/spawners/charecter_spawner.h"
#include "game/spawners/environment_object_spawner.h"
#include "game/spawners/notify_on_destroy.h"
#include "game/spawners/road_spawner.h"
#include "game/state/theme_saved_data_manager.h"
#include "spawner_fixture.h"

namespace spawner_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A reference whose object no longer exists is listed as "<gone>" instead of being dereferenced,
// so a stale entry shows up as a mismatch in the ElementsAre checks and doesn't crash them.
std::vector<std::string> Names(const std::vector<engine::Ref<engine::GameObject>>& objects) {
  std::vector<std::string> names;
  for (const auto& object : objects) names.push_back(object ? object->name() : "<gone>");
  return names;
}

// The index gives both the expected object name and the x position (index 2 stands at x = 20), so
// cars in one test never overlap. Only the z scale varies: 3 cells give 2 + 3 = 5, the X3 class.
CarSpawner::CarDataForSet CarOfLength(int index, float cells) {
  CarSpawner::CarDataForSet data;
  data.index = index;
  data.CarDataNew.Position = {10.0f * static_cast<float>(index), 0, 5};
  data.CarDataNew.Scale = {2, 1, cells};  // x + z: 5 is X3, 6 is X4, 7 is X5
  return data;
}

// The reference list holds a single template, which serves the X3 class, so requests in these
// tests use a length of 3 unless they mean to miss.
class SpawnerPatternTest : public SpawnerTest {
 protected:
  // The base set-up must run first: it creates the world that the template and object helpers work
  // in.
  void SetUp() override {
    SpawnerTest::SetUp();
    builder = MakeLevelBuilder();
    car = AddTemplate("Car3");
    cars = MakeSpawner<CarSpawner>();
    cars->SetCarReferences({car});
  }
  // Looks the pattern up through the spawner on each call, so it may only be used while the
  // spawner exists.
  const SpawnPattern<CarSpawner::CarDataForSet>& Pattern() const { return *cars->pattern(); }

  engine::Ref<LevelGenerator> builder;
  ContentRef car;
  engine::Ref<CarSpawner> cars;
};

TEST_F(SpawnerPatternTest, RequestsWhileLoadingShareOneLoadAndInstantiateInRequestOrder) {
  EXPECT_TRUE(cars->CheckAllLoaded()) << "nothing asked for yet";
  // All three requests arrive before any frame runs, so none of them can find the template loaded.
  for (int i = 0; i < 3; ++i) cars->SpawnCar(CarOfLength(i, 3));
  EXPECT_FALSE(cars->CheckAllLoaded());
  EXPECT_EQ(Pattern().QueuedCount(car), 2u) << "the first request started the load, the others wait";

  Frames(1);  // the load completes; the three instantiations start
  EXPECT_EQ(loads["Car3"], 1);
  EXPECT_EQ(Pattern().QueuedCount(car), 0u);
  EXPECT_EQ(Pattern().PendingInstantiations(car), 3);
  EXPECT_FALSE(cars->CheckAllLoaded()) << "loaded, but the cars do not exist yet";

  // The second frame turns the pending instantiations into objects; only then may CheckAllLoaded
  // report true, since a caller may go looking for the cars at that point.
  Frames(1);
  EXPECT_TRUE(cars->CheckAllLoaded());
  EXPECT_THAT(Names(Pattern().SpawnedObjects(car)), ElementsAre("0", "1", "2"));
  EXPECT_EQ(builder->carObjectParent->transform().childCount(), 3);
  EXPECT_EQ(catalogue().ReferenceCount("Car3"), 4) << "the load and one per instance";
  EXPECT_EQ(loads["Car3"], 1);
}

TEST_F(SpawnerPatternTest, CarsAreHandedToTheLevelBuilderWithTheirNotifier) {
  auto data = CarOfLength(4, 3);
  // The scales still add up to 3 + 2 = 5, so the X3 template is used; only the proportions differ
  // from the other cars.
  data.CarDataNew.Scale = {3, 1, 2};  // wider than long: turned
  data.CarDataNew.Position = {35, 7, -15};
  cars->SpawnCar(data);
  // One frame completes the load and the next completes the instantiation.
  Frames(2);
  ASSERT_EQ(Pattern().SpawnedObjects(car).size(), 1u);
  engine::GameObject& made = *Pattern().SpawnedObjects(car)[0];
  EXPECT_EQ(made.name(), "4");
  EXPECT_EQ(made.transform().parent(), &builder->carObjectParent->transform());
  // The x and z of the request come through unchanged, but its height does not: 7 goes in and -4
  // comes out.
  EXPECT_EQ(made.transform().position(), engine::Vector3(35, -4, -15));
  EXPECT_NEAR(made.transform().eulerAngles().y, 90, 1e-3);
  auto notifier = made.GetComponent<NotifyOnDestroy>();
  ASSERT_TRUE(notifier);
  EXPECT_EQ(notifier->ContentReference(), car);
  // A handler on the notifier is how the pattern learns that the car is gone, which the release of
  // the load depends on.
  EXPECT_TRUE(notifier->HasDestroyedHandlers());
}

TEST_F(SpawnerPatternTest, ALoadedTemplateInstantiatesAtOnceWithoutASecondLoad) {
  cars->SpawnCar(CarOfLength(0, 3));
  Frames(2);
  // No frame runs between this call and the next check, so a pending count of 1 can only come from
  // an instantiation started by the call itself. One frame is then enough, where a first request
  // needs two.
  cars->SpawnCar(CarOfLength(1, 3));
  EXPECT_EQ(Pattern().PendingInstantiations(car), 1) << "started inside the call";
  EXPECT_FALSE(cars->CheckAllLoaded());
  Frames(1);
  EXPECT_THAT(Names(Pattern().SpawnedObjects(car)), ElementsAre("0", "1"));
  EXPECT_EQ(loads["Car3"], 1);
  EXPECT_TRUE(cars->CheckAllLoaded());
}

TEST_F(SpawnerPatternTest, TheLastObjectGoneReleasesTheLoadAndTheNextRequestLoadsAgain) {
  cars->SpawnCar(CarOfLength(0, 3));
  cars->SpawnCar(CarOfLength(1, 3));
  Frames(2);
  // This is a copy, so objects[1] stays a valid index after the pattern has taken the first car
  // off its own list.
  auto objects = Pattern().SpawnedObjects(car);
  ASSERT_EQ(objects.size(), 2u);

  world().Destroy(*objects[0]);
  Frames(1);
  EXPECT_THAT(Names(Pattern().SpawnedObjects(car)), ElementsAre("1"));
  EXPECT_TRUE(Pattern().HoldsLoad(car));
  // Before the destruction there were three references, one for the load and two for the cars; one
  // car gone leaves 2.
  EXPECT_EQ(catalogue().ReferenceCount("Car3"), 2) << "only that instance was released";

  world().Destroy(*objects[1]);
  Frames(1);
  EXPECT_THAT(Pattern().SpawnedObjects(car), IsEmpty());
  EXPECT_FALSE(Pattern().HoldsLoad(car));
  EXPECT_EQ(catalogue().ReferenceCount("Car3"), 0);
  EXPECT_FALSE(catalogue().IsLoaded("Car3"));

  // After the release the template is in the same state as before its first request, so this one
  // needs the full two frames and raises the load count to 2.
  cars->SpawnCar(CarOfLength(2, 3));
  Frames(2);
  EXPECT_EQ(loads["Car3"], 2);
  EXPECT_THAT(Names(Pattern().SpawnedObjects(car)), ElementsAre("2"));
}

TEST_F(SpawnerPatternTest, TheLoadIsNotReleasedWhileAnObjectIsStillBeingMade) {
  cars->SpawnCar(CarOfLength(0, 3));
  Frames(2);
  cars->SpawnCar(CarOfLength(1, 3));  // instantiation in flight
  // Car 0 is the only object made so far, so the list of spawned objects becomes empty here. An
  // empty list alone must not release the load; the pending instantiation has to be counted as
  // well.
  world().DestroyImmediate(*Pattern().SpawnedObjects(car)[0]);
  EXPECT_TRUE(Pattern().HoldsLoad(car)) << "car 1 is still on its way";

  Frames(1);
  EXPECT_THAT(Names(Pattern().SpawnedObjects(car)), ElementsAre("1"));
  EXPECT_TRUE(Pattern().HoldsLoad(car));
  EXPECT_EQ(loads["Car3"], 1);

  world().DestroyImmediate(*Pattern().SpawnedObjects(car)[0]);
  // The pattern lets go of its load at once, within the destruction; the catalogue's count is
  // checked a frame later.
  EXPECT_FALSE(Pattern().HoldsLoad(car));
  Frames(1);
  EXPECT_EQ(catalogue().ReferenceCount("Car3"), 0);
}

TEST_F(SpawnerPatternTest, ARequestForAMissingLengthClassOrAnInvalidKeySpawnsNothing) {
  // The position in the list selects the length class: the first entry serves X3, the second X4,
  // and X5 has none.
  cars->SetCarReferences({car, MakeContentReference("NoSuchCar")});
  cars->SpawnCar(CarOfLength(0, 5));  // X5: no entry
  EXPECT_THAT(engine::Log::Entries(), IsEmpty()) << "a missing entry is silent";
  cars->SpawnCar(CarOfLength(1, 4));  // X4: a key the catalogue does not have
  EXPECT_TRUE(engine::Log::Contains("Invalid Key NoSuchCar"));
  Frames(3);
  // A rejected key must not leave a request open, or a caller waiting on CheckAllLoaded would wait
  // forever.
  EXPECT_TRUE(cars->CheckAllLoaded());
  EXPECT_EQ(catalogue().ReferenceCount("NoSuchCar"), 0);
  EXPECT_EQ(builder->carObjectParent->transform().childCount(), 0);
}

// --- Failures

class SpawnerFailureTest : public SpawnerTest {};

TEST_F(SpawnerFailureTest, AFailedLoadIsLoggedItsRequestsDroppedAndTheNextRequestLoadsAgain) {
  auto wall = AddFailingTemplate("Wall");
  auto spawner = MakeSpawner<EnvironmentObjectSpawner>();
  spawner->SetWallReference(wall);
  spawner->SpawnWall({});
  // This request is queued behind the load started by the first, and the failure drops both, hence
  // the "2 requests" in the message below.
  spawner->SpawnWall({});
  Frames(1);
  EXPECT_TRUE(
      engine::Log::Contains("[EnvironmentObjectSpawner] The template \"Wall\" did not load (the loader of "
                            "\"Wall\" gave nothing); 2 requests dropped"));
  EXPECT_TRUE(spawner->CheckAllLoaded()) << "a waiting caller goes on";
  EXPECT_FALSE(spawner->pattern()->HoldsLoad(wall));
  // The extra frames give an unwanted retry time to show up in the load count.
  Frames(2);
  EXPECT_THAT(spawner->pattern()->SpawnedObjects(wall), IsEmpty());
  EXPECT_EQ(loads["Wall"], 1) << "the queued request did not load again";

  // A failure is not remembered: a new request starts a new load, which fails in the same way and
  // again leaves no reference behind.
  spawner->SpawnWall({});
  Frames(1);
  EXPECT_EQ(loads["Wall"], 2);
  EXPECT_EQ(catalogue().ReferenceCount("Wall"), 0);
}

// The parent can vanish at two points, each with its own message: before the load completes, when
// no instantiation is started, and during the instantiation, which then yields no object. Either
// way the load must be released, as no object will ever be destroyed to trigger it.
TEST_F(SpawnerFailureTest, ARequestWhoseParentIsGoneIsDroppedAndNothingStaysLoaded) {
  struct Case {
    const char* name;
    int framesBeforeDestroy;  // 0: before the instantiation starts; 1: while it is in flight
    const char* logged;
  };
  auto trail = AddTemplate("Trail");
  for (const Case& c : {Case{"before", 0,
                             "[CarTrailSpawner] The parent of a request for \"Trail\" is gone; the "
                             "request is dropped"},
                        Case{"during", 1,
                             "[CarTrailSpawner] No object was made from \"Trail\"; the request is "
                             "dropped"}}) {
    SCOPED_TRACE(c.name);
    // Both passes share one log, so the first pass's messages are cleared away before the second
    // looks for its own.
    engine::Log::Clear();
    auto spawner = MakeSpawner<CarTrailSpawner>();
    spawner->SetCarTrailReference({trail});
    auto car_object = Make("Car");
    spawner->SpawnCarTrail(
        {car_object->transform().SelfAs<engine::Transform>(), car_object->transform().SelfAs<engine::Transform>()});
    Frames(c.framesBeforeDestroy);
    world().DestroyImmediate(*car_object);
    Frames(3);
    EXPECT_TRUE(engine::Log::Contains(c.logged));
    EXPECT_TRUE(spawner->CheckAllLoaded());
    EXPECT_FALSE(spawner->pattern()->HoldsLoad(trail));
    EXPECT_EQ(catalogue().ReferenceCount("Trail"), 0);
    // Each pass makes its own spawner, so the next one starts with no load held, although the
    // template is shared.
    world().DestroyImmediate(spawner->gameObject());
  }
}

// Destroys the spawner at each stage of a request. Unfinished work must produce no person, while a
// finished person outlives the spawner and keeps its own reference to the template until it is
// destroyed too.
TEST_F(SpawnerFailureTest, ASpawnerDestroyedMidwayReleasesEverythingItHeld) {
  auto person = AddTemplate("Person");
  ThemeSavedDataManager::SetCharecterThemeNumber(1);
  struct Case {
    const char* name;
    int framesBeforeDestroy;  // 0: load in flight; 1: instantiation in flight; 2: the person exists
  };
  for (const Case& c : {Case{"loading", 0}, Case{"instantiating", 1}, Case{"made", 2}}) {
    SCOPED_TRACE(c.name);
    auto spawner = MakeSpawner<CharecterSpawner>();
    spawner->SetCharecterReferences({person});
    auto parent = Make("People");
    // Character themes count from 1, so theme 1 picks the first and only entry.
    spawner->SpawnCharecter(1, {{{1, 0, 2}}, parent->transform().SelfAs<engine::Transform>()});
    Frames(c.framesBeforeDestroy);
    world().DestroyImmediate(spawner->gameObject());
    Frames(2);
    // Only a person made before the spawner went stays, until its container goes.
    EXPECT_EQ(parent->transform().childCount(), c.framesBeforeDestroy == 2 ? 1 : 0);
    // Destroying the container takes the person with it, and by then only the person's notifier is
    // left to release the reference.
    world().DestroyImmediate(*parent);
    Frames(1);
    EXPECT_EQ(catalogue().ReferenceCount("Person"), 0) << "the notifier released after its spawner was gone";
  }
}

// Road types count from 0, so with three entries 3 is the first one out of range. Trail and
// character themes count from 1, so with one entry both 0 and 2 miss. The extreme ints matter
// because subtracting 1 from the lowest int overflows.
TEST_F(SpawnerFailureTest, IndexesWithoutAnEntrySpawnNothingAndLogNothing) {
  auto road = AddTemplate("Road");
  auto roads = MakeSpawner<RoadSpawner>();
  roads->SetRoadReference({road, road, road});
  auto trails = MakeSpawner<CarTrailSpawner>();
  trails->SetCarTrailReference({AddTemplate("Trail")});
  auto people = MakeSpawner<CharecterSpawner>();
  people->SetCharecterReferences({AddTemplate("Person")});
  // Gets no references at all, so both of its requests below find nothing to spawn.
  auto environment = MakeSpawner<EnvironmentObjectSpawner>();

  // The lambdas capture the spawners by reference, which is fine because they run within this test
  // body.
  const std::vector<std::pair<const char*, std::function<void()>>> requests = {
      {"road type 3", [&] { roads->SpawnRoad({}, 3); }},
      {"road type -1", [&] { roads->SpawnRoad({}, -1); }},
      {"trail theme 0",
       [&] {
         ThemeSavedDataManager::SetTrailThemeNumber(0);
         trails->SpawnCarTrail({});
       }},
      {"trail theme 2",
       [&] {
         ThemeSavedDataManager::SetTrailThemeNumber(2);
         trails->SpawnCarTrail({});
       }},
      {"trail theme at the lowest int",
       [&] {
         ThemeSavedDataManager::SetTrailThemeNumber(std::numeric_limits<int>::min());
         trails->SpawnCarTrail({});
       }},
      {"character theme 0", [&] { people->SpawnCharecter(0, {}); }},
      {"character theme 2", [&] { people->SpawnCharecter(2, {}); }},
      {"character theme at the lowest int", [&] { people->SpawnCharecter(std::numeric_limits<int>::min(), {}); }},
      {"character theme at the highest int", [&] { people->SpawnCharecter(std::numeric_limits<int>::max(), {}); }},
      {"no inner obstacles", [&] { environment->SpawnedEnvironmentObject({}); }},
      {"no wall", [&] { environment->SpawnWall({}); }},
  };
  for (const auto& [name, request] : requests) {
    SCOPED_TRACE(name);
    request();
    // Two frames are enough for a load and an instantiation, so a request wrongly accepted would
    // have shown itself by now.
    Frames(2);
    EXPECT_THAT(engine::Log::Entries(), IsEmpty());
  }
  // Loaders add their key to this map when they run, so an empty map proves that no template was
  // loaded. Reading loads["Road"] earlier would itself insert a key and break the check.
  EXPECT_THAT(loads, IsEmpty());
  EXPECT_TRUE(roads->CheckAllLoaded() && trails->CheckAllLoaded() && people->CheckAllLoaded() &&
              environment->CheckAllLoaded());
}

// --- The notifier

class NotifyOnDestroyTest : public SpawnerTest {};

TEST_F(NotifyOnDestroyTest, RaisesDestroyedOnceWithItsReferenceToTheHandlersLeft) {
  auto object = Make("Thing");
  auto notifier = object->AddComponent<NotifyOnDestroy>();
  const ContentRef reference = MakeContentReference("Thing");
  notifier->SetContentReference(reference);
  // Taken before the destruction and only compared by address in the handler, to show that the
  // notifier passes itself.
  const NotifyOnDestroy* self = notifier.Get();
  std::vector<std::string> calls;
  notifier->AddDestroyedHandler([&](const ContentRef& r, NotifyOnDestroy& n) {
    calls.push_back("kept " + r->ToString() + (&n == self ? " self" : " other"));
  });
  // Adding a handler returns the id needed to remove it again.
  const int removed =
      notifier->AddDestroyedHandler([&](const ContentRef&, NotifyOnDestroy&) { calls.push_back("removed"); });
  notifier->RemoveDestroyedHandler(removed);
  world().Destroy(*object);
  Frames(1);
  // The exact match covers three things at once: the kept handler ran, it ran only once, and the
  // removed one did not run.
  EXPECT_THAT(calls, ElementsAre("kept Thing self"));
}

}  // namespace
}  // namespace spawner_test
