#include "game/scenes/quiz_popup_template.h"

#include <algorithm>
#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_library.h"
#include "game/scenes/building_pictures.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/ui_parts.h"
#include "game/screens/coin_show_hide.h"
#include "game/screens/quiz_screen.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using ui_parts::Edge;

// Places and sizes on the 1080 x 1920 canvas, canvas units; "from the top" is from the card's
// top edge to an element's centre.
struct QuizLayout {
  Vector2 cardSize{1000, 1140};
  float headerFromTop = 10;  // the ribbon stands over the card's top edge
  Vector2 questionSize{900, 130};
  float questionFromTop = 230;
  float questionFont = 64;
  Vector2 boxSize{300, 330};
  float boxSpacing = 320;  // between box centres
  float boxesFromTop = 500;
  float iconInset = 24;   // the building picture keeps this far inside its box
  float markSide = 96;    // right and wrong marks, on the box's upper-right corner
  float markOverhang = 18;  // how far a mark stands out of its box
  Vector2 resultSize{920, 150};
  float resultFromTop = 780;
  float resultFont = 56;
  Vector2 nextSize{460, 160};
  float nextFromBottom = 130;
  float nextFont = 72;
  Color backdrop{0, 0, 0, 0.45f};
  Color ink{0.09f, 0.23f, 0.45f};  // the card's dark text
};
constexpr QuizLayout kLayout;

// A label in a box pinned below the card's top edge, dark on the light card.
Ref<engine::Text> CardLine(const Ref<GameObject>& card, std::string name, Vector2 size, float fromTop, float font) {
  return ui_parts::CardLine(card, std::move(name), size, fromTop, font, kLayout.ink);
}

// A mark on the box's upper-right corner; off until the box is tapped.
Ref<GameObject> Mark(const Ref<GameObject>& box, std::string name) {
  auto mark = scene_parts::Object(box->world(), std::move(name), box, false);
  auto& rect = engine::RectTransform::Of(*mark);
  rect.anchorMin = rect.anchorMax = {1, 1};
  rect.sizeDelta = {kLayout.markSide, kLayout.markSide};
  const float offset = kLayout.markSide / 2 - kLayout.markOverhang;
  rect.anchoredPosition = {-offset, -offset};
  return mark;
}

QuizScreen::QuizBox AnswerBox(const Ref<GameObject>& card, int index, float iconScale) {
  QuizScreen::QuizBox box;
  const float x = (static_cast<float>(index) - 1) * kLayout.boxSpacing;
  auto object = ui_parts::Pinned(card, "Box" + std::to_string(index), Edge::Top, x, kLayout.boxesFromTop,
                                 kLayout.boxSize);
  auto face = ui_parts::SlicedPicture(*object, "PanelDark");
  face->raycastTarget = true;
  box.button = object->AddComponent<engine::Button>();
  box.button->targetGraphic = face->SelfAs<engine::Graphic>();

  // The picture keeps its native size; its holder scales the largest building into the box.
  auto holder = ui_parts::Layer(object, "Picture");
  holder->transform().SetLocalScale({iconScale, iconScale, 1});
  auto icon = scene_parts::Object(card->world(), "Icon", holder);
  box.icon = icon->AddComponent<engine::Image>();
  box.icon->raycastTarget = false;

  box.rightIcon = Mark(object, "Right");
  ui_parts::Picture(*box.rightIcon, "MarkOn");
  box.wrongIcon = Mark(object, "Wrong");
  ui_parts::Picture(*box.wrongIcon, "RoundRed");
  auto cross = ui_parts::Box(box.wrongIcon, "Icon", {kLayout.markSide * 0.6f, kLayout.markSide * 0.6f});
  ui_parts::Picture(*cross, "IconClose");
  return box;
}

void BuildQuiz(GameObject& root) {
  engine::World& world = root.world();
  auto quiz = root.AddComponent<QuizScreen>();
  root.AddComponent<CoinShowHide>();
  const Ref<GameObject> card = ui_parts::CardOnBackdrop(root, kLayout.cardSize, kLayout.backdrop).card;

  auto& sprites = engine::SpriteLibrary::Of(world);
  quiz->HeaderEnglish = sprites.Get("QuizHeader_English");
  quiz->HeaderFrench = sprites.Get("QuizHeader_French");
  quiz->HeaderHebrew = sprites.Get("QuizHeader_Hebrew");
  quiz->buildingSprites = BuildingSprites(world);

  quiz->HeaderQuize = ui_parts::CardHeader(card, "QuizHeader_English", quiz->HeaderEnglish.size, kLayout.headerFromTop);

  quiz->HederText = CardLine(card, "Question", kLayout.questionSize, kLayout.questionFromTop, kLayout.questionFont);

  float largest = 1;
  for (const auto& sprite : quiz->buildingSprites) largest = std::max({largest, sprite.size.x, sprite.size.y});
  const float room = std::min(kLayout.boxSize.x, kLayout.boxSize.y) - 2 * kLayout.iconInset;
  const float iconScale = std::min(1.0f, room / largest);
  for (int i = 0; i < QuizScreen::kBoxCount; ++i) quiz->boxes.push_back(AnswerBox(card, i, iconScale));

  quiz->resultText = CardLine(card, "Result", kLayout.resultSize, kLayout.resultFromTop, kLayout.resultFont);
  quiz->resultText->wrap = true;

  const float nextY = kLayout.nextFromBottom - kLayout.cardSize.y / 2;
  quiz->nextButton = ui_parts::SpriteButton(card, "Next", "ButtonGreen", kLayout.nextSize, {0, nextY},
                                            kLayout.nextFont, ui_parts::On(quiz, &QuizScreen::OnNextClicked))
                         .button;
}
}  // namespace

std::shared_ptr<engine::Template> QuizPopupTemplate() {
  return std::make_shared<engine::Template>("QuizesPopUp", BuildQuiz);
}
