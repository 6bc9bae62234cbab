// Collision feedback: the shake of a bumping or waiting car, the tilt of what it strikes, the
// emoji over cars, the throw of a struck walking person and the end of the engine sound.
// Small boards are built by hand on a fine simulated clock; the engine sound plays in a
// shipped level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/sprite_library.h"
#include "game/gameplay/emoji_animation_controller.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/touch_detect_controller.h"
#include "game/gameplay/vehicle_controller.h"
#include "game/scenes/emoji_template.h"
#include "game/scenes/templates/template_parts.h"
#include "play_fixture.h"

using engine::Vector3;

namespace {

// Sets up a struck, bumping or waiting car, starts one effect through the manager, runs frames and
// compares the transforms and the emoji children with worked-out values. Board supplies the rules
// component, the input and the screen that the manager's methods rely on, and its helpers place
// boxes as cars, walls, people or road. Random draws decide whether an emoji shows and which
// picture it has, so tests script them first; the source is global and is cleared when a board
// goes. The last fixtures repeat the bump and check the car sounds in level 1 of the real game.
constexpr double kFrame = 0.001;  // seconds: fine enough to see the corners of a shake path

// Euler angles may come back as 0 to 360, so a lean of -8 reads as 352; this turns it into -8
// again.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

// Hands out the draws in order, then 0.
class Draws final : public engine::RandomSource {
 public:
  explicit Draws(std::vector<std::uint32_t> draws) : draws_(std::move(draws)) {}
  std::uint32_t Next() override { return next_ < draws_.size() ? draws_[next_++] : 0; }

 private:
  std::vector<std::uint32_t> draws_;
  std::size_t next_ = 0;
};

// A hand-built lot: the rules component, the swipe input, a gameplay screen with the real
// emoji art, and cars, walls, people and road pieces placed where a test wants them.
class Board : public ::testing::Test {
 protected:
  Board() : world_(std::make_unique<engine::SimulatedClock>(kFrame)) {
    // The echo is a global setting, as is the random source; the destructor puts both back so that
    // the next test does not inherit them.
    engine::Log::SetEcho(false);
    // Set before AssignEmojiArt below, which takes the real pictures from this folder.
    engine::ResourceFolder::Of(world_).SetRoot(RINGROAD_ASSETS_DIR);
    manager_ = world_.CreateGameObject("Play")->AddComponent<GamePlayManager>();
    input_ = world_.CreateGameObject("Input")->AddComponent<TouchDetectController>();
    // Points the shared instance at this board's input, because the throw force is asked for
    // without any argument and has to find the swipe there.
    TouchDetectController::Inst = input_;
    screen_ = world_.CreateGameObject("GamePlayScreen")->AddComponent<GamePlayController>();
    AssignEmojiArt(*screen_);
  }
  ~Board() override {
    engine::Random::SetSource(nullptr);
    engine::Log::SetEcho(true);
  }

  // A car 18 wide and 30 long (along z at yaw 0), standing at height -4.
  engine::Ref<VehicleController> Car(const std::string& name, Vector3 at, float yaw = 0) {
    // The box is 8 high and its centre sits 4 above the position, so a car at height -4 has its
    // collider's centre at 0. The corner checks depend on that.
    auto object = Piece(name, at, {18, 8, 30}, "Vehicle", "Obstacle");
    object->transform().SetEulerAngles({0, yaw, 0});
    return object->AddComponent<VehicleController>();
  }
  // The position is the middle of the piece's base, since the collider is raised by half its
  // height.
  engine::Ref<engine::GameObject> Piece(const std::string& name, Vector3 at, Vector3 size, const char* tag,
                                        const char* layer = "Obstacle") {
    auto object = world_.CreateGameObject(name);
    template_parts::Tagged(*object, tag, layer);
    object->transform().SetPosition(at);
    template_parts::Collider(*object, size, {0, size.y / 2, 0});
    return object;
  }
  // For an emoji the first draw decides whether it shows and the second picks the picture, so {0,
  // 0} means "show the first one".
  void Script(std::vector<std::uint32_t> draws) { engine::Random::SetSource(std::make_shared<Draws>(std::move(draws))); }
  // Rounds instead of truncating: 0.31 / 0.001 may come out just under 310 and would lose a frame.
  void Run(double seconds) { world_.RunFrames(static_cast<int>(std::lround(seconds / kFrame))); }
  // Looks at direct children only, which is where the manager hangs an emoji on its car.
  static int EmojisOver(const engine::GameObject& object) {
    int count = 0;
    for (int i = 0; i < object.transform().childCount(); ++i)
      if (object.transform().GetChild(i).gameObject().GetComponent<EmojiAnimationController>()) ++count;
    return count;
  }
  // Returns the first emoji child, so a test that wants the next one has to destroy the earlier
  // one first. The reference is empty when there is none.
  static engine::Ref<EmojiAnimationController> EmojiOver(const engine::GameObject& object) {
    for (int i = 0; i < object.transform().childCount(); ++i)
      if (auto emoji = object.transform().GetChild(i).gameObject().GetComponent<EmojiAnimationController>())
        return emoji;
    return {};
  }
  // The x and z angles of an object, degrees in (-180, 180].
  static std::pair<float, float> Lean(const engine::GameObject& object) {
    const Vector3 e = object.transform().eulerAngles();
    return {Signed(e.x), Signed(e.z)};
  }

  engine::World world_;
  engine::Ref<GamePlayManager> manager_;
  engine::Ref<TouchDetectController> input_;
  engine::Ref<GamePlayController> screen_;
};

// --- Shake -----------------------------------------------------------------------------

struct ShakeCase {
  SwipeDirection swipe;
  Vector3 d;  // the swipe's unit vector
};

// Indexes the names by the enumerator's value, so the list has to keep the order of
// SwipeDirection.
std::string SwipeName(const ::testing::TestParamInfo<ShakeCase>& info) {
  static const char* const names[] = {"None", "Left", "Right", "Up", "Down"};
  return names[static_cast<int>(info.param.swipe)];
}

class Shake : public Board, public ::testing::WithParamInterface<ShakeCase> {
 protected:
  // The furthest the car got along d, either way, from `from` during the run, and where it ends.
  struct Swing {
    // The starting values lie far outside any shake, so the first sample replaces both.
    float ahead = -1e9f, behind = 1e9f, end = 0;
  };
  // Measures after each frame because the turning points of the path last only a moment.
  // Projecting on d gives the same expected numbers for all four swipes.
  Swing Sample(VehicleController& car, Vector3 from, Vector3 d, double seconds) {
    Swing swing;
    for (int frame = 0; frame < std::lround(seconds / kFrame); ++frame) {
      world_.Frame();
      const float along = Vector3::Dot(car.transform().position() - from, d);
      swing.ahead = std::max(swing.ahead, along);
      swing.behind = std::min(swing.behind, along);
    }
    swing.end = Vector3::Dot(car.transform().position() - from, d);
    return swing;
  }
};

TEST_P(Shake, ABumpedCarPassesThreeIntoTheContactAndFiveBackAndRestsThreeShort) {
  const auto [swipe, d] = GetParam();
  const Vector3 stop{0, -4, 0};
  auto car = Car("Bumper", stop);
  world_.Frame();
  // The moving flag and the selection are set beforehand so that the checks at the end show the
  // shake clearing them.
  car->Set_IsMoving_InField(true);
  input_->_clickedObject = car->gameObject().SelfRef();

  manager_->Do_Shake(*car, swipe, false);
  // The path is fixed when Do_Shake is called: the car is moved back by one unit here, yet the 3,
  // -5 and -3 below are still measured from stop.
  car->transform().SetPosition(stop - d);  // the set-back, right after the shake starts
  // The shake takes 0.3 s; the extra 0.01 s is ten frames of margin for its end to be handled.
  const Swing swing = Sample(*car, stop, d, 0.3 + 0.01);

  EXPECT_NEAR(swing.ahead, 3, 0.05f);
  EXPECT_NEAR(swing.behind, -5, 0.05f);
  EXPECT_NEAR(swing.end, -3, 1e-3f);
  EXPECT_NEAR(car->transform().position().y, stop.y, 1e-4f);
  EXPECT_FALSE(car->Is_Moving_In_Field());
  EXPECT_FALSE(input_->_clickedObject) << "the shaken car's selection ends with its shake";
  EXPECT_FALSE(car->shakeTween.IsActive());
}

TEST_P(Shake, AWaitingCarSwingsThreeOutFiveBackThreeBackAndEndsWhereItBegan) {
  const auto [swipe, d] = GetParam();
  const Vector3 start{20, -4, 40};
  auto car = Car("Waiting", start);
  world_.Frame();
  // This state selects the waiting shake, which returns to its start (0), where a bumping car
  // comes to rest at -3.
  car->_currentCarState = VehicleController::CarState::OnPath;

  manager_->Do_Shake(*car, swipe, false);
  EXPECT_TRUE(car->shakeTween.IsActive());
  const Swing swing = Sample(*car, start, d, 0.3 + 0.01);

  EXPECT_NEAR(swing.ahead, 3, 0.05f);
  EXPECT_NEAR(swing.behind, -5, 0.05f);
  EXPECT_NEAR(swing.end, 0, 1e-3f);
}

// The vectors are written out here and not taken from the game, so a swipe mapped to the wrong
// axis or sign fails. Up is +z.
INSTANTIATE_TEST_SUITE_P(EachSwipe, Shake,
                         ::testing::Values(ShakeCase{SwipeDirection::Right, {1, 0, 0}},
                                           ShakeCase{SwipeDirection::Left, {-1, 0, 0}},
                                           ShakeCase{SwipeDirection::Up, {0, 0, 1}},
                                           ShakeCase{SwipeDirection::Down, {0, 0, -1}}),
                         SwipeName);

TEST_F(Board, AShakeWithoutADirectionStaysPutAndOneOutsideTheEnumerationFails) {
  auto car = Car("Car", {0, -4, 0});
  auto other = Car("Other", {40, -4, 0});
  world_.Frame();
  // Selects a different car, because the end of a shake may clear only the selection of the car
  // that was shaken.
  input_->_clickedObject = other->gameObject().SelfRef();
  car->Set_IsMoving_InField(true);

  manager_->Do_Shake(*car, SwipeDirection::None, true);
  Run(0.31);
  EXPECT_NEAR(car->transform().position().x, 0, 1e-4f);
  EXPECT_FALSE(car->Is_Moving_In_Field());
  EXPECT_TRUE(input_->_clickedObject == &other->gameObject()) << "another car's selection stays";

  EXPECT_THROW(manager_->Do_Shake(*car, static_cast<SwipeDirection>(9), false), std::out_of_range);
  // The earlier shake has already ended, so an inactive tween shows that the failing call threw
  // before starting one.
  EXPECT_FALSE(car->shakeTween.IsActive());
}

// --- Tilt ------------------------------------------------------------------------------

TEST_F(Board, TiltAnglesLeanTheSameWayInTheWorldAtYawZeroAndAQuarterTurn) {
  // The pairs hold the x and z angles. At yaw 90 the car's own z axis points along world x and its
  // own x axis along world -z, so the axes trade places: a left lean is z +8 at yaw 0 and x -8 at
  // yaw 90, the same tilt seen in the world.
  struct Row {
    SwipeDirection swipe;
    std::pair<float, float> atQuarterTurn, otherwise;
  };
  const Row rows[] = {
      {SwipeDirection::Left, {-8, 0}, {0, 8}},
      {SwipeDirection::Right, {8, 0}, {0, -8}},
      {SwipeDirection::Up, {0, 8}, {8, 0}},
      {SwipeDirection::Down, {0, -8}, {-8, 0}},
      {SwipeDirection::None, {0, 0}, {0, 0}},
      {static_cast<SwipeDirection>(7), {0, 0}, {0, 0}},
  };
  struct Yaw {
    float degrees;
    bool quarterTurn;
  };
  // 88.5 and 91.5 still count as a quarter turn while 93 does not, so the tolerance lies between
  // 1.5 and 3 degrees. 270 is not treated as a quarter turn.
  const Yaw yaws[] = {{90, true}, {91.5f, true}, {88.5f, true}, {93, false}, {0, false}, {270, false}, {180, false}};
  for (const Yaw yaw : yaws) {
    auto object = Car("At" + std::to_string(yaw.degrees), {0, -4, 0}, yaw.degrees);
    for (const Row& row : rows)
      EXPECT_EQ(GamePlayManager::Get_Rotation(object->gameObject(), row.swipe),
                yaw.quarterTurn ? row.atQuarterTurn : row.otherwise)
          << "yaw " << yaw.degrees << ", swipe " << static_cast<int>(row.swipe);
  }
}

TEST_F(Board, AStruckCarLeansSwingsHalfBackAndSettlesIn036Seconds) {
  struct Case {
    float yaw;
    bool aboutX;  // the lean is about x (else about z)
    float lean, swing;
  };
  // A left swipe leans about x at yaw 90 and about z at yaw 0. The swing back is half the lean
  // with the opposite sign: -8 then 4, or 8 then -4.
  for (const Case c : {Case{90, true, -8, 4}, Case{0, false, 8, -4}}) {
    auto struck = Car("Struck" + std::to_string(c.yaw), {0, -4, 0}, c.yaw);
    world_.Frame();
    manager_->Do_Rotate(struck->gameObject(), SwipeDirection::Left, false);
    const auto angle = [&] {
      const auto [x, z] = Lean(struck->gameObject());
      return c.aboutX ? x : z;
    };
    const auto other = [&] {
      const auto [x, z] = Lean(struck->gameObject());
      return c.aboutX ? z : x;
    };
    // The tilt has three parts of 0.12 s: out to the lean, over to the half swing, back to rest.
    // Each run stops at the end of one part.
    Run(0.12);
    EXPECT_NEAR(angle(), c.lean, 0.1f) << "yaw " << c.yaw;
    EXPECT_NEAR(other(), 0, 0.1f);
    Run(0.12);
    EXPECT_NEAR(angle(), c.swing, 0.1f) << "yaw " << c.yaw;
    Run(0.12);
    EXPECT_NEAR(angle(), 0, 0.01f) << "yaw " << c.yaw;
    EXPECT_NEAR(struck->transform().eulerAngles().y, c.yaw, 0.01f);
  }
}

TEST_F(Board, ASecondTiltDuringTheFirstEndsAtTheRestAngles) {
  auto struck = Car("Struck", {0, -4, 0}, 90);
  world_.Frame();
  // The gaps fall in the first, second and third part of the running tilt. The first tilt turns x
  // and the second z, so an interrupted x angle taken as the rest position would remain after the
  // second one. The car is reused, so any leftover would also show in later rounds.
  for (const double gap : {0.06, 0.2, 0.3}) {
    manager_->Do_Rotate(struck->gameObject(), SwipeDirection::Left, false);
    Run(gap);
    manager_->Do_Rotate(struck->gameObject(), SwipeDirection::Up, false);
    Run(0.37);
    const auto [x, z] = Lean(struck->gameObject());
    EXPECT_NEAR(x, 0, 0.01f) << "second tilt " << gap << " s into the first";
    EXPECT_NEAR(z, 0, 0.01f) << "second tilt " << gap << " s into the first";
    EXPECT_NEAR(struck->transform().eulerAngles().y, 90, 0.01f);
  }
}

TEST_F(Board, ABumpTiltsTheCarsAndWallsAheadButNotPeopleOrRoad) {
  // The bumping car faces along x (yaw 90): 30 long, 18 wide; its front corners are
  // (15, 0, 9) and (15, 0, -9), at the height of its collider's centre.
  auto bumper = Car("Bumper", {0, -4, 0}, 90);
  // The person (from x 15.5) and the road (from 16) are nearer to the corners at x 15 than the
  // wall and the car, which both begin at 17. They must therefore be passed over without hiding
  // what stands behind them. The far wall begins at 21.5, 6.5 from the corner.
  auto person = Piece("Person", {16, -4, 9}, {1, 10, 1}, "MovingObstacle");  // before the wall
  auto wall = Piece("Wall", {19, -4, 8}, {4, 10, 10}, "Untagged");            // ahead of the +z corner
  auto far = Piece("Far", {23.5f, -4, 8}, {4, 10, 10}, "Untagged");           // behind it, out of reach
  auto road = Piece("Road", {16.2f, -4, -9}, {0.4f, 10, 4}, "Road", "Default");
  auto carAhead = Car("CarAhead", {32, -4, -12}, 90);  // ahead of the -z corner
  auto wide = Car("Wide", {26, -4, 30}, 90);           // ahead of neither corner
  world_.Frame();

  // The direction is that of the Right swipe used below. The +z corner is searched first, so the
  // wall comes before the car.
  const auto found = manager_->Check_Other_CollidedObject({1, 0, 0}, bumper->gameObject());
  ASSERT_EQ(found.size(), 2u) << "each object once; the car itself, people and road never";
  EXPECT_TRUE(found[0] == wall.Get()) << "found corner by corner";
  EXPECT_TRUE(found[1] == &carAhead->gameObject());

  Script({0, 0, 0, 0});  // an emoji shows, the first picture of the pack
  manager_->Do_Shake(*bumper, SwipeDirection::Right, true);
  // 0.11 s is just before the end of the 0.12 s lean and the next check, at 0.13 s, just after it,
  // which pins down the moment the emoji appears.
  Run(0.11);
  EXPECT_EQ(EmojisOver(carAhead->gameObject()), 0);
  Run(0.02);
  EXPECT_EQ(EmojisOver(carAhead->gameObject()), 1) << "the struck car's emoji pops at the end of its lean";
  EXPECT_EQ(EmojisOver(*wall), 0) << "walls tilt without emoji";
  // Compared exactly, since an object that was not tilted must not have been touched at all; the
  // struck ones are still leaning at 0.13 s.
  const std::pair<float, float> upright{0, 0};
  EXPECT_NE(Lean(carAhead->gameObject()), upright);
  EXPECT_NE(Lean(*wall), upright);
  EXPECT_EQ(Lean(*person), upright);
  EXPECT_EQ(Lean(*road), upright);
  EXPECT_EQ(Lean(*far), upright);
  EXPECT_EQ(Lean(wide->gameObject()), upright);
  EXPECT_NEAR(Lean(bumper->gameObject()).second, 0, 1e-4f) << "the bumping car itself does not tilt";
}

TEST_F(Board, CornersAreTheColliderBoxCornersAtItsCentreHeight) {
  auto car = Car("Car", {10, -4, 20}, 90);
  const auto corners = GamePlayManager::Get_Object_CornerPos(car->gameObject());
  // At yaw 90 the length of 30 lies along x and the width of 18 along z: 10 - 15 = -5 to 10 + 15 =
  // 25, and 20 - 9 = 11 to 20 + 9 = 29. In the car's own axes the order is -x before +x, and
  // within each the rear before the front.
  const std::vector<Vector3> expected{{-5, 0, 29}, {25, 0, 29}, {-5, 0, 11}, {25, 0, 11}};
  ASSERT_EQ(corners.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(engine::Approximately(corners[i], expected[i], 1e-3f)) << i;
  // An object without a collider has no corners and gives an empty list instead of an error.
  EXPECT_TRUE(GamePlayManager::Get_Object_CornerPos(*world_.CreateGameObject("NoCollider")).empty());
}

// --- Emoji -----------------------------------------------------------------------------

TEST_F(Board, AnEmojiShowsOnSevenDrawsOfTen) {
  auto car = Car("Car", {0, -4, 0});
  world_.Frame();
  int shown = 0;
  // A draw of 0 to 9 becomes 1 to 10, and values up to 7 show an emoji. No frame runs inside the
  // loop, so the emojis pile up on the car and the difference in the count tells whether this draw
  // added one.
  for (std::uint32_t draw = 0; draw < 10; ++draw) {
    Script({draw, 0});
    manager_->Set_Emoji_For_Car(car->transform(), EmojiCarType::WaitCar);
    const int now = EmojisOver(car->gameObject());
    EXPECT_EQ(now - shown, draw < 7 ? 1 : 0) << "draw " << draw + 1 << " of 1..10";
    shown = now;
  }
  EXPECT_EQ(shown, 7);
}

TEST_F(Board, AnEmojiShowsAPictureOfItsKindAboveTheCarAndGoesWithIt) {
  auto car = Car("Car", {10, -4, 20});
  world_.Frame();
  struct Case {
    EmojiCarType kind;
    std::uint32_t pick;
    const char* picture;
  };
  for (const Case c : {Case{EmojiCarType::InsideCar, 1, "EmojiDizzy"}, Case{EmojiCarType::WaitCar, 2, "EmojiSleepy"},
                       Case{EmojiCarType::OutSideCar, 0, "EmojiAngry"}}) {
    // The second draw is the index in the pack of the kind, so 1 must give the second picture for
    // a bumping car.
    Script({0, c.pick});
    manager_->Set_Emoji_For_Car(car->transform(), c.kind);
    auto emoji = EmojiOver(car->gameObject());
    ASSERT_TRUE(emoji) << c.picture;
    ASSERT_TRUE(emoji->spriteRenderer);
    const engine::SpriteEntry* picture = engine::SpriteLibrary::Of(world_).Find(c.picture);
    ASSERT_NE(picture, nullptr) << c.picture;
    EXPECT_EQ(emoji->spriteRenderer->material()->mainTexture(), picture->texture) << c.picture;
    // The car stands at height -4 and the emoji 30 above it, at 26.
    EXPECT_TRUE(engine::Approximately(emoji->transform().position(), {10, 26, 20}, 1e-3f));
    // Removed at once and not at the end of a frame, because EmojiOver would otherwise find this
    // one again in the next case.
    world_.DestroyImmediate(emoji->gameObject());
  }

  Script({0, 0});
  manager_->Set_Emoji_For_Car(car->transform(), EmojiCarType::OutSideCar);
  auto emoji = EmojiOver(car->gameObject());
  ASSERT_TRUE(emoji);
  Run(0.4);
  EXPECT_NEAR(emoji->transform().localScale().x, 10, 0.5f) << "popped up";
  // The car drives off and turns: the emoji goes with it and keeps its tilt towards the camera.
  car->transform().SetPosition({60, -4, 20});
  car->transform().SetEulerAngles({0, 135, 0});
  Run(0.1);
  EXPECT_TRUE(engine::Approximately(emoji->transform().position(), {60, 26, 20}, 1e-2f));
  // The rotation is taken in the world: the car has turned to 135 degrees, yet the emoji still
  // leans by 64 about x.
  EXPECT_LT(engine::Quaternion::Angle(emoji->transform().rotation(), engine::Quaternion::Euler(64, 0, 0)), 0.1f);
  Run(2.0);
  EXPECT_TRUE(emoji) << "still there 2.5 s after it appeared";
  EXPECT_LT(emoji->Alpha(), 1) << "fading";
  Run(1.0);
  EXPECT_FALSE(emoji) << "gone 3.4 s after it appeared";

  Script({0, 0});
  manager_->Set_Emoji_For_Car(car->transform(), EmojiCarType::InsideCar);
  emoji = EmojiOver(car->gameObject());
  ASSERT_TRUE(emoji);
  world_.Destroy(car->gameObject());
  // Destroy takes effect with the frame, so the reference is checked only after one has run.
  world_.Frame();
  EXPECT_FALSE(emoji) << "destroyed with its car";
}

// The tilt is put right after any turn up the emoji's chain: its own, its car's, a parent's
// above the car, and a move of the car under another parent; frames without a turn keep it.
TEST_F(Board, AnEmojiKeepsItsTiltWhateverTurnsAboveIt) {
  auto car = Car("Car", {10, -4, 20});
  auto holder = world_.CreateGameObject("Holder");
  auto other = world_.CreateGameObject("Other");
  // Turned in advance, so that moving the car under this parent already changes the rotation above
  // the emoji.
  other->transform().SetEulerAngles({0, 30, 10});
  car->transform().SetParent(&holder->transform());
  world_.Frame();
  Script({0, 0});
  manager_->Set_Emoji_For_Car(car->transform(), EmojiCarType::OutSideCar);
  auto emoji = EmojiOver(car->gameObject());
  ASSERT_TRUE(emoji);
  const engine::Quaternion tilt = engine::Quaternion::Euler(64, 0, 0);
  const auto kept = [&] { return engine::Quaternion::Angle(emoji->transform().rotation(), tilt) < 0.1f; };
  struct Case {
    const char* what;
    std::function<void()> turn;
  };
  // The order matters, because the turns add up: "turns back" needs the 135 degrees left by an
  // earlier case, and the new parent turns only after the car hangs under it.
  const Case cases[] = {
      {"nothing", [] {}},
      {"the emoji itself", [&] { emoji->transform().SetEulerAngles({0, 0, 0}); }},
      {"its car", [&] { car->transform().SetEulerAngles({0, 135, 0}); }},
      {"its car slides without turning", [&] { car->transform().Translate({15, 0, -5}); }},
      {"its car turns away", [&] { car->transform().SetEulerAngles({0, 20, 0}); }},
      {"its car turns back", [&] { car->transform().SetEulerAngles({0, 135, 0}); }},
      {"the car's parent", [&] { holder->transform().SetEulerAngles({20, 70, 0}); }},
      {"the car's parent again", [&] { holder->transform().SetEulerAngles({0, 10, 40}); }},
      {"the car under another parent", [&] { car->transform().SetParent(&other->transform(), false); }},
      {"the new parent", [&] { other->transform().SetEulerAngles({5, 200, 0}); }},
      {"nothing after all that", [] {}},
  };
  for (const Case& c : cases) {
    c.turn();
    world_.Frame();
    ASSERT_TRUE(emoji) << c.what;
    EXPECT_TRUE(kept()) << c.what;
    // Compared exactly across a frame without a turn, so a correction that rewrote the rotation
    // and let rounding creep in would fail.
    const engine::Quaternion local = emoji->transform().localRotation();
    world_.Frame();
    EXPECT_TRUE(emoji->transform().localRotation().q == local.q) << c.what << ": a quiet frame changes nothing";
  }
}

TEST_F(Board, WithoutAScreenOrPicturesNoEmojiShows) {
  auto car = Car("Car", {0, -4, 0});
  world_.Frame();
  screen_->insideCarEmoji.clear();
  // These draws would show the first picture, so only the empty pack can be what prevents it.
  Script({0, 0});
  manager_->Set_Emoji_For_Car(car->transform(), EmojiCarType::InsideCar);
  EXPECT_EQ(EmojisOver(car->gameObject()), 0) << "empty pack";

  // The screen holds the packs; once it is gone the manager has to cope with having none, both for
  // the emoji and for the shake that follows.
  world_.Destroy(screen_->gameObject());
  world_.Frame();
  Script({0, 0});
  manager_->Set_Emoji_For_Car(car->transform(), EmojiCarType::WaitCar);
  EXPECT_EQ(EmojisOver(car->gameObject()), 0) << "no gameplay screen";
  // The waiting shake runs all the same.
  car->_currentCarState = VehicleController::CarState::OnPath;
  manager_->Do_Shake(*car, SwipeDirection::Left, false);
  EXPECT_TRUE(car->shakeTween.IsActive());
}

TEST_F(Board, EachKindHasItsOwnPackAndOtherValuesFail) {
  // Compares addresses: the pack handed out must be the screen's own list and not a copy.
  EXPECT_EQ(&screen_->GetEmojiPack(EmojiCarType::InsideCar), &screen_->insideCarEmoji);
  EXPECT_EQ(&screen_->GetEmojiPack(EmojiCarType::WaitCar), &screen_->waitCarEmoji);
  EXPECT_EQ(&screen_->GetEmojiPack(EmojiCarType::OutSideCar), &screen_->outsideCarEmoji);
  for (const auto* pack : {&screen_->insideCarEmoji, &screen_->waitCarEmoji, &screen_->outsideCarEmoji}) {
    EXPECT_GE(pack->size(), 2u);
    // A width above 0 shows that the picture was really loaded and is not just a name.
    for (const auto& sprite : *pack) EXPECT_GT(sprite->size.x, 0) << sprite->name << " has a picture";
  }
  try {
    screen_->GetEmojiPack(static_cast<EmojiCarType>(3));
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& error) {
    // The message has to name the argument, so a bad value can be traced from the log.
    EXPECT_NE(std::string(error.what()).find("emojiCarType"), std::string::npos);
  }
}

// --- Throw -----------------------------------------------------------------------------

TEST_F(Board, AStruckPersonIsThrownUpAndAlongTheSwipe) {
  struct Row {
    SwipeDirection swipe;
    Vector3 force;
  };
  // 5000 upwards and 1500 along the swipe, with Up as +z. No direction, or a value outside the
  // enumeration, gives no force at all and does not throw, unlike the shake.
  const Row rows[] = {
      {SwipeDirection::Left, {-1500, 5000, 0}}, {SwipeDirection::Right, {1500, 5000, 0}},
      {SwipeDirection::Up, {0, 5000, 1500}},    {SwipeDirection::Down, {0, 5000, -1500}},
      {SwipeDirection::None, {0, 0, 0}},        {static_cast<SwipeDirection>(5), {0, 0, 0}},
  };
  for (const Row& row : rows) {
    input_->currentSwipeDirection = row.swipe;
    EXPECT_TRUE(engine::Approximately(GamePlayManager::Get_Boy_ThrowForceVector(), row.force))
        << "swipe " << static_cast<int>(row.swipe);
  }
}

// --- A bump in a shipped level ---------------------------------------------------------

class ShippedBump : public play_test::PlayTest {};

TEST_F(ShippedBump, TheBumperShakesIntoTheStruckCarWhichLeansAndShowsAnEmoji) {
  ASSERT_TRUE(PlayLevel(1));
  // Level 1: car 1 stands in the lane below car 0, which lies across it (yaw 90).
  auto bumper = Car(1), struck = Car(0);
  ASSERT_TRUE(bumper && struck);
  // These two checks guard the layout the test relies on; if the level changes, they fail here and
  // not in the distances below.
  ASSERT_LT(bumper->transform().position().z, struck->transform().position().z);
  ASSERT_NEAR(struck->transform().eulerAngles().y, 90, 0.01f);
  // Switched to the fine frames only after the level has loaded, which keeps loading at the usual
  // coarser ones. The cast needs the fixture's world to run on a simulated clock.
  static_cast<engine::SimulatedClock&>(world().clock()).SetFrameSeconds(kFrame);
  ScriptRandom({}, 0);  // every draw 0: the struck car's emoji shows
  // The z of the bumper's centre when its front touches the struck car: the near side of that
  // car's box less half the bumper's length.
  const float stop = struck->_boxCollider->bounds().min().z - bumper->Get_Half_Length();
  TouchDetectController::Inst->_clickedObject = bumper->gameObject().SelfRef();

  Swipe(*bumper, SwipeDirection::Up);
  float nearest = 1e9f, furthest = -1e9f, lean = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Samples only during the shake, so the drive up to the contact does not count as the
        // rebound.
        if (bumper->shakeTween.IsActive()) {
          nearest = std::min(nearest, bumper->transform().position().z);
          furthest = std::max(furthest, bumper->transform().position().z);
        }
        lean = std::max(lean, Signed(struck->transform().eulerAngles().z));
        // Before the shake the tween is inactive as well, so a sampled position has to exist
        // before its end can be believed.
        return !bumper->shakeTween.IsActive() && furthest > -1e9f;
      },
      3));
  EXPECT_NEAR(furthest, stop + 3, 0.05f) << "into the contact";
  EXPECT_NEAR(nearest, stop - 5, 0.05f) << "the rebound";
  EXPECT_NEAR(bumper->transform().position().z, stop - 3, 1e-3f) << "rests three short";
  EXPECT_FALSE(bumper->Is_Moving_In_Field());
  EXPECT_FALSE(TouchDetectController::Inst->_clickedObject);
  // The tilt lasts 0.36 s and the shake 0.3 s, so the tilt still has about 0.06 s to go; 0.2 s
  // covers it.
  world().RunSeconds(0.2);
  EXPECT_NEAR(lean, 8, 0.05f) << "a car across the lane leans about z";
  EXPECT_NEAR(Signed(struck->transform().eulerAngles().z), 0, 1e-3f);
  EXPECT_TRUE(struck->GetComponentInChildren<EmojiAnimationController>());
}

// --- Engine sound in a shipped level ------------------------------------------------------

class EngineSound : public play_test::PlayTest {};

TEST_F(EngineSound, StopsOnlyWhenNoOtherCarIsOnTheRoad) {
  ASSERT_TRUE(PlayLevel(1));
  auto cars = Cars();
  ASSERT_GE(cars.size(), 3u);
  // Started by hand as a loop, so the test does not depend on a car driving off.
  SoundManager::inst->Play("CarEngine", true, 0);
  Step();
  ASSERT_TRUE(Looping("CarEngine"));

  cars[1]->_currentCarState = CarState::OnPath;
  cars[2]->_currentCarState = CarState::Exit;
  // The car passed in is the one that is leaving, so its own state does not count; here car 1
  // holds the sound.
  GamePlayManager::Check_For_Stop_CarEngine_Sound(*cars[0]);
  EXPECT_TRUE(Looping("CarEngine")) << "another car is on the road";

  cars[0]->_currentCarState = CarState::OnPath;
  GamePlayManager::Check_For_Stop_CarEngine_Sound(*cars[1]);
  EXPECT_TRUE(Looping("CarEngine")) << "the first car is on the road now";

  // The destruction of a car on the road while the other still drives leaves it playing ...
  world().Destroy(cars[0]->gameObject());
  // The destruction happens during this step and makes the same check by itself; the test does not
  // call it again.
  Step();
  EXPECT_TRUE(Looping("CarEngine"));
  // ... and the last one's stops it; a car past the barrier (Exit) does not hold it.
  world().Destroy(cars[1]->gameObject());
  Step();
  EXPECT_FALSE(Looping("CarEngine"));
}

TEST_F(EngineSound, TheCarSoundsStopWhenThePlaySceneGoes) {
  ASSERT_TRUE(PlayLevel(1));
  // Both loops are started without a moving car, so it is the unloading of the scene that has to
  // end them.
  SoundManager::inst->Play("CarEngine", true, 0);
  SoundManager::inst->Play("CarDrift", true, 0);
  Step();
  ASSERT_TRUE(Looping("CarEngine"));
  ASSERT_TRUE(Looping("CarDrift"));

  // Kept as a reference that turns false when the scene has unloaded, which is what the wait below
  // looks for.
  const auto play = GamePlayManager::Instance();
  ASSERT_TRUE(play);
  GamePlayManager::Reset_Level();
  ASSERT_TRUE(RunUntil([&] { return !play; }, 5)) << "the play scene did not unload";
  EXPECT_FALSE(Looping("CarEngine"));
  EXPECT_FALSE(Looping("CarDrift"));
}

}  // namespace
