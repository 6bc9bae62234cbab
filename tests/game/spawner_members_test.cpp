// What each spawner adds to the pattern: its choice of template, the parent and the set-up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/resource_folder.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/moving_obstacle_controller.h"
#include "game/gameplay/road_controller.h"
#include "game/spawners/car_spawner.h"
#include "game/spawners/car_trail_spawner.h"
#include "game/spawners/charecter_spawner.h"
#include "game/spawners/environment_object_spawner.h"
#include "game/spawners/road_spawner.h"
#include "game/spawners/theme_item_spawner.h"
#include "game/state/theme_saved_data_manager.h"
#include "game/themes/shop_theme_item_ui_manager.h"
#include "spawner_fixture.h"

namespace spawner_test {
namespace {

using engine::Vector3;
using ::testing::ElementsAre;

// Runs each spawner against a simulated world and checks which template it picks, where the object
// goes and what set-up it gets. A test registers templates, hands their references to a spawner
// and makes its requests. It then steps two frames, as the load completes in the first and the
// instantiation in the second. After that it finds the made objects through the spawner's
// pattern(), keyed by the content reference, so an object made from the wrong template shows up as
// a wrong count. The helpers compare positions and rotations within a tolerance, because parent
// transforms bring in rounding.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

// The same rotation, whatever Euler angles name it.
void ExpectSameRotation(engine::Quaternion actual, Vector3 expectedEuler) {
  // Comparing turned directions avoids comparing angles, where 270 and -90 are the same turn.
  // Forward alone would leave a roll about that axis unnoticed, so up is compared as well.
  const engine::Quaternion expected = engine::Quaternion::Euler(expectedEuler);
  ExpectNear(actual * Vector3::Forward(), expected * Vector3::Forward());
  ExpectNear(actual * Vector3::Up(), expected * Vector3::Up());
}

// Requests carry a Ref to a transform, while transform() gives a plain reference; this turns one
// into the other.
engine::Ref<engine::Transform> TransformRef(engine::GameObject& object) {
  return object.transform().SelfAs<engine::Transform>();
}

// Gives the same number on every draw, so a random choice of template becomes predictable.
class FixedDraw final : public engine::RandomSource {
 public:
  explicit FixedDraw(std::uint32_t value) : value_(value) {}
  std::uint32_t Next() override { return value_; }

 private:
  std::uint32_t value_;
};

class SpawnerMembersTest : public SpawnerTest {};

TEST_F(SpawnerMembersTest, CarsUseTheTemplateOfTheirLengthClass) {
  // The cars need this builder for its car parent, although the spawner is not handed it. The
  // result can be dropped because the test looks only at the pattern's lists.
  MakeLevelBuilder();
  std::vector<ContentRef> references = {AddTemplate("X3"), AddTemplate("X4"), AddTemplate("X5")};
  auto cars = MakeSpawner<CarSpawner>();
  cars->SetCarReferences(references);
  struct Case {
    Float_Vector scale;
    std::size_t entry;
  };
  // The class follows from x + z, whichever way the car lies: 2 + 3 and 3 + 2 give 5 and entry 0,
  // 2 + 4 and 4 + 2 give 6 and entry 1, and 2 + 5 gives 7 and entry 2. That makes the counts 2, 2
  // and 1.
  const std::vector<Case> cases = {{{2, 1, 3}, 0}, {{3, 1, 2}, 0}, {{2, 1, 4}, 1}, {{4, 1, 2}, 1}, {{2, 1, 5}, 2}};
  int index = 0;
  for (const Case& c : cases) {
    CarSpawner::CarDataForSet data;
    data.index = index++;
    data.CarDataNew.Scale = c.scale;
    cars->SpawnCar(data);
  }
  Frames(2);
  std::vector<std::size_t> counts;
  for (const auto& reference : references) counts.push_back(cars->pattern()->SpawnedObjects(reference).size());
  EXPECT_THAT(counts, ElementsAre(2u, 2u, 1u));
}

TEST_F(SpawnerMembersTest, ATrailTakesTheSelectedThemeAndItsAnchorsPosition) {
  std::vector<ContentRef> references = {AddTemplate("Trail1"), AddTemplate("Trail2")};
  auto trails = MakeSpawner<CarTrailSpawner>();
  trails->SetCarTrailReference(references);
  // Theme numbers start at 1, so 2 selects references[1]. The number comes from the saved data and
  // not from the request, so it has to be set before the trail is asked for.
  ThemeSavedDataManager::SetTrailThemeNumber(2);
  auto car = Make("Car");
  car->transform().SetPosition({40, -4, 20});
  // The yaw of 90 swings the anchor's local -15 along z onto the world x axis. The anchor's world
  // position then differs from its local one, and a trail placed by local coordinates would fail
  // the check.
  car->transform().SetEulerAngles({0, 90, 0});
  auto& anchor = *Make("TrailAnchor", &car->transform());
  anchor.transform().SetLocalPosition({0, 2, -15});

  // The first transform gives the position and the second becomes the parent. They are different
  // objects here, so swapping them would be noticed.
  trails->SpawnCarTrail({TransformRef(anchor), TransformRef(*car)});
  Frames(2);
  // This has to stop the test on failure, because the next line takes element 0.
  ASSERT_EQ(trails->pattern()->SpawnedObjects(references[1]).size(), 1u);
  engine::GameObject& trail = *trails->pattern()->SpawnedObjects(references[1])[0];
  EXPECT_EQ(trail.transform().parent(), &car->transform());
  ExpectNear(trail.transform().position(), anchor.transform().position());
  EXPECT_TRUE(trails->pattern()->SpawnedObjects(references[0]).empty());
}

TEST_F(SpawnerMembersTest, AWalkingPersonGetsItsPathThroughItsOwnComponent) {
  std::vector<ContentRef> references = {
      AddTemplate("Person1", [](engine::GameObject& root) { root.AddComponent<MovingObstacleController>(); }),
      AddTemplate("Person2", [](engine::GameObject& root) { root.AddComponent<MovingObstacleController>(); })};
  auto people = MakeSpawner<CharecterSpawner>();
  people->SetCharecterReferences(references);
  auto parent = Make("People");
  // Character number 2 picks references[1], counting from 1. The points come in at height 7, so
  // that the change of height during set-up can be seen.
  people->SpawnCharecter(2, {{{10, 7, 20}, {10, 7, 30}, {20, 7, 30}}, TransformRef(*parent)});
  Frames(2);
  ASSERT_EQ(people->pattern()->SpawnedObjects(references[1]).size(), 1u);
  engine::GameObject& person = *people->pattern()->SpawnedObjects(references[1])[0];
  EXPECT_EQ(person.transform().parent(), &parent->transform());
  // Each point keeps its x and z while its y of 7 becomes -4. The person then stands on the first
  // point of that path.
  EXPECT_THAT(person.GetComponent<MovingObstacleController>()->PathData(),
              ElementsAre(Vector3(10, -4, 20), Vector3(10, -4, 30), Vector3(20, -4, 30)));
  ExpectNear(person.transform().position(), {10, -4, 20});
}

TEST_F(SpawnerMembersTest, EnvironmentPiecesStandWhereAskedWhateverTheirParent) {
  std::vector<ContentRef> obstacles = {AddTemplate("A"), AddTemplate("B"), AddTemplate("C"), AddTemplate("D")};
  auto wall = AddTemplate("Wall");
  auto environment = MakeSpawner<EnvironmentObjectSpawner>();
  environment->SetEnvironmentObjects(obstacles);
  environment->SetWallReference(wall);
  auto parent = Make("Obstacles");
  // The parent is moved, turned and scaled, so a piece placed in local instead of world terms
  // would miss its position, angles or size.
  parent->transform().SetPosition({100, 3, -50});
  parent->transform().SetEulerAngles({0, 45, 0});
  parent->transform().SetLocalScale({2, 2, 2});

  // The draw is larger than the list on purpose: it shows that the number is brought into range
  // before it is used as an index.
  engine::Random::SetSource(std::make_shared<FixedDraw>(6));  // 6 mod 4: entry 2
  environment->SpawnedEnvironmentObject({{15, -4, 25}, {0, 0, 0}, TransformRef(*parent)});
  environment->SpawnWall({{-15, -4, 45}, {0, 90, 0}, TransformRef(*parent)});
  Frames(2);
  ASSERT_EQ(environment->pattern()->SpawnedObjects(obstacles[2]).size(), 1u);
  ASSERT_EQ(environment->pattern()->SpawnedObjects(wall).size(), 1u);
  engine::Transform& obstacle = environment->pattern()->SpawnedObjects(obstacles[2])[0]->transform();
  engine::Transform& piece = environment->pattern()->SpawnedObjects(wall)[0]->transform();
  for (auto [transform, position, angles] : {std::tuple{&obstacle, Vector3{15, -4, 25}, Vector3{0, 0, 0}},
                                             std::tuple{&piece, Vector3{-15, -4, 45}, Vector3{0, 90, 0}}}) {
    EXPECT_EQ(transform->parent(), &parent->transform());
    ExpectNear(transform->position(), position);
    ExpectSameRotation(transform->rotation(), angles);
    // Under a parent scaled by 2, a world scale of 1 means a local scale of 0.5. The parent's
    // scale is the same on all axes, so the turn between parent and piece adds no skew.
    ExpectNear(transform->lossyScale(), {1, 1, 1});
  }
}

TEST_F(SpawnerMembersTest, RoadPiecesStandInWorldTurnedWithinTheRoadParentAndShareTheRoadMaterial) {
  auto builder = MakeLevelBuilder();
  builder->roadParent->transform().SetPosition({5, 0, 5});
  builder->roadParent->transform().SetEulerAngles({0, 90, 0});
  auto material = std::make_shared<engine::Material>("Road");
  engine::ResourceFolder::Of(world()).Register("Road/RoadMaterial", material);
  Make("RoadController")->AddComponent<RoadController>();
  std::vector<ContentRef> pieces = {AddTemplate("Straight"),
                                    AddTemplate("Corner",
                                                [](engine::GameObject& root) {
                                                  // The renderer gives the set-up something to put the
                                                  // material on, and the scale of 3 shows that the
                                                  // template's own scale is replaced.
                                                  root.AddComponent<engine::MeshRenderer>();
                                                  root.transform().SetLocalScale({3, 3, 3});
                                                }),
                                    AddTemplate("Exit")};
  auto roads = MakeSpawner<RoadSpawner>();
  roads->SetRoadReference(pieces);
  // Road types count from 0, unlike the theme numbers, so type 1 is pieces[1], the corner. Its
  // position is a world position, but its angles are relative to the road parent.
  roads->SpawnRoad({{60, -4, 90}, {0, -90, 0}}, 1);
  Frames(2);
  ASSERT_EQ(roads->pattern()->SpawnedObjects(pieces[1]).size(), 1u);
  engine::GameObject& piece = *roads->pattern()->SpawnedObjects(pieces[1])[0];
  EXPECT_EQ(piece.transform().parent(), &builder->roadParent->transform());
  ExpectNear(piece.transform().position(), {60, -4, 90});
  ExpectSameRotation(piece.transform().rotation(), {0, 0, 0});  // parent's 90 and the piece's -90
  EXPECT_EQ(piece.transform().localScale(), Vector3::One());
  // This compares pointers, so an equal copy of the material would fail.
  EXPECT_EQ(piece.GetComponent<engine::MeshRenderer>()->sharedMaterial(), material);
}

TEST_F(SpawnerMembersTest, ThemeCellsComeFromTheirCategorysTemplateWithTheirRecord) {
  using ItemType = ShopItemData::ItemType;
  auto withView = [](engine::GameObject& root) { root.AddComponent<ThemeSelection::ShopThemeItemUiManager>(); };
  ThemeItemSpawner::CellReferences cells{AddTemplate("CarCell", withView), AddTemplate("EnvironmentCell", withView),
                                         AddTemplate("RoadCell", withView), AddTemplate("TrailCell", withView),
                                         AddTemplate("CharecterCell", withView)};
  const std::vector<std::pair<ItemType, ContentRef>> cases = {{ItemType::Car, cells.carThemeItem},
                                                              {ItemType::Environment, cells.environmentThemeItem},
                                                              {ItemType::Road, cells.roadThemeItem},
                                                              {ItemType::Trail, cells.trailThemeItem},
                                                              {ItemType::Charecter, cells.charecterThemeItem}};
  auto spawner = MakeSpawner<ThemeItemSpawner>();
  spawner->SetCellReferences(cells);
  auto content = Make("Content");
  // All five requests are made before a frame runs, so five different templates load side by side.
  // The index is the same in each record, which leaves the category as what decides the template.
  for (const auto& [type, reference] : cases) {
    ShopItemData record;
    record.itemType = type;
    record.index = 3;
    record.name = ItemTypeName(type);
    spawner->SpawnItem({TransformRef(*content), record});
  }
  Frames(2);
  EXPECT_TRUE(spawner->CheckAllLoaded());
  for (const auto& [type, reference] : cases) {
    SCOPED_TRACE(ItemTypeName(type));
    ASSERT_EQ(spawner->pattern()->SpawnedObjects(reference).size(), 1u);
    engine::GameObject& cell = *spawner->pattern()->SpawnedObjects(reference)[0];
    EXPECT_EQ(cell.transform().parent(), &content->transform());
    const auto& record = cell.GetComponent<ThemeSelection::ShopThemeItemUiManager>()->shopItemData;
    // A cell without a record must end the test here, before the record is dereferenced below.
    ASSERT_TRUE(record);
    EXPECT_EQ(record->itemType, type);
    EXPECT_EQ(record->name, ItemTypeName(type));
  }

  ShopItemData unknown;
  unknown.itemType = static_cast<ItemType>(7);
  // A plain try block is used because the message is checked too: it must name the field at fault.
  // The exception comes out of SpawnItem itself, with no frame run in between.
  try {
    spawner->SpawnItem({TransformRef(*content), unknown});
    ADD_FAILURE() << "a category outside the five must fail";
  } catch (const std::out_of_range& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("itemType"));
  }
}

}  // namespace
}  // namespace spawner_test
