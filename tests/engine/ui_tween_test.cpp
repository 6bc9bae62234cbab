/*
 * Runs three linear tweens on one element together, samples them halfway and after their end, then
 * destroys the element while a fourth is running.
 */
#include <gtest/gtest.h>

#include "engine/tween/ui_tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/world_fixture.h"

using enginetest::WorldFixture;

TEST_F(WorldFixture, UiTweensMoveSizeAndFadeAndDieWithTheirElement) {
  auto object = Make("Panel");
  engine::RectTransform* rect = &engine::RectTransform::Of(*object);
  auto image = object->AddComponent<engine::Image>();
  image->SetAlpha(1);
  engine::UiTween::AnchorPos(*rect, {100, 50}, 1.0f).SetEase(engine::Ease::Linear);
  engine::UiTween::SizeDelta(*rect, {300, 300}, 1.0f).SetEase(engine::Ease::Linear);
  auto fade = engine::UiTween::Fade(*image, 0.0f, 1.0f).SetEase(engine::Ease::Linear);
  world.RunSeconds(0.5);
  // The tolerances allow for frames that do not land exactly on 0.5 s.
  EXPECT_NEAR(rect->anchoredPosition.x, 50, 2.5);
  EXPECT_NEAR(image->alpha(), 0.5, 0.03);
  // The total of 1.1 s passes the 1 s duration, so the end values must be reached, not merely
  // approached.
  world.RunSeconds(0.6);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 100);
  EXPECT_FLOAT_EQ(rect->sizeDelta.y, 300);
  EXPECT_FLOAT_EQ(image->alpha(), 0);

  auto again = engine::UiTween::AnchorPos(*rect, {0, 0}, 1.0f);
  world.Destroy(*object);
  world.RunFrames(3);
  EXPECT_FALSE(again.IsActive()) << "dies silently with its element";
}
