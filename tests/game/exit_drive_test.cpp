// The exit drive of a car let go at the road: onto the road's centre line, the turn of a car
// leaving tail first, where it joins the one-way ring, the barrier arm it lifts, the barrier's
// trigger, the win and its popup, and cars that go while they drive.
//
// Boards are small records on a 60 by 80 lot (x -30..30, z -40..40): the ring's top row runs
// at z 55 from x -25 to 25, the right column at x 45, the bottom row at z -55, the left column
// and the exit road at x -45; the barrier stands at (-62, 73). A car starts its drive where
// its slide ends: its front (15 ahead of its centre for a record car of scale 3) at the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/barricade_arm_movement.h"
#include "game/gameplay/game_play_manager.h"
#include "play_fixture.h"

using engine::Vector3;
using Popup = GeneralDataManager::Popup;

namespace {

// A horizontal car (30 long, facing +x) at (15, 15) and a vertical one (30 long, facing +z) at
// (-15, -20); both well inside the lot.
const char* const kBoard =
    R"({"PlaneScale":{"x":6,"y":1,"z":8},"CarData":[{"Position":{"x":15,"z":15},"Scale":{"x":3,"z":2}},)"
    R"({"Position":{"x":-15,"z":-20},"Scale":{"x":2,"z":3}}],"CarId":[0,1],"WallData":[],"MovingObstaclePath":[],)"
    R"("MovingObstaclePaths":[],"ChallengeTimeMultiplier":3})";

// A car whose z exceeds this has driven past the barrier; one whose x equals the exit road's is on
// the way up to it.
constexpr float kBarrierZ = 73;
constexpr float kExitRoadX = -45;

// Euler angles can come back as 0 to 360, so an arm at -60 may read 300; 300 - 360 gives -60
// again. Values up to 180 stay as they are.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

// Gives 0 when there is no arm, the same as a closed one, so a test that depends on the arm has to
// check that it exists.
float ArmAngle() {
  auto arm = BarricadeArmMovement::Instance();
  return arm ? Signed(arm->transform().localEulerAngles().z) : 0;
}

// The time is world time, not time since the drive began: subtract Track::start to compare it with
// a duration.
struct Sample {
  double time;
  Vector3 position;
  float yaw;  // degrees, 0..360
  VehicleController::CarState state;
  float arm;  // the barrier arm's local z angle, degrees (open -60)
};

// Shared between the probe on the car and the test, so what was recorded can still be read after
// the car and its probe are destroyed.
struct Track {
  double start = 0;
  std::vector<Sample> samples;
  bool gone = false;
  // Holds only zeros until gone is true.
  Sample last{};  // as the car went

  std::optional<Sample> FirstExit() const {
    for (const Sample& s : samples)
      if (s.state == VehicleController::CarState::Exit) return s;
    return std::nullopt;
  }
  // The sample nearest to a time after the start.
  const Sample& At(double after) const {
    // Needs at least one sample, since min_element of an empty list gives end(). The reference
    // returned holds only until another sample is added.
    const double t = start + after;
    return *std::min_element(samples.begin(), samples.end(), [t](const Sample& a, const Sample& b) {
      return std::abs(a.time - t) < std::abs(b.time - t);
    });
  }
  // The first sample standing within 1e-3 of a point (x and z), if any.
  std::optional<Sample> Through(float x, float z) const {
    // The tight tolerance finds points where a movement ends or rests. A car merely driving past
    // usually steps over such a point between two samples. Height is ignored.
    for (const Sample& s : samples)
      if (std::abs(s.position.x - x) < 1e-3f && std::abs(s.position.z - z) < 1e-3f) return s;
    return std::nullopt;
  }
};

// Writes down where its car is at every physics step and every frame, and where it went.
class DriveProbe final : public engine::Component {
 public:
  explicit DriveProbe(std::shared_ptr<Track> track) : track_(std::move(track)) {}

 protected:
  void FixedUpdate() override { track_->samples.push_back(Now()); }
  void LateUpdate() override { track_->samples.push_back(Now()); }
  // The position is taken before gone is set, so a test that waits for gone finds last filled in.
  // This sample is not added to samples.
  void OnDestroy() override {
    track_->last = Now();
    track_->gone = true;
  }

 private:
  // Without a VehicleController the state reads OnField, which FirstExit cannot mistake for a car
  // that has entered the barrier trigger.
  Sample Now() const {
    auto car = GetComponent<VehicleController>();
    return {gameObject().world().time(), transform().position(), transform().eulerAngles().y,
            car ? car->_currentCarState : VehicleController::CarState::OnField, ArmAngle()};
  }
  std::shared_ptr<Track> track_;
};

class ExitDriveTest : public play_test::PlayTest {
 protected:
  // Several tests call TearDown and SetUp again for each case, so whatever a case relies on has to
  // be built here and not once in the test body.
  void SetUp() override {
    PlayTest::SetUp();
    builder = PlayRecord(kBoard);
    ASSERT_TRUE(builder);
    ASSERT_TRUE(GamePlayManager::Instance());
    ring = builder->Get_PathPoints();
    ASSERT_FALSE(ring.empty());
  }

  // Hands a car to the exit drive as the gate does: standing at `at` facing `yaw`, on the
  // road after a swipe.
  std::shared_ptr<Track> Drive(int index, SwipeDirection swipe, bool reversing, Vector3 at, float yaw) {
    // If the car is missing, the track comes back empty and its gone stays false, so a following
    // RunUntilGone fails as well.
    auto track = std::make_shared<Track>();
    auto car = Car(index);
    EXPECT_TRUE(car) << "car " << index;
    if (!car) return track;
    // Position, yaw, swipe and state are all set before Start_Exit_Car, because the drive starts
    // from them. The yaw has to fit the reversing flag: swiped Left, a car faces 270 nose first
    // and 90 tail first.
    car->transform().SetPosition(at);
    car->transform().SetEulerAngles({0, yaw, 0});
    car->Set_Last_SwipeDirection(swipe);
    car->_currentCarState = CarState::OnPath;
    // Added before the drive starts, so that its first steps are recorded too.
    car->gameObject().AddComponent<DriveProbe>(track);
    track->start = world().time();
    GamePlayManager::Instance()->Start_Exit_Car(*car, reversing);
    return track;
  }
  bool RunUntilGone(const Track& track, double seconds = 20) {
    return RunUntil([&] { return track.gone; }, seconds);
  }
  int RingIndex(float x, float z) const {
    for (std::size_t i = 0; i < ring.size(); ++i)
      if (std::abs(ring[i].x - x) < 1e-3f && std::abs(ring[i].z - z) < 1e-3f) return static_cast<int>(i);
    // -2 is neither a valid index nor the usual -1 for "not found", so a point missing from the
    // ring does not match a real start index by accident.
    return -2;
  }
  // Seconds of the path from ring index `start` to the ring's end.
  double PathSeconds(int start) const {
    // mainPathSpeed counts ring points per second here, not units. With 100 points, a start of 40
    // and a speed of 50, the path takes (100 - 40) / 50 = 1.2 seconds. The start must be a valid
    // index: a negative one would wrap to a huge number in the cast.
    return static_cast<double>(ring.size() - static_cast<std::size_t>(start)) / GameManager::Instance->mainPathSpeed;
  }
  static bool PopupOpen(Popup popup) {
    const auto& list = GeneralDataManager::Instance->currentOpenedPopupList;
    return std::find(list.begin(), list.end(), popup) != list.end();
  }
  // Counts over all entries the log holds. Tests that expect exactly one line in each case rely on
  // the log starting afresh with SetUp.
  static int LinesWith(const std::string& part) {
    const auto entries = engine::Log::Entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const engine::LogEntry& e) {
      return e.text.find(part) != std::string::npos;
    }));
  }
  // Compare the count before and after the step under test, so that errors logged earlier do not
  // matter.
  static int ErrorCount() {
    const auto entries = engine::Log::Entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const engine::LogEntry& e) { return e.level == engine::LogLevel::Error; }));
  }

  engine::Ref<LevelGenerator> builder;
  // In driving order: a car joins at some index and follows the points up to the last one, where
  // it is destroyed.
  std::vector<Vector3> ring;
};

}  // namespace

// --- Geometry of the drive ----------------------------------------------------------------

TEST_F(ExitDriveTest, ALeftSideCarNoseFirstMovesOutThenJoinsAtTheNearestPointNotAboveItAndLeavesAtTheEnd) {
  // Yaw 270 faces -x, so the front is at -15 - 15 = -30, the left edge of the lot, as at the end
  // of a slide.
  const auto track = Drive(0, SwipeDirection::Left, false, {-15, -4, 12}, 270);
  ASSERT_TRUE(RunUntilGone(*track));

  // The first leg is 20 units in 0.2 seconds, which brings the car's centre from x -15 to -35.
  const auto centre = track->Through(-35, 12);
  ASSERT_TRUE(centre) << "20 further left";
  EXPECT_NEAR(centre->time - track->start, 0.2, 0.03);
  // (-45, 15) is nearer but above the car: up is the left side's way.
  const int start = GamePlayManager::Get_Exit_Start_Index(ring, {-35, -4, 12}, SwipeDirection::Left);
  // From (-35, 12), the point (-45, 15) is about 10.4 away and (-45, 5) about 12.2, so the farther
  // one is chosen only because the nearer lies above the car.
  EXPECT_EQ(start, RingIndex(kExitRoadX, 5));
  float lowest = 1e9f;
  for (const Sample& s : track->samples) {
    if (s.time <= centre->time) continue;
    lowest = std::min(lowest, s.position.z);
    // The first tenth of a second is left out because the car is still crossing from x -35 to the
    // road at -45.
    if (s.time > centre->time + 0.1) {
      EXPECT_NEAR(s.position.x, kExitRoadX, 1e-3) << "up the left side and the exit road, t " << s.time;
    }
  }
  EXPECT_GE(lowest, 5 - 1e-3);
  // From z 12 the car must dip towards 5 before it climbs. The 4 units of slack allow for the
  // lowest point falling between two samples.
  EXPECT_LT(lowest, 9) << "back down to its start point first";
  ASSERT_TRUE(track->FirstExit()) << "through the barrier";
  EXPECT_NEAR(track->last.position.x, ring.back().x, 1e-2);
  EXPECT_NEAR(track->last.position.z, ring.back().z, 1e-2) << "destroyed at the ring's last point";
  EXPECT_NEAR(track->last.time - centre->time, PathSeconds(start), 0.1);
  EXPECT_FALSE(Car(0));
}

TEST_F(ExitDriveTest, ATopSideCarTailFirstTurnsToFacePlusXTenOutAndTenBackThenJoinsNotRightOfIt) {
  // Yaw 180 with an Up swipe puts the tail ahead: 25 + 15 = 40, the top edge of the lot.
  const auto track = Drive(1, SwipeDirection::Up, true, {2, -4, 25}, 180);
  ASSERT_TRUE(RunUntilGone(*track));

  // This is (-8, 55). The straight leg and the turn take 0.2 seconds each, hence the 0.4 below.
  const auto turned = track->Through(2 - 10, 25 + 20 + 10);
  ASSERT_TRUE(turned) << "20 up, then 10 further up and 10 back";
  EXPECT_NEAR(turned->yaw, 90, 0.5);
  EXPECT_NEAR(turned->time - track->start, 0.4, 0.04);
  // (-5, 55) is nearer but right of the car: right is the top side's way.
  EXPECT_EQ(GamePlayManager::Get_Exit_Start_Index(ring, turned->position, SwipeDirection::Up), RingIndex(-15, 55));
  float leftmost = 1e9f;
  for (const Sample& s : track->samples)
    if (s.time > turned->time && std::abs(s.position.z - 55) < 1e-2f) leftmost = std::min(leftmost, s.position.x);
  EXPECT_GE(leftmost, -15 - 1e-3);
  EXPECT_LT(leftmost, -11) << "back to its start point first";
}

TEST_F(ExitDriveTest, TheRingIsOneWayAndOnlyTheExitRoadMovesTheArm) {
  // Joins the top side near its right end.
  const auto track = Drive(1, SwipeDirection::Up, false, {22, -4, 25}, 0);
  ASSERT_TRUE(RunUntilGone(*track));
  std::vector<std::string> sides;
  // Once set it stays set. The limit is x -44, so a car on the left column at -45 is past it, and
  // from then on the arm may move.
  bool nearBarrier = false;  // within 18 of the barrier across the road: on the left side
  for (const Sample& s : track->samples) {
    nearBarrier = nearBarrier || s.position.x <= -62 + 18;
    if (!nearBarrier) {
      // Compared exactly: the arm must not have been touched at all, rather than be nearly closed.
      EXPECT_EQ(s.arm, 0) << "arm moved by a car at " << s.position.x << ", " << s.position.z;
    }
    // Leaves out the move from the lot onto the road, which is not part of the ring.
    if (s.time < track->start + 0.25) continue;
    const Vector3 p = s.position;
    std::vector<std::string> on;
    if (std::abs(p.z - 55) < 0.5f) on.push_back("top");
    if (std::abs(p.x - 45) < 0.5f) on.push_back("right");
    if (std::abs(p.z + 55) < 0.5f) on.push_back("bottom");
    if (std::abs(p.x - kExitRoadX) < 0.5f) on.push_back("left");
    // A sample on two lines at once is skipped: the exit road crosses z 55 at x -45 and would
    // otherwise count as the top side again. Repeats are merged, so the list holds the sides in
    // the order visited, and a second lap would add entries and fail.
    if (on.size() == 1 && (sides.empty() || sides.back() != on[0])) sides.push_back(on[0]);
  }
  EXPECT_EQ(sides, (std::vector<std::string>{"top", "right", "bottom", "left"}));
}

TEST_F(ExitDriveTest, EveryDriveFromEachSideEitherWayRoundLeavesThroughTheBarrierTrigger) {
  const struct {
    int car;
    SwipeDirection swipe;
    bool reversing;
    Vector3 at;
    float yaw;
  } cases[] = {
      {0, SwipeDirection::Left, false, {-15, -4, 12}, 270},  {0, SwipeDirection::Left, true, {-15, -4, 12}, 90},
      {0, SwipeDirection::Right, false, {15, -4, 12}, 90},   {0, SwipeDirection::Right, true, {15, -4, 12}, 270},
      {1, SwipeDirection::Up, false, {10, -4, 25}, 0},       {1, SwipeDirection::Up, true, {10, -4, 25}, 180},
      {1, SwipeDirection::Down, false, {10, -4, -25}, 180},  {1, SwipeDirection::Down, true, {10, -4, -25}, 0},
      // Near the top-left corner, next to the exit road and the barrier.
      {1, SwipeDirection::Up, false, {-20, -4, 25}, 0},      {1, SwipeDirection::Up, true, {-20, -4, 25}, 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("swipe " + std::to_string(static_cast<int>(c.swipe)) + (c.reversing ? " reversing" : "") + " from x " +
                 std::to_string(c.at.x));
    // A fresh level for each case, since the car driven out in the case before is gone.
    TearDown();
    SetUp();
    const auto track = Drive(c.car, c.swipe, c.reversing, c.at, c.yaw);
    ASSERT_TRUE(RunUntilGone(*track));
    const auto exit = track->FirstExit();
    ASSERT_TRUE(exit) << "never entered the barrier trigger";
    EXPECT_NEAR(exit->position.x, kExitRoadX, 1e-2) << "entered off the exit road";
    // 73 - 15 = 58 is where the car's centre stands when its front, 15 ahead, reaches the
    // barrier's line.
    EXPECT_GT(exit->position.z, kBarrierZ - 15) << "entered before reaching the barrier";
    EXPECT_NEAR(track->last.position.z, ring.back().z, 1e-2);
  }
}

// --- The barrier arm ----------------------------------------------------------------------

TEST_F(ExitDriveTest, TheArmLiftsOpenInHalfASecondAndClosesOnlyOnceTheLatestOpeningHasEnded) {
  auto arm = BarricadeArmMovement::Instance();
  ASSERT_TRUE(arm);
  // A point 30 along the arm from its pivot. Its height shows which way the arm swings, which the
  // angle alone does not.
  const auto tipHeight = [&] { return arm->transform().TransformPoint({-30, 0, 0}).y; };
  const float closedTip = tipHeight();
  ASSERT_EQ(ArmAngle(), 0);

  // Halfway through the half second the arm must be clearly between its two ends. The waits of
  // 0.55 seconds in total leave a little room for the last step.
  arm->OpenBarricade();
  RunSeconds(0.25);
  EXPECT_LT(ArmAngle(), -5);
  EXPECT_GT(ArmAngle(), -55);
  arm->Close_Barricade();  // the opening still runs: ignored
  RunSeconds(0.3);
  EXPECT_NEAR(ArmAngle(), -60, 1e-2);
  EXPECT_GT(tipHeight(), closedTip + 20) << "opening lifts the arm across the road";

  // The same call that was ignored during the opening works now that the opening has ended.
  arm->Close_Barricade();
  RunSeconds(0.25);
  EXPECT_GT(ArmAngle(), -55);
  arm->OpenBarricade();  // stops the closing where it is
  // The arm must get all the way to -60 from where the closing was stopped, so a closing still
  // running would show up here.
  RunSeconds(0.55);
  EXPECT_NEAR(ArmAngle(), -60, 1e-2);
  arm->Close_Barricade();
  RunSeconds(0.55);
  EXPECT_NEAR(ArmAngle(), 0, 1e-2);
  EXPECT_NEAR(tipHeight(), closedTip, 1e-2);
}

TEST_F(ExitDriveTest, TheArmOpensForACarBelowTheBarrierAndStartsClosingAboutHalfASecondAfterItPassed) {
  const auto track = Drive(0, SwipeDirection::Left, false, {-15, -4, 12}, 270);
  ASSERT_TRUE(RunUntilGone(*track));
  EXPECT_EQ(track->At(0.15).arm, 0) << "not while the car moves onto the road, 27 or more units across from it";
  // Only the exit road goes above z 73, so the first such sample is the moment the car's centre
  // passes the barrier.
  const auto passed = std::find_if(track->samples.begin(), track->samples.end(),
                                   [](const Sample& s) { return s.position.z > kBarrierZ; });
  ASSERT_NE(passed, track->samples.end());
  const double after = passed->time - track->start;
  EXPECT_LT(passed->arm, -45) << "open as the car drove up below it";
  // A more negative angle is more open. Not having risen by more than half a degree means that
  // closing has not begun; a rise of over 10 degrees by 0.75 seconds means that it has.
  EXPECT_LE(track->At(after + 0.45).arm, passed->arm + 0.5) << "still open";
  EXPECT_GT(track->At(after + 0.75).arm, track->At(after + 0.45).arm + 10) << "closing";
  EXPECT_GT(track->last.arm, -2) << "closed by the time the car is gone";
}

// --- The barrier trigger and the win ------------------------------------------------------

TEST_F(ExitDriveTest, ACarLeavingWhileAnotherIsInTheLotOrWaitingAtTheRoadDoesNotWin) {
  for (const CarState other : {CarState::OnField, CarState::OnPath}) {
    SCOPED_TRACE(static_cast<int>(other));
    TearDown();
    SetUp();
    // The state alone is set and car 1 stays where it is, so the result depends on what the win
    // check reads from the state.
    Car(1)->_currentCarState = other;
    const auto track = Drive(0, SwipeDirection::Left, false, {-15, -4, 12}, 270);
    ASSERT_TRUE(RunUntilGone(*track));
    ASSERT_TRUE(track->FirstExit());
    // Longer than the two seconds between a win and its popup, so a popup wrongly set off would be
    // open by now.
    RunSeconds(2.5);
    EXPECT_TRUE(GameManager::Instance->isGameStart);
    EXPECT_FALSE(PopupOpen(Popup::LevelCompleteCoinReward));
    EXPECT_EQ(GeneralDataManager::CurrentScreen, GeneralDataManager::Screen::GamePlay);
    EXPECT_EQ(LinesWith(" won: "), 0);
  }
}

TEST_F(ExitDriveTest, TheLastCarWinsAndItsPopupOpensTwoSecondsAfterItEnteredWithTheSound) {
  const struct {
    CurrentChallengeType type;
    Popup popup;
    const char* line;
  } cases[] = {{CurrentChallengeType::Level, Popup::LevelCompleteCoinReward, "[GamePlayManager] Level 2 won: 0 moves, "},
               {CurrentChallengeType::BossChallenge, Popup::BossChallengeComplete,
                "[GamePlayManager] Boss challenge 5 won: 0 moves, "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    TearDown();
    SetUp();
    GameManager::Instance->challengeType = c.type;
    // The stored number counts from zero: 4 is shown as boss challenge 5 in the expected line.
    CommonGameData::SetBossChallengeNumber(4);
    // Car 0 has to be gone before car 1 starts, so that car 1 is the last one.
    ASSERT_TRUE(RunUntilGone(*Drive(0, SwipeDirection::Left, false, {-15, -4, 12}, 270)));
    // The reference turns false once the car is destroyed, which the end of this case waits for.
    auto last = Car(1);
    Drive(1, SwipeDirection::Up, false, {10, -4, 25}, 0);
    ASSERT_TRUE(RunUntil([&] { return last && last->_currentCarState == CarState::Exit; }));
    EXPECT_FALSE(GameManager::Instance->isGameStart) << "play stops at once";
    EXPECT_EQ(LinesWith(c.line), 1);
    const float exitZ = last->transform().position().z;
    // The checks close in on the two-second delay: after 1 + 0.9 = 1.9 seconds nothing has opened,
    // and after another 0.15, at 2.05, the popup, its sound and the screen change are all there.
    RunSeconds(1);
    ASSERT_TRUE(last);
    EXPECT_GT(last->transform().position().z, exitZ + 100) << "a car on its drive keeps driving";
    RunSeconds(0.9);
    EXPECT_FALSE(PopupOpen(c.popup));
    EXPECT_EQ(SoundCount("LevelComplete"), 0);
    EXPECT_EQ(GeneralDataManager::CurrentScreen, GeneralDataManager::Screen::GamePlay);
    RunSeconds(0.15);
    EXPECT_TRUE(PopupOpen(c.popup));
    EXPECT_EQ(SoundCount("LevelComplete"), 1);
    EXPECT_EQ(GeneralDataManager::CurrentScreen, GeneralDataManager::Screen::Empty) << "the gameplay screen goes";
    ASSERT_TRUE(RunUntil([&] { return !last; }));
    EXPECT_EQ(LinesWith(" won: "), 1) << "one win, one line";
  }
}

TEST_F(ExitDriveTest, AboutOneCarInThreeTootsAsItLeavesAndOnlyWhilePlayIsOn) {
  // The first draw decides whether the car toots, with 0 meaning yes and 1 or 2 no; the second
  // picks the sound. A silent car therefore uses up one draw only.
  const struct {
    bool playOn;
    std::vector<std::uint32_t> draws;
    const char* sound;  // nullptr: none
  } cases[] = {{true, {0, 0}, "CarExit 0"}, {true, {0, 1}, "CarExit 1"}, {true, {1}, nullptr},
               {true, {2}, nullptr},        {false, {0, 0}, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.draws[0]) + (c.playOn ? "" : " play off"));
    TearDown();
    SetUp();
    auto car = Car(0);
    const auto track = Drive(0, SwipeDirection::Left, false, {-15, -4, 12}, 270);
    // Beyond z 40 the car is on the exit road but has not reached the trigger, so the scripted
    // draws go to the exit and not to earlier parts of the drive.
    ASSERT_TRUE(RunUntil([&] { return car && car->transform().position().z > 40; }));
    GameManager::Instance->isGameStart = c.playOn;
    const auto random = ScriptRandom(c.draws, 1);
    ASSERT_TRUE(RunUntil([&] { return car && car->_currentCarState == CarState::Exit; }));
    const auto shots = OneShots();
    // rfind with position 0 matches only at the start of the id, so this counts all the exit
    // sounds whatever their number.
    const int exits = static_cast<int>(std::count_if(shots.begin(), shots.end(), [](const std::string& id) {
      return id.rfind("CarExit", 0) == 0;
    }));
    if (c.sound) {
      EXPECT_EQ(exits, 1);
      EXPECT_EQ(SoundCount(c.sound), 1);
    } else {
      EXPECT_EQ(exits, 0);
    }
    if (!c.playOn) {
      EXPECT_EQ(random->taken(), 0) << "no draw while play is off";
    }
  }
}

// --- Cars that go while they drive ----------------------------------------------------------

TEST_F(ExitDriveTest, ACarDestroyedDuringItsDriveLeavesNothingActingOnIt) {
  // Onto the road, the turn, the path.
  for (const double when : {0.1, 0.3, 1.0}) {
    SCOPED_TRACE(when);
    TearDown();
    SetUp();
    // Taken before the drive starts, so that tweens the drive leaves behind would raise the count.
    const int tweensBefore = engine::TweenManager::Of(world()).activeCount();
    const int errorsBefore = ErrorCount();
    const auto track = Drive(0, SwipeDirection::Left, true, {-15, -4, 12}, 90);
    // Tail first, the car moves onto the road until 0.2 seconds and turns until 0.4, so the three
    // times fall into the three parts of the drive.
    RunSeconds(when);
    ASSERT_TRUE(Car(0));
    world().Destroy(Car(0)->gameObject());
    RunSeconds(3);
    EXPECT_TRUE(track->gone);
    EXPECT_EQ(ErrorCount(), errorsBefore);
    // At most, not equal: tweens that have nothing to do with the car may end in the meantime.
    EXPECT_LE(engine::TweenManager::Of(world()).activeCount(), tweensBefore);
    EXPECT_TRUE(GameManager::Instance->isGameStart) << "a destroyed car wins nothing";
  }
}

TEST_F(ExitDriveTest, AGameOverDuringADriveEndsItWithOneLostLineAndNoWin) {
  // Held to show at the end that the game over leaves a car still in the lot alone.
  auto other = Car(1);
  Drive(0, SwipeDirection::Left, false, {-15, -4, 12}, 270);
  RunSeconds(1);
  const int errorsBefore = ErrorCount();
  // The game over is a routine with a delay of 0.1 seconds, so by 0.2 it has acted on the driving
  // car.
  GameManager::Instance->StartRoutine(GameManager::Instance->GameOver(0.1f, GameOverReason::HitPerson));
  RunSeconds(0.2);
  EXPECT_FALSE(Car(0)) << "the game over destroys a leaving car";
  // Long enough for a win popup to show as well, had the destroyed car counted as leaving.
  RunSeconds(3);
  EXPECT_EQ(ErrorCount(), errorsBefore);
  EXPECT_TRUE(PopupOpen(Popup::GameOver));
  EXPECT_FALSE(PopupOpen(Popup::LevelCompleteCoinReward));
  EXPECT_EQ(LinesWith("[GameManager] Level 2 lost: 0 moves, "), 1);
  EXPECT_EQ(LinesWith(" won: "), 0);
  EXPECT_TRUE(other);
}

// --- A whole level --------------------------------------------------------------------------

class WholeLevelTest : public play_test::PlayTest {};

TEST_F(WholeLevelTest, SwipingEveryCarOutWinsTheLevelAndWritesOneLineWithItsMovesAndTime) {
  ASSERT_TRUE(PlayLevel(1));  // cars: (15, 10) across, (20, -15) and (-20, -5) along z
  const double start = world().time();
  auto rules = GamePlayManager::Instance();
  // Car(index) is dereferenced unchecked, so the car must still exist; here all the moves are made
  // before any time passes.
  const auto move = [&](int index, SwipeDirection swipe) {
    TouchDetectController::Inst->currentSwipeDirection = swipe;
    rules->MoveVehicle(*Car(index), swipe);
  };
  // The line looked for below says 3 moves although four swipes are made, which shows that this
  // one is not counted.
  move(0, SwipeDirection::Up);  // across its axis: no move
  move(0, SwipeDirection::Right);
  move(1, SwipeDirection::Down);
  move(2, SwipeDirection::Up);
  ASSERT_TRUE(RunUntil([] { return !GameManager::Instance->isGameStart; }, 30)) << "the level is won";
  const double played = world().time() - start;
  const auto entries = engine::Log::Entries();
  const auto line = std::find_if(entries.begin(), entries.end(), [](const engine::LogEntry& e) {
    return e.text.rfind("[GamePlayManager] Level 2 won: 3 moves, ", 0) == 0;
  });
  ASSERT_NE(line, entries.end());
  const std::string text = line->text;
  // Takes what follows the last comma: from a line ending in "3 moves, 12.4 s" it gets "12.4 s",
  // and stod reads 12.4 and stops at the space.
  const double seconds = std::stod(text.substr(text.rfind(", ") + 2));
  EXPECT_NEAR(seconds, played, 0.1);
  EXPECT_EQ(text.substr(text.size() - 2), " s");
  // Just past the two-second delay of the victory popup.
  RunSeconds(2.1);
  EXPECT_TRUE(std::find(GeneralDataManager::Instance->currentOpenedPopupList.begin(),
                        GeneralDataManager::Instance->currentOpenedPopupList.end(),
                        Popup::LevelCompleteCoinReward) != GeneralDataManager::Instance->currentOpenedPopupList.end());
}
