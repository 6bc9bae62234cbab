#pragma once
// The templates of the two victory popups, built by one builder: a dimmed backdrop and a card
// with the header ribbon, the title, the reward row, the celebration (building, car, victory
// message), Next, the double reward and the round Theme and Home buttons. The root carries
// the controller, the coin-counter switch and the opening animation whose events the
// controller answers.
#include <memory>

#include "engine/core/template.h"

std::shared_ptr<engine::Template> LevelCompleteCoinRewardTemplate();
std::shared_ptr<engine::Template> BossChallengeCompleteTemplate();
