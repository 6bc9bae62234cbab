// The board's camera fit through a real camera and fitter: the ring road's corners and the
// barrier, projected to the screen, stay inside the band the gameplay screen's bars leave,
// centred, and use that band, for the smallest and the largest shipped lots on several screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/camera_fitter.h"
#include "game/gameplay/board_camera_fit.h"

using engine::Vector3;

namespace {

struct Screen {
  int width, height;
};

// The lot of a plane scale at the origin.
board::LotBounds Lot(float sx, float sz) { return {-5 * sx, 5 * sx, -5 * sz, 5 * sz, 0, 0}; }

}  // namespace

TEST(BoardCameraFit, RingAndBarrierFillTheFreeBandOfEveryScreen) {
  const GamePlayScreenLayout layout = DefaultGamePlayScreenLayout();
  constexpr BoardCameraFitDef def = DefaultBoardCameraFitDef();
  constexpr float kRoadWidth = 30;
  for (const Vector3 scale : {Vector3{6, 1, 8}, Vector3{15, 1, 20}})
    for (const Screen screen : {Screen{1080, 1920}, Screen{1080, 2340}, Screen{1536, 2048}, Screen{1920, 1080}})
      for (const float yaw : {-10.0f, 0.0f}) {
        SCOPED_TRACE(testing::Message() << "lot " << scale.x << " x " << scale.z << ", screen " << screen.width << " x "
                                        << screen.height << ", yaw " << yaw);
        engine::World world(std::make_unique<engine::SimulatedClock>());
        auto object = world.CreateGameObject("Main Camera");
        object->transform().SetEulerAngles({60, yaw, 0});
        auto camera = object->AddComponent<engine::Camera>();
        camera->pixelWidth = screen.width;
        camera->pixelHeight = screen.height;
        auto fitter = object->AddComponent<engine::CameraFitter>();

        const std::vector<Vector3> outline = BoardOutline(Lot(scale.x, scale.z), kRoadWidth, def);
        const BoardCameraFit fit =
            FitBoardCamera(outline, object->transform().rotation(), camera->aspect(), layout, def);
        Apply(fit, *fitter);
        world.Frame();  // the dynamic fitter sets the field of view after the frame's updates

        const ScreenBand band = FreeBand(layout, camera->aspect(), def);
        const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
        const float bottom = band.bottom * h, top = band.top * h;
        if (screen.width < screen.height) {  // a portrait screen: the bars as the screen draws them
          const float perUnit = w / layout.canvasWidth;
          EXPECT_NEAR(bottom, layout.bottomBarHeight * perUnit, 0.5f);
          EXPECT_NEAR(top, h - layout.topBarHeight * perUnit, 0.5f);
        }
        float minX = w, maxX = 0, minY = h, maxY = 0;
        for (Vector3 p : outline) {
          const Vector3 s = camera->WorldToScreenPoint(p);
          EXPECT_GT(s.z, 0) << "in front of the camera";
          minX = std::min(minX, s.x);
          maxX = std::max(maxX, s.x);
          minY = std::min(minY, s.y);
          maxY = std::max(maxY, s.y);
        }
        // Inside the screen's width and between the bars, never under a button.
        EXPECT_GE(minX, 0);
        EXPECT_LE(maxX, w);
        EXPECT_GE(minY, bottom);
        EXPECT_LE(maxY, top);
        // Centred, and filling the band in the direction that limits it, less the margin.
        EXPECT_NEAR((minX + maxX) / 2, w / 2, 0.01f * w);
        EXPECT_NEAR((minY + maxY) / 2, (bottom + top) / 2, 0.01f * h);
        const float fill = std::max((maxX - minX) / w, (maxY - minY) / (top - bottom));
        EXPECT_NEAR(fill, 1 / (1 + 2 * def.margin), 0.02f);
      }
}
