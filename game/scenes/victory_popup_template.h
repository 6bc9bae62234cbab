#pragma once
// The templates of the two victory popups, built by one builder: a dimmed backdrop and a card
// with the header ribbon, the title, the reward row, the celebration (building, car, victory
// message), Next, the double reward and the round Theme and Home buttons. The root carries
// the controller, the coin-counter switch and the opening animation whose events the
// controller answers.
#include <memory>

#include "engine/core/template.h"

namespace engine {
class World;
}

std::shared_ptr<engine::Template> LevelCompleteCoinRewardTemplate();
std::shared_ptr<engine::Template> BossChallengeCompleteTemplate();
// Reads every picture either popup shows into the world's sprite library, so that showing
// one at the end of a play decodes none.
void ReadVictoryPictures(engine::World& world);
