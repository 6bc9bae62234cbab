#pragma once
// The coin burst: a handful of coins appear at the controller, scatter, then fly one after
// another into the coin counter; a sound and the counter's refresh end it.
#include <memory>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/ui/rect_transform.h"
#include "game/base/singleton_component.h"

struct CoinBurstDef {
  int minCoins = 8;             // coins per burst, drawn uniformly, both ends included
  int maxCoins = 12;
  float flightSpacing = 0.05f;  // seconds between two coins' flights
  float lifeMargin = 0.5f;      // seconds a coin may outlive scatter + travel
  float endPause = 0.1f;        // seconds after the last flight's travel time before the sound
};

constexpr CoinBurstDef DefaultCoinBurstDef() { return {}; }

class CoinAnimController : public SingletonComponent<CoinAnimController> {
 public:
  // Set by the scene.
  std::shared_ptr<engine::Template> coin;     // one coin, with a CoinMoveAnimation
  engine::Ref<engine::RectTransform> target;  // where the coins fly: the counter's coin icon
  float scatterTime = 0.1f;                   // seconds
  float travelTime = 0.4f;                    // seconds

  // Plays the burst; the counter shows the new balance when it ends.
  void Do_Animation();

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Anim();
};
