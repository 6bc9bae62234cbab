#include "game/scenes/talk_popup_template.h"

#include <string>

#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/ui_parts.h"
#include "game/screens/coin_show_hide.h"
#include "game/screens/conversation_system.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;

// --- Places, canvas units. The characters stand just above the gameplay screen's buttons, at
// the anchored x their slide ends on; a bubble's tail tip touches its speaker's head. The
// prompt sits between the bubbles' tops and the screen's top bar.
constexpr Vector2 kCharacterSize{440, 720};
constexpr float kFootY = 270;
constexpr Vector2 kBubbleSize{720, 430};  // the bubble picture, tail included
constexpr float kTailHeight = 70;          // the tail under the bubble's body
constexpr float kTailTip = 0.2f;           // the tail tip from the bubble's near edge, fraction of its width
constexpr float kTailToHead = 70;          // the tail tip from the head's centre, towards the bubble
constexpr float kTailTipDrop = 6;          // the tail tip below the character's top
constexpr Vector2 kLineInset{58, 40};      // the line inside the bubble's body
constexpr float kPromptInset = 400;        // the prompt's centre below the top edge
constexpr Vector2 kPromptSize{900, 120};

// --- Type, canvas units
constexpr float kLineFont = 50;
constexpr float kPromptFont = 64;

constexpr Color kBackdrop{0, 0, 0, 0.55f};
constexpr Color kLineColour{0.17f, 0.18f, 0.24f};

struct Speaker {
  Ref<engine::RectTransform> character, bubble;
  Ref<engine::Text> line;
};

// A character standing at anchored x with its bubble on the side facing the middle
// (bubbleToRight: the bubble reaches to the right of the head).
Speaker MakeSpeaker(const Ref<GameObject>& root, const std::string& name, const char* figure, const char* bubbleArt,
                    float x, bool bubbleToRight) {
  auto body = scene_parts::Object(root->world(), name, root, false);
  auto& rect = engine::RectTransform::Of(*body);
  rect.anchorMin = rect.anchorMax = {0.5f, 0};
  rect.pivot = {0.5f, 0};
  rect.sizeDelta = kCharacterSize;
  rect.anchoredPosition = {x, kFootY};
  ui_parts::Picture(*body, figure);

  auto bubble = scene_parts::Object(root->world(), name + "Bubble", body);
  auto& bubbleRect = engine::RectTransform::Of(*bubble);
  bubbleRect.anchorMin = bubbleRect.anchorMax = {0.5f, 1};
  bubbleRect.pivot = {bubbleToRight ? kTailTip : 1 - kTailTip, 0};  // bubbles grow from the tail tip
  bubbleRect.sizeDelta = kBubbleSize;
  bubbleRect.anchoredPosition = {bubbleToRight ? kTailToHead : -kTailToHead, -kTailTipDrop};
  bubble->transform().SetLocalScale({0, 0, 0});
  ui_parts::Picture(*bubble, bubbleArt);

  auto lineObject = scene_parts::Object(root->world(), name + "Line", bubble);
  auto& lineRect = engine::RectTransform::Of(*lineObject);
  ui_parts::Stretch(lineRect);
  lineRect.SetOffsetMin({kLineInset.x, kTailHeight + kLineInset.y});
  lineRect.SetOffsetMax({-kLineInset.x, -kLineInset.y});
  auto line = lineObject->AddComponent<engine::Text>();
  line->font = {ui_parts::kBoldFont};
  line->fontSize = kLineFont;
  line->color = kLineColour;
  line->alignment = engine::Alignment::MiddleCenter;
  line->wrap = true;
  line->raycastTarget = false;
  return {body->GetComponent<engine::RectTransform>(), bubble->GetComponent<engine::RectTransform>(), line};
}

void BuildPopup(GameObject& root) {
  auto talk = root.AddComponent<ConversationSystem>();
  root.AddComponent<CoinShowHide>()->isShow = false;
  ui_parts::Stretch(engine::RectTransform::Of(root));
  root.AddComponent<engine::Image>()->color = kBackdrop;  // takes the presses meant for the screen below
  const Ref<GameObject> self = root.SelfRef();

  const Speaker girl = MakeSpeaker(self, "Girl", "DialogueGirl", "SpeechBubbleGirl", ConversationSystem::def.girlToX,
                                   true);
  const Speaker boy = MakeSpeaker(self, "Boy", "DialogueBoy", "SpeechBubbleBoy", ConversationSystem::def.boyToX,
                                  false);
  talk->girl = girl.character;
  talk->girlGO = girl.character->gameObject().SelfRef();
  talk->girlMessageBox = girl.bubble;
  talk->girlText = girl.line;
  talk->boy = boy.character;
  talk->boyGO = boy.character->gameObject().SelfRef();
  talk->boyMessageBox = boy.bubble;
  talk->boyText = boy.line;

  auto prompt = ui_parts::Pinned(self, "TapToSkip", ui_parts::Edge::Top, 0, kPromptInset, kPromptSize);
  auto promptText = prompt->AddComponent<engine::Text>();
  promptText->font = {ui_parts::kBoldFont};
  promptText->color = Color::White();
  promptText->alignment = engine::Alignment::MiddleCenter;
  promptText->wrap = false;
  promptText->autoSize = true;
  promptText->fontSizeMax = kPromptFont;
  promptText->fontSizeMin = kPromptFont / 2;
  promptText->raycastTarget = false;
  prompt->SetActive(false);
  talk->tapToSkipText = promptText;
}
}  // namespace

std::shared_ptr<engine::Template> TalkPopUpTemplate() {
  return std::make_shared<engine::Template>("TalkPopUp", BuildPopup);
}
