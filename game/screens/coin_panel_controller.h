#pragma once
// The coin counter on the persistent canvas: the saved coins on a background that fits the
// number. It hides itself in play while no popup is open; popups with a CoinShowHide bring
// it back.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/base/singleton_component.h"

struct CoinCounterDef {
  float minWidth = 175;         // canvas units: narrowest background
  float maxWidth = 260;         // canvas units: widest background
  float padding = 30;           // canvas units of gaps and margins around the parts
  float longNumberWidth = 110;  // canvas units of the number at the widest background
};

constexpr CoinCounterDef DefaultCoinCounterDef() { return {}; }

class CoinPanelController : public SingletonComponent<CoinPanelController> {
 public:
  // Set by the scene.
  engine::Ref<engine::RectTransform> bgRect;       // the background
  engine::Ref<engine::RectTransform> coinRect;     // the coin icon
  engine::Ref<engine::RectTransform> textRect;     // the number
  engine::Ref<engine::RectTransform> addIconRect;  // the add icon
  engine::Ref<engine::Text> coinText;              // the number's label
  engine::Ref<engine::ContentSizeFitter> _contentSizeFitter;  // sizes the number's rectangle to its text

  // Shows the saved coins, then fits the background over the next frames (only while the
  // counter is on; it refits when it is next switched on).
  void Set_Coin_Text();

  // The background width for the parts' widths (canvas units), clamped to the def's range.
  static float FittedWidth(float coinWidth, float numberWidth, float addWidth);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine FitBackground();
};
