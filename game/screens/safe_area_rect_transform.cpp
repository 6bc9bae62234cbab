/*
 * Polls the safe area on waking and on each update, and rewrites the panel's anchors when it has
 * changed.
 */
#include "game/screens/safe_area_rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"

void SafeAreaRectTransform::Awake() {
  Panel = engine::RectTransform::Of(gameObject()).SelfAs<engine::RectTransform>();
  Refresh();
}

void SafeAreaRectTransform::Refresh() {
  const engine::Rect area = GetSafeArea();
  if (!(area == LastSafeArea)) ApplySafeArea(area);
}

engine::Rect SafeAreaRectTransform::GetSafeArea() { return engine::Screen::safeArea(); }

void SafeAreaRectTransform::ApplySafeArea(engine::Rect area) {
  LastSafeArea = area;
  if (!Panel) return;
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // Anchors are fractions of the screen, so pixels are divided by its size: on a width of 1000, an
  // area with x 50 and width 900 gives 0.05 and 0.95.
  Panel->anchorMin = {area.x / width, area.y / height};
  Panel->anchorMax = {(area.x + area.width) / width, (area.y + area.height) / height};
}
