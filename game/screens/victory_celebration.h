#pragma once
// What the two victory popups share at start and in their celebration: the building
// choice, the header picture by language, the reward label's count-up with the double
// reward, and the car driving to the building before the building slides to the centre
// and the victory message grows in.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

struct VictoryRewardDef {
  float countUpSeconds = 0.4f;  // the reward label's count, seconds, Linear
};
constexpr VictoryRewardDef DefaultVictoryRewardDef() { return {}; }

// GameManager::BuildingIndex = a uniform draw in [0, pictures); the building's image shows
// that picture at its native size. The list must not be empty.
void ChooseBuilding(engine::Transform& building, const std::vector<engine::Sprite>& pictures);

// The header picture of the selected language; out_of_range for any other language value.
const engine::Sprite& HeaderOf(const engine::Sprite& english, const engine::Sprite& french,
                               const engine::Sprite& hebrew);

// The reward label: "+" and a count. A new count kills the running one, so the label always
// ends on the last count asked for; the double reward is paid once.
class VictoryReward {
 public:
  // The opening count 0 -> given. Once the double reward is paid its own count already
  // shows the total, so this one leaves the label alone.
  void CountUp(const engine::Ref<engine::Text>& label, int given, const engine::Ref<engine::Object>& owner);
  // Adds multiplier x given to the saved coins and counts given -> given + extra. Only the
  // first call pays; later ones (a second tap, two taps in one frame) return false.
  bool PayDouble(const engine::Ref<engine::Text>& label, int given, int multiplier,
                 const engine::Ref<engine::Object>& owner);
  bool doublePaid() const { return doublePaid_; }

 private:
  void Count(const engine::Ref<engine::Text>& label, int from, int to, const engine::Ref<engine::Object>& owner);

  VictoryRewardDef def_ = DefaultVictoryRewardDef();
  engine::Tween count_;
  bool doublePaid_ = false;
};

struct CelebrationParts {
  engine::Ref<engine::Transform> car;
  engine::Ref<engine::Transform> building;
  engine::Ref<engine::Transform> centerTarget;
  engine::Ref<engine::Text> message;
  float moveSeconds = 1;
};

// The car moves to where the building stands now; on arrival the car goes, the building
// moves to the centre target and the message (translated VICTORY_MESSAGE, right to left in
// Hebrew, GameManager::Arial in French) grows from nothing beside it. Each step takes
// moveSeconds, ease InOutSine.
void PlayCelebration(const CelebrationParts& parts);
