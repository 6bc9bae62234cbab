// The shipped content: the "Spawner" template and the templates it names, the world
// conventions they follow, the theme catalogue records and the car theme records.
#include "game/scenes/game_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/json/json_record.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/text/localization_manager.h"
#include "game/catalogue/car_theme_data.h"
#include "game/catalogue/shop_theme_records.h"
#include "game/gameplay/get_car.h"
#include "game/gameplay/moving_obstacle_controller.h"
#include "game/gameplay/vehicle_controller.h"
#include "game/spawners/content_keys.h"
#include "game/spawners/car_spawner.h"
#include "game/spawners/car_trail_spawner.h"
#include "game/spawners/charecter_spawner.h"
#include "game/spawners/environment_object_spawner.h"
#include "game/spawners/road_spawner.h"
#include "game/spawners/theme_item_spawner.h"
#include "game/state/theme_saved_data_manager.h"
#include "game/themes/shop_theme_item_ui_manager.h"
#include "game/themes/theme_item_button_controller.h"
#include "spawner_fixture.h"

namespace spawner_test {
namespace {

using engine::Vector3;
using ItemType = ShopItemData::ItemType;
using ::testing::ElementsAre;

std::vector<std::string> Keys(const std::vector<ContentRef>& references) {
  std::vector<std::string> keys;
  for (const auto& reference : references) keys.push_back(reference ? reference->ToString() : "<none>");
  return keys;
}

// Each test starts with the game content registered in the fixture's world and reads its assets
// from the project's own folder. Most tests then build templates by key with Build and inspect the
// resulting objects, while the record tests read the data through the resource folder.
class GameContentTest : public SpawnerTest {
 protected:
  void SetUp() override {
    SpawnerTest::SetUp();
    // The root is set before the content is registered, so whatever registration or a test loads
    // through this folder is looked up under the assets directory.
    engine::ResourceFolder::Of(world()).SetRoot(RINGROAD_ASSETS_DIR);
    RegisterGameContent(world());
  }
  void TearDown() override {
    // The loader is set through a static function and does not belong to the fixture, so it is
    // emptied here to keep it from carrying over into the next test.
    ThemeSavedDataManager::SetCatalogueLoader({});
    SpawnerTest::TearDown();
  }
  // An object built from a registered template, at the root.
  engine::GameObject& Build(const std::string& key) {
    // Instantiation is asynchronous, so the instance is read from the handle only after a frame
    // has run. The key must name a registered template, because the caller gets a reference to the
    // instance itself.
    auto handle = catalogue().InstantiateAsync(key);
    Frames(1);
    EXPECT_TRUE(handle.Instance()) << key;
    return *handle.Instance();
  }
};

TEST_F(GameContentTest, TheSpawnerTemplateCarriesTheSixSpawnersWithRegisteredKeys) {
  // Theme 3 is chosen before the template is built, and the car keys expected below carry that
  // number. References fixed to another theme would fail there.
  ThemeSavedDataManager::SetCarThemeNumber(3);
  ASSERT_TRUE(catalogue().RuntimeKeyIsValid("Spawner"));
  auto lookup = catalogue().LoadResourceLocationsAsync("Spawner");
  Frames(1);
  ASSERT_EQ(lookup.Locations().size(), 1u);
  EXPECT_EQ(lookup.Locations()[0].key, "Spawner");
  engine::GameObject& root = Build("Spawner");

  auto cars = root.GetComponent<CarSpawner>();
  auto trails = root.GetComponent<CarTrailSpawner>();
  auto people = root.GetComponent<CharecterSpawner>();
  auto environment = root.GetComponent<EnvironmentObjectSpawner>();
  auto roads = root.GetComponent<RoadSpawner>();
  auto cells = root.GetComponent<ThemeItemSpawner>();
  ASSERT_TRUE(cars && trails && people && environment && roads && cells);
  // The static instances must be the components on the object just built, since other code reaches
  // these spawners through Instance().
  EXPECT_EQ(CarSpawner::Instance(), cars);
  EXPECT_EQ(ThemeItemSpawner::Instance(), cells);

  // The order counts as well as the content: X3, X4, then X5.
  EXPECT_THAT(Keys(cars->CarReferences()), ElementsAre("Car/Theme3/X3", "Car/Theme3/X4", "Car/Theme3/X5"));
  EXPECT_EQ(trails->CarTrailReference().size(), std::size_t{content_keys::kTrailThemeCount});
  EXPECT_EQ(people->CharecterReferences().size(), std::size_t{content_keys::kCharecterThemeCount});
  EXPECT_GE(environment->EnvironmentObjects().size(), 3u) << "several kinds of inner obstacle";
  EXPECT_EQ(roads->RoadReference().size(), 3u);

  // This is a copy, so appending to it leaves the car spawner's own list alone. It ends up holding
  // five reference lists, the two wall references and the five shop cells, which covers all six
  // spawners.
  std::vector<ContentRef> all = cars->CarReferences();
  for (const auto* list : {&trails->CarTrailReference(), &people->CharecterReferences(),
                           &environment->EnvironmentObjects(), &roads->RoadReference()})
    all.insert(all.end(), list->begin(), list->end());
  const auto& c = cells->Cells();
  all.insert(all.end(), {environment->WallReference(), environment->WallCornerReference(), c.carThemeItem,
                         c.environmentThemeItem, c.roadThemeItem, c.trailThemeItem, c.charecterThemeItem});
  for (const auto& reference : all) {
    // The null check has to stop the test, because the next line dereferences the reference.
    ASSERT_TRUE(reference);
    EXPECT_TRUE(reference->RuntimeKeyIsValid(world())) << reference->ToString();
  }
}

TEST_F(GameContentTest, CarsFollowTheWorldConventions) {
  for (int theme = 1; theme <= content_keys::kCarThemeCount; ++theme) {
    // The collider is 18 wide for each type and grows by 10 in length per type: 30, 40, 50. Every
    // theme is held to the same sizes, so changing the theme does not change the space a car takes
    // up.
    for (auto [type, length] : {std::pair{CarType::X3, 30.0f}, {CarType::X4, 40.0f}, {CarType::X5, 50.0f}}) {
      SCOPED_TRACE(content_keys::Car(theme, type));
      engine::GameObject& car = Build(content_keys::Car(theme, type));
      EXPECT_EQ(car.tag(), "Vehicle");
      EXPECT_EQ(car.layer(), engine::LayerMask::NameToLayer("Obstacle"));
      auto collider = car.GetComponent<engine::BoxCollider>();
      ASSERT_TRUE(collider);
      EXPECT_EQ(collider->size().x, 18);
      EXPECT_EQ(collider->size().z, length);
      EXPECT_EQ(collider->center().x, 0);
      // With a length of 30 and its centre at 0, an X3 reaches from z -15 to z 15 about its pivot,
      // so a half turn leaves it covering the same ground.
      EXPECT_EQ(collider->center().z, 0) << "centred on the pivot along the car";
      ASSERT_TRUE(car.GetComponent<engine::MeshFilter>());
      auto mesh = car.GetComponent<engine::MeshFilter>()->mesh;
      ASSERT_TRUE(mesh);
      // The mesh may exceed the collider by at most 0.5 in total on each axis, so an X3 may be
      // drawn up to 30.5 long. A larger mesh would overlap things the collider never touches.
      EXPECT_LE(mesh->bounds().size().x, 18.5f);
      EXPECT_LE(mesh->bounds().size().z, length + 0.5f);
      EXPECT_TRUE(car.GetComponent<engine::MeshRenderer>());
      auto vehicle = car.GetComponent<VehicleController>();
      ASSERT_TRUE(vehicle);
      ASSERT_TRUE(vehicle->trailTransform);
      EXPECT_TRUE(vehicle->trailTransform->IsChildOf(car.transform()));
      EXPECT_LT(vehicle->trailTransform->localPosition().z, 0) << "the trail leaves from the back";
    }
  }
}

// Placed as the board places them (height -4), walls, obstacles and road pieces stop a ray
// cast at the height of a car's centre, and the road pieces are found as "Road".
TEST_F(GameContentTest, WallsObstaclesAndRoadsMeetTheCarsRays) {
  struct Case {
    std::string key;
    const char* tag;
    Vector3 inside;  // a point of the piece's footprint, relative to its pivot
  };
  // The rays below run along z, so the x of each point decides whether they meet the piece. For a
  // wall, 4.9 is just inside the half width of 5, and a centred wall less than 9.8 wide would let
  // both rays pass.
  std::vector<Case> cases = {{content_keys::kWall, "Wall", {4.9f, 0, 0}},
                             {content_keys::kWallCorner, "Wall", {4.9f, 0, 4.9f}},
                             {content_keys::RoadPieces()[0], "Road", {14.9f, 0, -5}},
                             {content_keys::RoadPieces()[1], "Road", {0.1f, 0, -15}},
                             {content_keys::RoadPieces()[2], "Road", {0.1f, 0, -29.9f}}};
  // Obstacles are tried near the opposite edge, at x -4.9, and must carry no tag of their own.
  for (const std::string& key : content_keys::Obstacles()) cases.push_back({key, "Untagged", {-4.9f, 0, 4.9f}});

  const Vector3 car_centre_height{0, 0, 0};  // a car at -4 has its collider's centre at 0
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    engine::GameObject& piece = Build(c.key);
    EXPECT_EQ(piece.tag(), c.tag);
    ASSERT_TRUE(piece.GetComponent<engine::MeshRenderer>());
    x += 1000;  // far from the others
    piece.transform().SetPosition({x, -4, 0});
    // The wall comes first, so its pivot is at x 1000 and its target is (1004.9, 0, 0). The pivot
    // is at height -4 and the ray at height 0, so the collider must reach at least 4 units above
    // the pivot.
    const Vector3 target{x + c.inside.x, car_centre_height.y, c.inside.z};
    engine::RaycastHit hit;
    // A hit from either side is enough. The second ray is cast only when the first misses, so hit
    // describes the ray that struck.
    ASSERT_TRUE(engine::Physics::Raycast({target - Vector3{0, 0, 100}, Vector3::Forward()}, hit, 500) ||
                engine::Physics::Raycast({target + Vector3{0, 0, 100}, Vector3::Back()}, hit, 500));
    // The collider must sit on the piece's root, the object whose tag was checked above, and not
    // on a child.
    EXPECT_EQ(&hit.collider->gameObject(), &piece);
  }
  // Walls and obstacles fill their 10 by 10 cell.
  for (const std::string& key : {std::string(content_keys::kWall), content_keys::Obstacles()[0]}) {
    auto collider = Build(key).GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->size().x, 10);
    EXPECT_EQ(collider->size().z, 10);
    EXPECT_EQ(collider->center().x, 0);
    EXPECT_EQ(collider->center().z, 0);
  }
}

TEST_F(GameContentTest, PeopleTrailsAndCellsCarryWhatTheirSetUpUses) {
  for (int theme = 1; theme <= content_keys::kCharecterThemeCount; ++theme) {
    SCOPED_TRACE(content_keys::Charecter(theme));
    engine::GameObject& person = Build(content_keys::Charecter(theme));
    EXPECT_EQ(person.tag(), "MovingObstacle");
    EXPECT_TRUE(person.GetComponent<MovingObstacleController>());
    ASSERT_TRUE(person.GetComponent<engine::BoxCollider>());
    EXPECT_TRUE(person.GetComponent<engine::BoxCollider>()->isTrigger);
    ASSERT_TRUE(person.GetComponent<engine::Rigidbody>());
    // Gravity would pull a person away from the height it was placed at.
    EXPECT_FALSE(person.GetComponent<engine::Rigidbody>()->useGravity);
  }
  for (int theme = 1; theme <= content_keys::kTrailThemeCount; ++theme) {
    SCOPED_TRACE(content_keys::CarTrail(theme));
    auto particles = Build(content_keys::CarTrail(theme)).GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(particles);
    // Particles simulated in world space stay where they were emitted while the car drives on; in
    // local space they would move along with it. A rate over distance makes the emission depend on
    // movement, so a parked car leaves no trail from it.
    EXPECT_EQ(particles->main.simulationSpace, engine::ParticleSpace::World);
    EXPECT_GT(particles->emission.rateOverDistance, 0);
  }
  for (ItemType type : kAllItemTypes) {
    SCOPED_TRACE(ItemTypeName(type));
    engine::GameObject& cell = Build(content_keys::ShopCell(type));
    auto view = cell.GetComponent<ThemeSelection::ShopThemeItemUiManager>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->lockedObj && view->carIcon && view->nameText && view->infoText && view->coinPriceText);
    EXPECT_TRUE(view->buttonsObj && view->currentSelected);
    auto tap = cell.GetComponent<ThemeSelection::ThemeItemButtonController>();
    ASSERT_TRUE(tap);
    // The button must point at the view on its own cell; a reference to another cell's view would
    // make a tap act on the wrong item.
    EXPECT_EQ(tap->shopThemeItemUiManager, view);
  }
}

TEST_F(GameContentTest, ThemeRecordsNumberEveryThemeWithATranslatedNameAndAFairPrice) {
  const std::vector<std::string> keys = LocalizationManager::Keys();
  std::set<std::string> used;
  for (ItemType type : kAllItemTypes) {
    SCOPED_TRACE(ItemTypeName(type));
    std::vector<ShopItemData> records = LoadShopThemeRecords(engine::ResourceFolder::Of(world()), type);
    ASSERT_EQ(records.size(), std::size_t(content_keys::ThemeCount(type)));
    // The loader's order is not relied on. After sorting, the indices must be exactly 1 to n, so a
    // gap or a duplicate shows up: 1, 2, 2, 4 fails at the third record, where 3 is expected.
    std::stable_sort(records.begin(), records.end(), [](auto& a, auto& b) { return a.index < b.index; });
    for (std::size_t i = 0; i < records.size(); ++i) {
      const ShopItemData& record = records[i];
      EXPECT_EQ(record.itemType, type);
      EXPECT_EQ(record.index, static_cast<int>(i) + 1);
      EXPECT_NE(std::find(keys.begin(), keys.end(), record.name), keys.end())
          << record.name << " is no translation key";
      EXPECT_FALSE(record.info.empty());
      EXPECT_FALSE(record.icon.empty());
      // The first record is handled apart because it must be free and has no predecessor to
      // compare with. From the second on, each price must be strictly higher, so two themes at the
      // same price fail.
      if (i == 0) {
        EXPECT_EQ(record.coinPrice, 0) << "theme 1 is always owned";
      } else {
        EXPECT_GT(record.coinPrice, records[i - 1].coinPrice) << "later themes cost more";
      }
      EXPECT_LE(record.coinPrice, 2000);
      used.insert(record.name);
    }
    // The owned-themes check counts the same records.
    EXPECT_FALSE(ThemeSavedDataManager::IsAllItemUnlocked(type));
    // Only themes 2 to n are added, yet the check must then report everything as unlocked, so it
    // has to count theme 1 as owned without an entry.
    for (int n = 2; n <= content_keys::ThemeCount(type); ++n) ThemeSavedDataManager::Add_In_UnlockedData(records[0], n);
    EXPECT_TRUE(ThemeSavedDataManager::IsAllItemUnlocked(type));
  }
  // The names were collected over all item types. This checks only that the listed ones are
  // present, so adding a theme passes while renaming or removing one of these fails.
  for (const char* name : {"Classic", "Service", "Vintage", "Sci-fi", "City", "Desert", "Snow", "Farm", "Road1",
                           "Road2", "Road3", "Road4", "ZEK", "GREYVEIL", "SPELLSHADE", "REDCAP"})
    EXPECT_TRUE(used.contains(name)) << name;
}

TEST_F(GameContentTest, EveryCarThemeHasARecordWhoseMeshesAndMaterialAreThere) {
  auto& folder = engine::ResourceFolder::Of(world());
  for (int theme = 1; theme <= content_keys::kCarThemeCount; ++theme) {
    SCOPED_TRACE(theme);
    // The path comes from GetCar itself, so the test follows the location that class gives for a
    // theme's record.
    const auto text = folder.LoadText(GetCar::ThemePath(theme));
    ASSERT_TRUE(text);
    auto record = engine::json::ParseRecord<CarThemeData>(*text);
    ASSERT_TRUE(record);
    EXPECT_TRUE(folder.Load<engine::Material>(record->material));
    ASSERT_EQ(record->mesh.size(), 3u);
    for (const std::string& path : record->mesh) EXPECT_TRUE(folder.Load<engine::Mesh>(path)) << path;
  }
}

TEST_F(GameContentTest, RegisteringTwiceChangesNothing) {
  // SetUp has already registered the content once. Clearing the log first means that only messages
  // from the second registration can fail the test.
  engine::Log::Clear();
  RegisterGameContent(world());
  EXPECT_THAT(engine::Log::Entries(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace spawner_test
