#pragma once
// The quiz after a victory: which building did the car drive to? Three pictures, the right
// one and two others in random boxes; a wrong tap may be retried, and Next goes on once the
// right picture has been tapped.
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

class QuizScreen : public engine::Component {
 public:
  // One answer box.
  struct QuizBox {
    engine::Ref<engine::Image> icon;           // the building picture
    engine::Ref<engine::GameObject> rightIcon;  // the right-answer mark
    engine::Ref<engine::GameObject> wrongIcon;  // the wrong-answer mark
    engine::Ref<engine::Button> button;         // the tap target
  };

  static constexpr int kBoxCount = 3;

  // --- Set on the template
  engine::Sprite HeaderEnglish, HeaderFrench, HeaderHebrew;
  std::vector<engine::Sprite> buildingSprites;  // the position in the list is the building number
  std::vector<QuizBox> boxes;                   // in screen order
  engine::Ref<engine::Text> resultText;
  engine::Ref<engine::Text> HederText;  // the question
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Image> HeaderQuize;

  int correctBuildingIndex = 0;  // the building seen, copied from GameManager::BuildingIndex

  void OnNextClicked();

  // The box that holds the right building; -1 when the template's data left the boxes empty.
  int CorrectBoxIndex() const { return correctBoxIndex; }

 protected:
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  void SetupQuiz();
  void OnBoxClicked(int index);
  bool CanSetUp() const;
  void SetNextInteractable(bool interactable);

  // Every order equally likely; draws from engine::Random.
  template <class T>
  static void ShuffleList(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) std::swap(list[i], list[engine::Random::Range(i, count)]);
  }

  int correctBoxIndex = -1;
  bool hasAnswered = false;
};
