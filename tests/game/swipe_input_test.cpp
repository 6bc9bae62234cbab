// The swipe input in play: a press through the play camera selects a car, the release is
// refused while the lot is busy, the drag decides one of four directions, the tutorial and
// hint filters, and the hand-off to the move rules. Pointer input goes through the engine's
// input feed, one step a frame, as a mouse makes it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/game_play_controller.h"
#include "game/gameplay/swipe_targets.h"
#include "play_fixture.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

// A 60 by 80 lot (x -30..30, z -40..40): two horizontal cars side by side at the bottom
// (0 and 1, both at z -30), two vertical cars near the top (2 at x -20, 3 at x 5). The middle
// of the lot is free.
constexpr const char* kBoard =
    R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[)"
    R"({"Position":{"x":-15,"z":-30},"Scale":{"x":3,"z":2}},{"Position":{"x":15,"z":-30},"Scale":{"x":3,"z":2}},)"
    R"({"Position":{"x":-20,"z":20},"Scale":{"x":2,"z":3}},{"Position":{"x":5,"z":20},"Scale":{"x":2,"z":3}}],)"
    R"("CarId":[10,11,12,13],"WallData":[],"MovingObstaclePath":[],"MovingObstaclePaths":[],)"
    R"("ChallengeTimeMultiplier":3})";
constexpr Vector3 kFreeSpot{0, -4, -5};  // no car there

class SwipeInputTest : public play_test::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    TouchDetectController::tutorialHooks = {};
    ASSERT_TRUE(PlayRecord(kBoard));
    ASSERT_TRUE(TouchDetectController::Inst);
    ASSERT_TRUE(TouchDetectController::Inst->mainCam) << "the play scene sets the camera";
  }
  void TearDown() override {
    TouchDetectController::tutorialHooks = {};
    PlayTest::TearDown();
  }

  static TouchDetectController& Touch() { return *TouchDetectController::Inst; }
  static int Moves() { return GameManager::Instance->movesUsed; }
  static std::string Selected() {
    return Touch()._clickedObject ? Touch()._clickedObject->name() : std::string("none");
  }

  // Whole screen pixels of a car's top, as a finger would press it.
  Vector2 PointOf(int index) {
    const auto point = SwipeTargetPoint(world(), "car " + std::to_string(index));
    EXPECT_TRUE(point) << "car " << index << " is on screen";
    const Vector2 at = point.value_or(Vector2{});
    return {std::round(at.x), std::round(at.y)};
  }
  Vector2 FreePoint() {
    const Vector3 at = Touch().mainCam->WorldToScreenPoint(kFreeSpot);
    return {std::round(at.x), std::round(at.y)};
  }

  // Press, one drag and release, each in a frame of its own.
  void Press(Vector2 at) {
    Input::FeedPointerDown(at);
    Step();
  }
  void Release(Vector2 at) {
    Input::FeedPointerMove(at);
    Step();
    Input::FeedPointerUp(at);
    Step();
  }
  void Drag(Vector2 from, Vector2 by) {
    Press(from);
    Release(from + by);
  }
  void DragCar(int index, Vector2 by) { Drag(PointOf(index), by); }
};

TEST_F(SwipeInputTest, TheDragDecidesTheDirectionAndTiesAreVertical) {
  struct Case {
    Vector3 start, end;
    SwipeDirection expected;
  };
  const Case cases[] = {
      {{100, 100, 0}, {103, 100, 0}, SwipeDirection::Right},     // exactly 3 px
      {{100, 100, 0}, {97, 100, 0}, SwipeDirection::Left},
      {{100, 100, 0}, {100, 103, 0}, SwipeDirection::Up},
      {{100, 100, 0}, {100, 97, 0}, SwipeDirection::Down},
      {{100, 100, 0}, {102.99f, 100, 0}, SwipeDirection::None},  // just short
      {{100, 100, 0}, {102, 102, 0}, SwipeDirection::None},      // 2.83 px
      {{0, 0, 0}, {5, 5, 0}, SwipeDirection::Up},                // |dx| == |dy| is vertical
      {{0, 0, 0}, {-5, -5, 0}, SwipeDirection::Down},
      {{0, 0, 0}, {5, -5, 0}, SwipeDirection::Down},
      {{0, 0, 0}, {-5, 4.9f, 0}, SwipeDirection::Left},
      {{0, 0, 0}, {-4.9f, 5, 0}, SwipeDirection::Up},
      {{0, 0, 0}, {0, 0, 5}, SwipeDirection::Down},              // the distance counts z too
  };
  for (const Case& c : cases) {
    Touch().currentSwipeDirection = SwipeDirection::Right;
    Touch()._clickedObject = Car(0)->gameObject().SelfRef();
    Touch().Decide_Swipe_Direction(c.start, c.end);
    EXPECT_EQ(Touch().currentSwipeDirection, c.expected) << c.end.x << ", " << c.end.y << ", " << c.end.z;
    EXPECT_EQ(Selected(), c.expected == SwipeDirection::None ? "none" : "0")
        << "a too short drag drops the selection: " << c.end.x << ", " << c.end.y;
  }
}

TEST_F(SwipeInputTest, AReleaseThreePixelsFromThePressMovesTheCarAndOneJustShortDropsTheSelection) {
  const Vector2 car = PointOf(2);
  Drag(car, {0, 2.99f});
  EXPECT_EQ(Touch().currentSwipeDirection, SwipeDirection::None);
  EXPECT_EQ(Selected(), "none");
  // The next release without a new press on a car does nothing, however long the drag.
  Press(FreePoint());
  Release(car + Vector2{0, 100});
  EXPECT_EQ(Touch().currentSwipeDirection, SwipeDirection::None);
  EXPECT_EQ(Moves(), 0);
  EXPECT_FALSE(Car(2)->Is_Moving_In_Field());

  Drag(car, {0, 3});
  EXPECT_EQ(Touch().currentSwipeDirection, SwipeDirection::Up);
  EXPECT_EQ(Selected(), "2") << "the selection stays after the hand-off";
  EXPECT_EQ(Moves(), 1);
  EXPECT_EQ(Car(2)->Get_Last_SwipeDirection(), SwipeDirection::Up);
  EXPECT_TRUE(engine::Log::Contains("[TouchDetectController] Swipe Up on car 2"));
}

TEST_F(SwipeInputTest, ASwipeAcrossTheCarIsDecidedButMovesNothingAndTheSelectionActsAgainFromTheOldPress) {
  const Vector2 car = PointOf(0);  // horizontal
  Drag(car, {0, 50});
  EXPECT_EQ(Touch().currentSwipeDirection, SwipeDirection::Up);
  EXPECT_EQ(Moves(), 0) << "no move counted";
  EXPECT_FALSE(Car(0)->Is_Moving_In_Field());
  EXPECT_EQ(Selected(), "0");

  // A press on no car keeps the selection and its press point; the release is measured from it.
  Press(FreePoint());
  EXPECT_EQ(Selected(), "0");
  Release(car + Vector2{60, 0});
  EXPECT_EQ(Touch().currentSwipeDirection, SwipeDirection::Right);
  EXPECT_EQ(Moves(), 1);
  EXPECT_EQ(Car(0)->Get_Last_SwipeDirection(), SwipeDirection::Right);
}

TEST_F(SwipeInputTest, AReleaseOnACarThatSlidesOrHasLeftTheLotDoesNothing) {
  struct Case {
    const char* what;
    void (*set)(VehicleController&);
  };
  const Case cases[] = {
      {"sliding in the lot", [](VehicleController& car) { car.Set_IsMoving_InField(true); }},
      {"on the road", [](VehicleController& car) { car._currentCarState = VehicleController::CarState::OnPath; }},
      {"through the barrier", [](VehicleController& car) { car._currentCarState = VehicleController::CarState::Exit; }},
  };
  for (const Case& c : cases) {
    auto car = Car(3);
    c.set(*car);
    Touch().currentSwipeDirection = SwipeDirection::Left;
    DragCar(3, {0, 80});
    EXPECT_EQ(Touch().currentSwipeDirection, SwipeDirection::Left) << c.what << ": a refused release decides nothing";
    EXPECT_EQ(Selected(), "3") << c.what << ": the selection is kept";
    EXPECT_EQ(Moves(), 0) << c.what;
    car->Set_IsMoving_InField(false);
    car->_currentCarState = VehicleController::CarState::OnField;
  }
}

TEST_F(SwipeInputTest, ASlidingCarHoldsUpCrosswiseCarsEverywhereAndSameWayCarsInLanesUnderTwoApart) {
  struct Case {
    const char* what;
    int sliding;  // the car marked as sliding
    Vector3 at;   // where it is
    int asked;    // the car released
    bool refused;
  };
  const Case cases[] = {
      {"horizontal slides, vertical asked", 0, {-15, -4, -30}, 3, true},
      {"vertical slides, horizontal asked", 2, {-20, -4, 20}, 1, true},
      {"horizontal, same lane", 0, {-15, -4, -30}, 1, true},
      {"horizontal, z 1.99 apart", 0, {-15, -4, -28.01f}, 1, true},
      {"horizontal, z exactly 2 apart", 0, {-15, -4, -28}, 1, false},
      {"horizontal, x does not count", 0, {25, -4, -31}, 1, true},
      {"vertical, x 1.99 apart", 2, {3.01f, -4, 20}, 3, true},
      {"vertical, x exactly 2 apart", 2, {7, -4, 20}, 3, false},
      {"vertical, z does not count", 2, {-20, -4, -10}, 3, false},
  };
  for (const Case& c : cases) {
    auto sliding = Car(c.sliding);
    const Vector3 home = sliding->transform().position();
    sliding->transform().SetPosition(c.at);
    sliding->Set_IsMoving_InField(true);
    EXPECT_EQ(Touch().Is_Any_Other_Vehicle_Move_OtherDirection(*Car(c.asked)), c.refused) << c.what;
    sliding->Set_IsMoving_InField(false);
    sliding->transform().SetPosition(home);
  }
  EXPECT_FALSE(Touch().Is_Any_Other_Vehicle_Move_OtherDirection(*Car(3))) << "nothing slides";

  // The release itself: held up while a horizontal car slides, then through.
  Car(0)->Set_IsMoving_InField(true);
  DragCar(3, {0, 80});
  EXPECT_EQ(Touch().currentSwipeDirection, SwipeDirection::None);
  EXPECT_EQ(Moves(), 0);
  Car(0)->Set_IsMoving_InField(false);
  DragCar(3, {0, 80});
  EXPECT_EQ(Touch().currentSwipeDirection, SwipeDirection::Up);
  EXPECT_EQ(Moves(), 1);
}

TEST_F(SwipeInputTest, NothingIsHandledWhilePlayIsOffTheScreenIsGoneOrNoMovesAreLeft) {
  // A selection and a direction from before: they stay as they were.
  DragCar(0, {0, 50});
  ASSERT_EQ(Selected(), "0");
  ASSERT_EQ(Touch().currentSwipeDirection, SwipeDirection::Up);

  const auto tryCar2 = [&](const char* what) {
    DragCar(2, {0, -80});
    EXPECT_EQ(Selected(), "0") << what;
    EXPECT_EQ(Touch().currentSwipeDirection, SwipeDirection::Up) << what;
    EXPECT_EQ(Moves(), 0) << what;
  };
  GameManager& game = *GameManager::Instance;
  game.isGameStart = false;
  tryCar2("play not started");
  game.isGameStart = true;

  game.startMoveInLevel = -1;  // this level counts its moves
  game.targetMoves = 0;
  tryCar2("no moves left");
  game.targetMoves = 2;  // the last move would end the level out of moves and drop the selection
  DragCar(2, {0, -80});
  EXPECT_EQ(Touch().currentSwipeDirection, SwipeDirection::Down) << "moves left";
  EXPECT_EQ(Moves(), 1);
  game.startMoveInLevel = 50;

  game.Hide_Screen();
  Step();
  ASSERT_FALSE(GamePlayController::Exists());
  DragCar(0, {0, 50});
  EXPECT_EQ(Selected(), "2") << "no gameplay screen: the selection stays on the last car";
  EXPECT_EQ(Moves(), 1);
}

TEST_F(SwipeInputTest, TheHintTakesOnlyItsCarAndItsDirectionAndMovesTheCarItself) {
  std::vector<std::string> animated;
  TouchDetectController::tutorialHooks.hintCurrentCarNumber = [] { return 13; };  // car 3
  TouchDetectController::tutorialHooks.hintCarSwipe = [] { return SwipeDirection::Down; };
  TouchDetectController::tutorialHooks.hintVehicleAnimation = [&](VehicleController& car) {
    animated.push_back(car.gameObject().name());
  };
  LevelGenerator::Instance()->isHintTutorial = true;

  DragCar(2, {0, -80});
  EXPECT_EQ(Selected(), "none") << "a press on another car selects nothing";
  EXPECT_EQ(Touch().currentSwipeDirection, SwipeDirection::None);

  DragCar(3, {0, 80});
  EXPECT_EQ(Touch().currentSwipeDirection, SwipeDirection::Up);
  EXPECT_TRUE(animated.empty()) << "not the hint's direction";
  DragCar(3, {0, -80});
  EXPECT_EQ(animated, std::vector<std::string>{"3"});
  EXPECT_EQ(Moves(), 0) << "the hint moves its car itself";
  EXPECT_FALSE(Car(3)->Is_Moving_In_Field());
}

TEST_F(SwipeInputTest, TheTutorialLetsItsDirectionThroughOnAnyCarAndUnsetHooksLetEverythingThrough) {
  auto* builder = LevelGenerator::Instance().Get();
  builder->isTutorial = true;
  DragCar(2, {0, 80});
  EXPECT_EQ(Moves(), 1) << "no tutorial hooks: the swipe goes through";

  TouchDetectController::tutorialHooks.tutorialCarSwipe = [] { return SwipeDirection::Down; };
  DragCar(3, {0, 80});
  EXPECT_EQ(Touch().currentSwipeDirection, SwipeDirection::Up);
  EXPECT_EQ(Moves(), 1) << "not the tutorial's direction";
  DragCar(3, {0, -80});
  EXPECT_EQ(Moves(), 2) << "the tutorial's direction, on whatever car";
  EXPECT_EQ(Car(3)->Get_Last_SwipeDirection(), SwipeDirection::Down);
}

}  // namespace
