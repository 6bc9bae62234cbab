/*
 * Holds the victory popups' shared steps as free functions and one small class with state.
 * ChooseBuilding publishes its draw through the game manager, where the quiz later picks it up.
 * VictoryReward keeps one running count and a paid flag, so the opening count and the double
 * reward can arrive in either order. PlayCelebration chains its moves through a completion
 * callback.
 */
#include "game/screens/victory_celebration.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/flow/game_manager.h"
#include "game/state/common_game_data.h"
#include "game/state/general_data_manager.h"
#include "game/text/localization_manager.h"

using GameLanguage = GeneralDataManager::GameLanguage;

void ChooseBuilding(engine::Transform& building, const std::vector<engine::Sprite>& pictures) {
  const int index = engine::Random::Range(0, static_cast<int>(pictures.size()));
  if (GameManager::Instance) GameManager::Instance->BuildingIndex = index;
  auto image = building.GetComponent<engine::Image>();
  image->sprite = pictures.at(static_cast<std::size_t>(index));
  image->SetNativeSize();
}

const engine::Sprite& HeaderOf(const engine::Sprite& english, const engine::Sprite& french,
                               const engine::Sprite& hebrew) {
  switch (GeneralDataManager::SelectedLanguage()) {
    case GameLanguage::English: return english;
    case GameLanguage::French: return french;
    case GameLanguage::Hebrew: return hebrew;
  }
  // An enum can hold a number outside its named values; the three named languages have returned by
  // now.
  throw std::out_of_range("GameLanguage " + std::to_string(static_cast<int>(GeneralDataManager::SelectedLanguage())));
}

// --- The reward label

void VictoryReward::CountUp(const engine::Ref<engine::Text>& label, int given,
                            const engine::Ref<engine::Object>& owner) {
  // The opening count comes from an animation event, which may fire after the player has tapped
  // for the double reward.
  if (!doublePaid_) Count(label, 0, given, owner);
}

bool VictoryReward::PayDouble(const engine::Ref<engine::Text>& label, int given, int multiplier,
                              const engine::Ref<engine::Object>& owner) {
  if (doublePaid_) return false;
  // Set before the coins are added, so a call that comes back in from AddCoin's callbacks finds it
  // already paid.
  doublePaid_ = true;
  // The popup paid the given coins at its start, so just the extra is added here: 5 given with a
  // multiplier of 2 adds 10, and the label runs from 5 to 15.
  const int extra = multiplier * given;
  CommonGameData::AddCoin(extra);
  Count(label, given, given + extra, owner);
  return true;
}

void VictoryReward::Count(const engine::Ref<engine::Text>& label, int from, int to,
                          const engine::Ref<engine::Object>& owner) {
  // Two counts running at once would both write to the same label.
  count_.Kill();
  count_ = engine::Tween::Value<int>(from, to, def_.countUpSeconds,
                                     [label](int value) {
                                       if (label) label->text = "+" + std::to_string(value);
                                     })
               .SetEase(engine::Ease::Linear)
               .SetTarget(owner);
}

// --- The celebration

void PlayCelebration(const CelebrationParts& parts) {
  if (!parts.car || !parts.building) return;
  // The callback runs long after this call returns, and the popup passes a temporary for parts, so
  // the references are copied instead of keeping parts itself.
  const auto car = parts.car, building = parts.building, centre = parts.centerTarget;
  const auto message = parts.message;
  const float seconds = parts.moveSeconds;
  engine::Tween::Move(*car, building->position(), seconds)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([car, building, centre, message, seconds] {
        if (car) car->gameObject().SetActive(false);
        // The references are tested again because a whole move has passed since the check at the
        // top; a missing centre skips the building's slide but not the message.
        if (building && centre)
          engine::Tween::Move(*building, centre->position(), seconds).SetEase(engine::Ease::InOutSine);
        if (!message) return;
        const GameLanguage language = GeneralDataManager::SelectedLanguage();
        if (language == GameLanguage::French && GameManager::Instance) message->font = {GameManager::Instance->Arial};
        message->text = LocalizationManager::Translate("VICTORY_MESSAGE");
        message->rightToLeft = language == GameLanguage::Hebrew;
        auto& grow = message->transform();
        // Shrunk before it is switched on, so the message does not appear at full size before it
        // grows.
        grow.SetLocalScale({0, 0, 0});
        message->gameObject().SetActive(true);
        engine::Tween::Scale(grow, 1.0f, seconds).SetEase(engine::Ease::InOutSine);
      });
}
