// Shipped levels and boss challenges played through the whole game by the input script:
// "tap Play" on the home screen, then one "swipe car N DIR" a move, in the order of the level
// tool's solver (the first level: its tutorial's swipes, a least solution too), each fed once
// the lot is quiet, so that the solver's one-after-the-other model holds, and no walking
// person is near the slide's way, as a player waits. Before every swipe the cars stand where
// the solver's model puts them; the level is won in exactly the solution's moves, with one
// result line, and its win popup opens 2 s after the last car entered the barrier.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/resource_folder.h"
#include "game/flow/scene_controller.h"
#include "game/gameplay/exit_drive_def.h"
#include "game/gameplay/first_level_tutorial.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/moving_obstacle_controller.h"
#include "game/level/level_selection.h"
#include "game/level/way_check.h"
#include "scripted_play_fixture.h"
#include "tools/levelgen/board.h"
#include "tools/levelgen/rules.h"
#include "tools/levelgen/solver.h"

namespace {

using Type = CurrentChallengeType;

struct PlayCase {
  const char* name;
  Type type;
  int number;  // the level number (levels completed), or the boss number
};

// The first ten levels; ten over the ladder (the first limited one is 51; 150, 249, 391 and
// 500 have walking people, who stand still for now); boss challenges 7 and 266 are giant
// (no move limit); level 820 is the second pass, turned (record 495).
const PlayCase kCases[] = {
    {"Level0", Type::Level, 0},
    {"Level1", Type::Level, 1},
    {"Level2", Type::Level, 2},
    {"Level3", Type::Level, 3},
    {"Level4", Type::Level, 4},
    {"Level5", Type::Level, 5},
    {"Level6", Type::Level, 6},
    {"Level7", Type::Level, 7},
    {"Level8", Type::Level, 8},
    {"Level9", Type::Level, 9},
    {"Level37", Type::Level, 37},
    {"Level51", Type::Level, 51},
    {"Level98", Type::Level, 98},
    {"Level150", Type::Level, 150},
    {"Level203", Type::Level, 203},
    {"Level249", Type::Level, 249},
    {"Level262", Type::Level, 262},
    {"Level391", Type::Level, 391},
    {"Level500", Type::Level, 500},
    {"Level574", Type::Level, 574},
    {"Boss2", Type::BossChallenge, 2},
    {"Boss7Giant", Type::BossChallenge, 7},
    {"Boss100", Type::BossChallenge, 100},
    {"Boss266Giant", Type::BossChallenge, 266},
    {"Boss529", Type::BossChallenge, 529},
    {"Level820Turned", Type::Level, 820},
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

constexpr int kTotalLevels = 575, kTotalBossChallenges = 530;
constexpr int kFramesPerSecond = 60;  // the fixture's simulated clock

// How far from a slide's way a walking person must be before the swipe.
constexpr float kPersonReach = 3;  // world units: half the person's collider and a unit more
constexpr float kWalkSpeed = 10;   // world units per second: a path point (a cell) a second
constexpr float kBumpShakeSeconds = 0.3f;
constexpr float kSlackSeconds = 0.5f;

const char* Name(SwipeDirection swipe) {
  switch (swipe) {
    case SwipeDirection::Left:
      return "Left";
    case SwipeDirection::Right:
      return "Right";
    case SwipeDirection::Up:
      return "Up";
    case SwipeDirection::Down:
      return "Down";
    case SwipeDirection::None:
      break;
  }
  return "None";
}

// A turned board is the record's board turned half round its centre.
SwipeDirection HalfTurn(SwipeDirection swipe) {
  switch (swipe) {
    case SwipeDirection::Left:
      return SwipeDirection::Right;
    case SwipeDirection::Right:
      return SwipeDirection::Left;
    case SwipeDirection::Up:
      return SwipeDirection::Down;
    case SwipeDirection::Down:
      return SwipeDirection::Up;
    case SwipeDirection::None:
      break;
  }
  return SwipeDirection::None;
}

class ShippedLevelPlay : public e2e::ScriptedPlayTest, public ::testing::WithParamInterface<PlayCase> {
 protected:
  void SetUp() override {
    ScriptedPlayTest::SetUp();
    // Frame of each car's entry into the barrier, and of the win popup's opening.
    world().AddPhaseHook(engine::FramePhase::EndOfFrame, [this] {
      for (const auto& car : Cars())
        if (car->Get_Current_CarState() == CarState::Exit &&
            exitFrames_.insert({car->gameObject().name(), Now()}).second)
          lastExitFrame_ = std::max(lastExitFrame_, Now());
      if (!popupFrame_ && GeneralDataManager::Instance && PopupOpen(winPopup_)) popupFrame_ = Now();
    });
  }
  std::int64_t Now() const { return static_cast<std::int64_t>(world_->frameCount()); }

  // What the boss offer's Play does: the boss number goes up by one, the challenge type and
  // the boss data are set, and the play scene reloads straight into play.
  void PlayBossOffer(int reward) {
    auto game = GameManager::Instance;
    game->lastSelectedTypeOnBossChallengeStart = game->challengeType;
    CommonGameData::SetBossChallengeNumber(CommonGameData::BossChallengeNumber() + 1);
    game->challengeType = Type::BossChallenge;
    const int number = CommonGameData::BossChallengeNumber();
    game->Set_BossChallenge_Data(number, number % CommonGameData::GiantBossChallengeInterval == 0, reward);
    SceneController::Instance->LoadScene(SceneController::SelectedEnvironmentScene(), nullptr, [] {
      GameManager::Instance->HideAllPopUp();
      GameManager::Instance->Show_Screen(GeneralDataManager::Screen::GamePlay, true);
      if (auto screen = GamePlayController::Instance()) screen->Reset_Level();
    });
  }

  // Every car stands where the solver's state puts it: in the lot at its moving coordinate
  // (turned half round for a turned board), or on its way out once it has reached the road.
  void ExpectCarsWhereTheSolverHasThem(const levelgen::Board& board, const levelgen::State& state, bool turned,
                                       const std::string& when) {
    for (std::size_t i = 0; i < board.cars.size(); ++i) {
      SCOPED_TRACE("car " + std::to_string(i) + " " + when);
      const auto car = Car(static_cast<int>(i));
      if (state[i] == levelgen::kGone) {
        EXPECT_TRUE(!car || car->Get_Current_CarState() != CarState::OnField) << "reached the road";
        continue;
      }
      ASSERT_TRUE(car);
      EXPECT_EQ(car->Get_Current_CarState(), CarState::OnField);
      const levelgen::CarSpec& spec = board.cars[i];
      engine::Vector3 expected =
          spec.horizontal ? engine::Vector3(state[i], 0, spec.lane) : engine::Vector3(spec.lane, 0, state[i]);
      if (turned) expected = GamePlayManager::Get_Reverse_Position(expected);
      const engine::Vector3 at = car->transform().position();
      EXPECT_NEAR(at.x, expected.x, 0.01);
      EXPECT_NEAR(at.z, expected.z, 0.01);
    }
  }

  // Whether a walking person could be in the way of a slide of `travel` world units (the
  // car's front to its stop point) before the slide and its shake end: walking at its pace
  // either way along its heading (a walkway is straight; the person may turn back or walk on
  // from a stop) it would touch the ground the car sweeps.
  bool PersonNearTheWay(const VehicleController& car, SwipeDirection swipe, int travel) {
    if (!car._boxCollider) return false;
    const engine::Bounds box = car._boxCollider->bounds();
    const engine::Vector3 d = SwipeVector(swipe) * static_cast<float>(travel);
    const float x0 = std::min(box.min().x, box.min().x + d.x) - kPersonReach,
                x1 = std::max(box.max().x, box.max().x + d.x) + kPersonReach;
    const float z0 = std::min(box.min().z, box.min().z + d.z) - kPersonReach,
                z1 = std::max(box.max().z, box.max().z + d.z) + kPersonReach;
    const float seconds =
        static_cast<float>(travel) / GameManager::Instance->inParkingSpeed + kBumpShakeSeconds + kSlackSeconds;
    const float walk = kWalkSpeed * seconds;
    for (const auto& person : world().FindObjectsOfType<MovingObstacleController>()) {
      const engine::Vector3 p = person->transform().position();
      engine::Vector3 heading = person->transform().forward();
      heading.y = 0;
      heading = heading.Magnitude() > 1e-3f ? heading / heading.Magnitude() : engine::Vector3{};
      for (float along = -walk; along <= walk; along += 1) {
        const engine::Vector3 q = p + heading * along;
        if (q.x > x0 && q.x < x1 && q.z > z0 && q.z < z1) return true;
      }
    }
    return false;
  }

  Popup winPopup_ = Popup::LevelCompleteCoinReward;
  std::map<std::string, std::int64_t> exitFrames_;
  std::int64_t lastExitFrame_ = -1;
  std::optional<std::int64_t> popupFrame_;
};

TEST_P(ShippedLevelPlay, IsWonBySwipingTheSolversMovesOneByOne) {
  const PlayCase& c = GetParam();
  const bool boss = c.type == Type::BossChallenge;
  const RecordChoice choice =
      boss ? ChooseBossChallengeRecord(c.number, kTotalBossChallenges) : ChooseLevelRecord(c.number, kTotalLevels);
  const bool turned = choice.rotateType == RotateType::Reverse;
  const auto record = LoadLevelData(engine::ResourceFolder::Of(world()), RecordPath(c.type, choice.index));
  ASSERT_TRUE(record);
  const auto board = levelgen::BoardFromRecord(*record);
  ASSERT_TRUE(board);
  const levelgen::Solution solution = levelgen::Solve(*board);
  ASSERT_EQ(solution.status, levelgen::Solution::Status::Solved);
  const int moves = static_cast<int>(solution.moves.size());
  const levelgen::Rules rules(*board);
  levelgen::State state = board->start;
  winPopup_ = boss ? Popup::BossChallengeComplete : Popup::LevelCompleteCoinReward;

  // A boss is offered after every fourth level; the stored number is the one played last.
  if (boss) CommonGameData::SetBossChallengeNumber(c.number - 1);
  ASSERT_TRUE(StartAtHome(boss ? 4 * (c.number - 1) : c.number));
  ASSERT_TRUE(TapPlay()) << "Play starts the level";
  if (boss) {
    const auto levelBuilder = LevelGenerator::Instance();
    PlayBossOffer(200);
    ASSERT_TRUE(RunUntil([&] { return LevelGenerator::Instance() != levelBuilder && InPlay(); }, 15))
        << "the boss challenge is built and in play";
  }
  const bool limited =
      boss ? !GameManager::Instance->isGiantBossChallenge : c.number > GameManager::Instance->startMoveInLevel;
  const int targetMoves = GameManager::Instance->targetMoves;
  ASSERT_GE(targetMoves, moves) << "the shipped target leaves room for the least solution";

  // The first level's tutorial lets only its own swipes through.
  const auto tutorial = FirstLevelTutorial::Instance();
  ASSERT_EQ(static_cast<bool>(tutorial), !boss && c.number == 0);
  std::vector<levelgen::SolverMove> played;
  for (int k = 0; k < moves; ++k) {
    ASSERT_TRUE(RunUntilQuiet()) << "the lot is quiet before move " << k + 1;
    const levelgen::SolverMove move = tutorial && !tutorial->Ended()
                                          ? levelgen::SolverMove{tutorial->carNumber, tutorial->GetCarSwipe()}
                                          : solution.moves[static_cast<std::size_t>(k)];
    const SwipeDirection swipe = turned ? HalfTurn(move.swipe) : move.swipe;
    const std::string gesture = "swipe car " + std::to_string(move.car) + " " + Name(swipe);
    const auto car = Car(move.car);
    ASSERT_TRUE(car) << gesture;
    const levelgen::SlideResult slide = rules.Slide(
        state, move.car, levelgen::SignOf(board->cars[static_cast<std::size_t>(move.car)].horizontal, move.swipe));
    ASSERT_TRUE(RunUntil([&] { return LotQuiet() && !PersonNearTheWay(*car, swipe, slide.travel); }, 30))
        << "the way is clear before move " << k + 1 << ": " << gesture;
    ExpectCarsWhereTheSolverHasThem(*board, state, turned, "before move " + std::to_string(k + 1));
    if (HasFailure()) return;  // the game and the solver part here
    Play("0 " + gesture);
    ASSERT_EQ(Moves(), k + 1) << "move " << k + 1 << " counted: " << gesture;
    ASSERT_TRUE(GameManager::Instance->isGameStart) << "play goes on after move " << k + 1 << ": " << gesture;
    state = levelgen::Apply(rules, state, move.car, move.swipe);
    played.push_back(move);
  }
  EXPECT_TRUE(levelgen::Clears(*board, played));
  ExpectCarsWhereTheSolverHasThem(*board, state, turned, "after the last move");
  ASSERT_TRUE(std::all_of(state.begin(), state.end(), [](std::int16_t a) { return a == levelgen::kGone; }));

  ASSERT_TRUE(RunUntil([&] { return popupFrame_.has_value(); }, 60)) << "the win popup opens";
  const std::string what = boss ? "Boss challenge " : "Level ";
  const auto won = LinesWith(" won: ");
  ASSERT_EQ(won.size(), 1u);
  EXPECT_EQ(won[0].rfind("[GamePlayManager] " + what + std::to_string(c.number + 1) + " won: " + std::to_string(moves) +
                             " moves, ",
                         0),
            0u)
      << won[0];
  EXPECT_EQ(Moves(), moves);
  EXPECT_EQ(GameManager::Instance->targetMoves, limited ? targetMoves - moves : targetMoves);
  EXPECT_EQ(exitFrames_.size(), board->cars.size()) << "every car entered the barrier";
  const double delay = DefaultExitDriveDef().levelCompleteDelay * kFramesPerSecond;
  EXPECT_NEAR(static_cast<double>(*popupFrame_ - lastExitFrame_), delay, 1) << "frames from the last exit to the popup";
  EXPECT_TRUE(LinesWith("not played").empty());
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevelPlay, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

}  // namespace
