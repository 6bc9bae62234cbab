/*
 * Runs a picture quiz in which the player picks the building of the finished level from several
 * boxes. Start copies the building's index from GameManager and then calls SetupQuiz, which deals
 * the pictures and records the right box in correctBoxIndex. OnBoxClicked compares taps with that
 * index, and a right answer sets hasAnswered and unlocks Next. If the quiz cannot be built, Next
 * is unlocked at once, so the player can still go on.
 */
#include "game/screens/quiz_screen.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/state/general_data_manager.h"
#include "game/text/localization_manager.h"

namespace {
using GameLanguage = GeneralDataManager::GameLanguage;

bool Hebrew() { return GeneralDataManager::SelectedLanguage() == GameLanguage::Hebrew; }

void PlayClick() {
  if (SoundManager::inst) SoundManager::inst->Play("Click", false, 0);
}

// A Next that does not take taps yet is drawn dimmed.
constexpr engine::Color kDimmed{0.55f, 0.55f, 0.55f, 1};
}  // namespace

void QuizScreen::Start() {
  if (HederText) {
    const std::string question = LocalizationManager::Translate("WHICH_SYNAPGOGUE_QUESTION");
    if (Hebrew()) {
      HederText->text = "?" + question;  // display order: the mark ends the line on the left
    } else {
      HederText->text = question + "?";
      HederText->rightToLeft = false;
    }
  }
  if (nextButton)
    if (auto caption = nextButton->GetComponentInChildren<engine::Text>(true))
      caption->text = LocalizationManager::Translate("NEXT");
  // Must be set before SetupQuiz, which uses it both to check the data and to choose the pictures.
  // Without a GameManager the quiz asks about building 0.
  correctBuildingIndex = GameManager::Instance ? GameManager::Instance->BuildingIndex : 0;
  if (HeaderQuize) {
    const GameLanguage language = GeneralDataManager::SelectedLanguage();
    switch (language) {
      case GameLanguage::English: HeaderQuize->sprite = HeaderEnglish; break;
      case GameLanguage::French: HeaderQuize->sprite = HeaderFrench; break;
      case GameLanguage::Hebrew: HeaderQuize->sprite = HeaderHebrew; break;
      // Unlike a missing picture list, an unknown language is not tolerated: the exception leaves
      // Start before the quiz is set up.
      default:
        throw std::out_of_range("GameLanguage has no value " + std::to_string(static_cast<int>(language)));
    }
    HeaderQuize->SetNativeSize();
  }
  SetupQuiz();
}

// Guards the indexing in SetupQuiz: the box count must match exactly, there must be enough
// pictures to fill the boxes, and the right building must have a picture of its own.
bool QuizScreen::CanSetUp() const {
  if (static_cast<int>(boxes.size()) == kBoxCount && static_cast<int>(buildingSprites.size()) >= kBoxCount &&
      correctBuildingIndex >= 0 && correctBuildingIndex < static_cast<int>(buildingSprites.size()))
    return true;
  engine::Log::Error("[QuizScreen] No quiz to show: it needs " + std::to_string(kBoxCount) + " boxes (has " +
                     std::to_string(boxes.size()) + ") and at least " + std::to_string(kBoxCount) +
                     " building pictures (has " + std::to_string(buildingSprites.size()) +
                     ") with the building seen among them (building " + std::to_string(correctBuildingIndex) +
                     "); the boxes stay empty and Next goes on");
  return false;
}

void QuizScreen::SetupQuiz() {
  hasAnswered = false;
  SetNextInteractable(false);
  if (resultText) resultText->text.clear();
  // No box has index -1, so until a quiz is dealt no tap can count as right.
  correctBoxIndex = -1;
  if (!CanSetUp()) {
    // The player must not be stuck on a quiz that cannot be answered.
    for (auto& box : boxes) {
      if (box.rightIcon) box.rightIcon->SetActive(false);
      if (box.wrongIcon) box.wrongIcon->SetActive(false);
      if (box.icon) box.icon->SetEnabled(false);
      if (box.button) box.button->onClick.RemoveAllListeners();
    }
    SetNextInteractable(true);
    return;
  }

  // Leaving the right building out of the wrong answers keeps it from appearing in two boxes.
  std::vector<int> others;
  for (int building = 0; building < static_cast<int>(buildingSprites.size()); ++building)
    if (building != correctBuildingIndex) others.push_back(building);
  ShuffleList(others);

  // With seven pictures and building 4 correct, others holds 0, 1, 2, 3, 5 and 6. If the shuffle
  // puts 6 and 1 in front, choices is 4, 6, 1; shuffled again to 1, 4, 6, it makes correctBoxIndex
  // 1.
  std::vector<int> choices{correctBuildingIndex, others[0], others[1]};
  // Without this second shuffle the right answer would always sit in the first box.
  ShuffleList(choices);
  for (int i = 0; i < kBoxCount; ++i)
    if (choices[i] == correctBuildingIndex) correctBoxIndex = i;

  for (int i = 0; i < kBoxCount; ++i) {
    QuizBox& box = boxes[i];
    if (box.rightIcon) box.rightIcon->SetActive(false);
    if (box.wrongIcon) box.wrongIcon->SetActive(false);
    if (box.icon) {
      box.icon->SetEnabled(true);
      box.icon->sprite = buildingSprites[choices[i]];
      box.icon->SetNativeSize();
    }
    if (box.button) {
      // Old listeners go first; otherwise a repeated setup would make one tap call OnBoxClicked
      // more than once.
      box.button->onClick.RemoveAllListeners();
      const engine::Ref<QuizScreen> self = SelfAs<QuizScreen>();
      // The index is captured by value so that each button keeps its own box number, and self is
      // tested at the time of the tap.
      box.button->onClick.AddListener([self, i] {
        if (self) self->OnBoxClicked(i);
      });
    }
  }
}

void QuizScreen::OnBoxClicked(int index) {
  // After the right answer all further taps are ignored, without even a click sound.
  if (hasAnswered || index < 0 || index >= static_cast<int>(boxes.size())) return;
  PlayClick();
  const bool right = index == correctBoxIndex;
  QuizBox& box = boxes[index];
  if (box.rightIcon) box.rightIcon->SetActive(right);
  if (box.wrongIcon) box.wrongIcon->SetActive(!right);
  if (resultText) {
    resultText->text = LocalizationManager::Translate(right ? "CORRECT_SYMBOL_MESSAGE" : "WRONG_SYMBOL_MESSAGE");
    resultText->rightToLeft = Hebrew();
  }
  // A wrong tap leaves hasAnswered false, so the player may try again; its wrong icon stays on
  // while other boxes are tried.
  if (!right) return;
  hasAnswered = true;
  SetNextInteractable(true);
}

// The answer is not checked again here; what holds the player back is the button's interactable
// state.
void QuizScreen::OnNextClicked() {
  PlayClick();
  if (GameManager::Instance) GameManager::Instance->LevelCompleteNextButtonClick();
}

void QuizScreen::SetNextInteractable(bool interactable) {
  if (!nextButton) return;
  nextButton->interactable = interactable;
  // The tint is set together with the flag, so the button's look and its state change as one.
  if (nextButton->targetGraphic) nextButton->targetGraphic->color = interactable ? engine::Color::White() : kDimmed;
}
