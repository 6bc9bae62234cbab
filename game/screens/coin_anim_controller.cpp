/*
 * Runs the coin burst as one routine: it creates and scatters the coins, launches them one by one
 * at the target, then plays the sound and refreshes the counter. The coins are kept as references
 * and tested before launch, because each one also has a timed destruction.
 */
#include "game/screens/coin_anim_controller.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "game/audio/sound_manager.h"
#include "game/screens/coin_move_animation.h"
#include "game/screens/coin_panel_controller.h"

namespace {
constexpr CoinBurstDef kDef = DefaultCoinBurstDef();
}

void CoinAnimController::Do_Animation() { StartRoutine(Anim()); }

engine::Routine CoinAnimController::Anim() {
  engine::World& world = gameObject().world();
  // The steps keep to the burst's own timeline, so frame steps do not add up over the flights.
  double at = world.time();
  auto until = [&world](double time) { return engine::WaitForSeconds{static_cast<float>(time - world.time())}; };

  // The integer range leaves out its upper end, hence the + 1: the defaults give 8 to 12 coins.
  const int count = engine::Random::Range(kDef.minCoins, kDef.maxCoins + 1);
  if (auto rect = GetComponent<engine::RectTransform>()) rect->Sync();
  std::vector<engine::Ref<CoinMoveAnimation>> coins;
  for (int i = 0; i < count && coin; ++i) {
    auto made = world.Instantiate(*coin, transform().position(), engine::Quaternion::Identity(), &transform());
    if (auto move = made->GetComponent<CoinMoveAnimation>()) {
      move->MoveToRandomPosition(scatterTime);
      coins.push_back(move);
    }
    made->transform().SetLocalRotation(engine::Quaternion::Identity());
    world.Destroy(*made, scatterTime + travelTime + kDef.lifeMargin);
  }

  at += scatterTime;
  co_await until(at);
  for (const auto& move : coins) {
    if (move) move->MoveToTarget(target, travelTime);
    at += kDef.flightSpacing;
    co_await until(at);
  }
  // The loop adds a spacing after the last coin too. With 12 coins and the default times, at
  // stands 0.1 + 12 * 0.05 = 0.7 s after the start, so the sound is due at 1.2 s.
  at += travelTime + kDef.endPause;
  co_await until(at);

  if (SoundManager::inst) SoundManager::inst->Play("CoinWin", false, 0);
  if (auto panel = CoinPanelController::Instance()) panel->Set_Coin_Text();
}
