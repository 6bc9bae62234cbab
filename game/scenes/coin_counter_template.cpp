#include "game/scenes/coin_counter_template.h"

#include "engine/math/vector.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "game/scenes/scene_parts.h"
#include "game/scenes/ui_parts.h"
#include "game/screens/coin_anim_controller.h"
#include "game/screens/coin_move_animation.h"
#include "game/screens/coin_panel_controller.h"

namespace {
using engine::GameObject;
using engine::Ref;
using engine::RectTransform;
using engine::Vector2;

// Canvas units.
struct CoinCounterLayout {
  Vector2 corner{-40, -70};  // the counter's top-right corner from the canvas's top-right corner
  float height = 100;        // of the background
  float coinSide = 110;      // the coin icon, centred on the background's left end
  float addSide = 64;        // the add icon
  float numberGap = 8;       // from the coin icon's right edge to the number
  float addMargin = 14;      // from the add icon to the background's right end
  float numberHeight = 80;
  float fontSize = 48;       // the number; a long one shrinks down to fontSizeMin
  float fontSizeMin = 18;
  float burstCoinSide = 90;  // one coin of the burst
};
constexpr CoinCounterLayout kLayout;

// A child rectangle pinned to a point of its parent (anchor and pivot alike).
Ref<GameObject> Placed(const Ref<GameObject>& parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 at,
                       Vector2 size) {
  auto object = scene_parts::Object(parent->world(), name, parent);
  auto& rect = RectTransform::Of(*object);
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = pivot;
  rect.anchoredPosition = at;
  rect.sizeDelta = size;
  return object;
}

Ref<RectTransform> RectOf(GameObject& object) { return object.GetComponent<RectTransform>(); }
}  // namespace

Ref<GameObject> BuildCoinCounter(const Ref<GameObject>& canvas) {
  const CoinCounterDef def = DefaultCoinCounterDef();
  auto counter = Placed(canvas, "CoinCounter", {1, 1}, {1, 1}, kLayout.corner, {def.maxWidth, kLayout.coinSide});

  // The background grows to the left from the counter's right end.
  auto bg = Placed(counter, "Bg", {1, 0.5f}, {1, 0.5f}, {}, {def.minWidth, kLayout.height});
  ui_parts::SlicedPicture(*bg, "CoinBar");
  auto coin = Placed(bg, "Coin", {0, 0.5f}, {0.5f, 0.5f}, {}, {kLayout.coinSide, kLayout.coinSide});
  ui_parts::Picture(*coin, "IconCoin");
  auto number = Placed(bg, "Text", {0, 0.5f}, {0, 0.5f}, {kLayout.coinSide / 2 + kLayout.numberGap, 0},
                       {def.longNumberWidth, kLayout.numberHeight});
  auto label = number->AddComponent<engine::Text>();
  label->font = {ui_parts::kBoldFont};
  label->color = engine::Color::White();
  label->alignment = engine::Alignment::MiddleCenter;
  label->wrap = false;
  label->fontSize = label->fontSizeMax = kLayout.fontSize;
  label->fontSizeMin = kLayout.fontSizeMin;
  label->raycastTarget = false;
  auto fitter = number->AddComponent<engine::ContentSizeFitter>();
  fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  auto add = Placed(bg, "Add", {1, 0.5f}, {1, 0.5f}, {-kLayout.addMargin, 0}, {kLayout.addSide, kLayout.addSide});
  // The add icon opens the free-coins popup.
  auto addFace = ui_parts::Picture(*add, "IconAdd");
  addFace->raycastTarget = true;
  auto addButton = add->AddComponent<engine::Button>();
  addButton->targetGraphic = addFace->SelfAs<engine::Graphic>();
  addButton->onClick.AddListener([] {
    if (GameManager::Instance) GameManager::Instance->Show_Free_Coin_PopUp();
  });

  // The controller last: switched on, it refreshes from its parts at once.
  auto panel = counter->AddComponent<CoinPanelController>();
  panel->bgRect = RectOf(*bg);
  panel->coinRect = RectOf(*coin);
  panel->textRect = RectOf(*number);
  panel->addIconRect = RectOf(*add);
  panel->coinText = label;
  panel->_contentSizeFitter = fitter;

  // Coins burst from the middle of the canvas into the counter's coin icon.
  auto burst = ui_parts::Box(canvas, "CoinBurst", {0, 0});
  auto controller = burst->AddComponent<CoinAnimController>();
  controller->coin = CoinTemplate();
  controller->target = panel->coinRect;
  return counter;
}

std::shared_ptr<engine::Template> CoinTemplate() {
  return std::make_shared<engine::Template>("Coin", [](GameObject& root) {
    RectTransform::Of(root).sizeDelta = {kLayout.burstCoinSide, kLayout.burstCoinSide};
    ui_parts::Picture(root, "IconCoin");
    root.AddComponent<CoinMoveAnimation>();
  });
}
