// The camera fitter (a main area and a horizontal field of view into the camera's view) and
// rays from screen points.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/camera_fitter.h"
#include "support/physics_fixture.h"

namespace enginetest {
namespace {

using engine::Camera;
using engine::CameraFitMode;
using engine::CameraFitter;
using engine::Vector3;

float Degrees(float radians) { return radians * 180 / std::numbers::pi_v<float>; }
float HalfTan(float degrees) { return std::tan(degrees / 2 * std::numbers::pi_v<float> / 180); }
// The horizontal field of view a camera shows with the given vertical one.
float Horizontal(float vertical_degrees, float aspect) {
  return 2 * Degrees(std::atan(HalfTan(vertical_degrees) * aspect));
}

TEST(CameraFit, WidthFitsOnNarrowScreensHeightOnWideOnes) {
  struct Case {
    const char* what;
    float horizontal, area_width, area_height, aspect;
    float shown_horizontal;  // what the camera then shows across
  };
  const Case cases[] = {
      // Portrait phone, area less tall than the screen: the area's width fills the screen.
      {"narrow screen", 12, 12, 20, 9.0f / 16, 12},
      {"same shape", 30, 9, 16, 9.0f / 16, 30},
      // A wide screen: the area's height fills it, the view is wider than the area.
      {"wide screen", 12, 12, 20, 4.0f / 3, Horizontal(2 * Degrees(std::atan(HalfTan(12) * 20 / 12)), 4.0f / 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float vertical = CameraFitter::VerticalFieldOfView(c.horizontal, c.area_width, c.area_height, c.aspect);
    EXPECT_NEAR(Horizontal(vertical, c.aspect), c.shown_horizontal, 1e-3f);
    // The area's own height always shows.
    EXPECT_GE(HalfTan(vertical) + 1e-6f, HalfTan(c.horizontal) * c.area_height / c.area_width);
  }
  EXPECT_FLOAT_EQ(CameraFitter::OrthographicSize(90, 9, 16, 9.0f / 16), 80);
  EXPECT_FLOAT_EQ(CameraFitter::OrthographicSize(90, 9, 16, 1), 80);
  EXPECT_FLOAT_EQ(CameraFitter::OrthographicSize(90, 9, 32, 9.0f / 16), 160) << "a tall area: its height fits";
}

class Fitter : public WorldFixture {
 protected:
  Fitter() {
    camera = object->AddComponent<Camera>();
    fitter = object->AddComponent<CameraFitter>();
    fitter->mainAreaWidth = 12;
    fitter->mainAreaHeight = 20;
    fitter->horizontalFieldOfView = 12;
  }
  engine::Ref<engine::GameObject> object = Make("Main Camera");
  engine::Ref<Camera> camera;
  engine::Ref<CameraFitter> fitter;
};

TEST_F(Fitter, StaticFitsAtStartDynamicAfterEveryFrame) {
  world.Frame();
  const float fitted = camera->fieldOfView;
  EXPECT_NEAR(Horizontal(fitted, camera->aspect()), 12, 1e-3f);
  fitter->horizontalFieldOfView = 15.5f;  // zoomed out
  world.Frame();
  EXPECT_FLOAT_EQ(camera->fieldOfView, fitted) << "static: only at start or when asked";
  fitter->Fit();
  EXPECT_NEAR(Horizontal(camera->fieldOfView, camera->aspect()), 15.5f, 1e-3f);

  fitter->mode = CameraFitMode::Dynamic;
  fitter->horizontalFieldOfView = 12;
  camera->pixelWidth = 1920;  // the window turned to landscape
  camera->pixelHeight = 1080;
  world.Frame();
  EXPECT_NEAR(HalfTan(camera->fieldOfView), HalfTan(12) * 20 / 12, 1e-5f) << "the area's height fills the screen";

  camera->orthographic = true;
  fitter->horizontalFieldOfView = 120;  // world units across
  world.Frame();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 100);

  // The same inputs again still set the camera, over a value someone else wrote.
  camera->orthographicSize = 3;
  world.Frame();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 100);
  camera->orthographic = false;
  camera->fieldOfView = 90;
  fitter->horizontalFieldOfView = 12;
  world.Frame();
  EXPECT_NEAR(HalfTan(camera->fieldOfView), HalfTan(12) * 20 / 12, 1e-5f) << "back to perspective";
}

TEST_F(Fitter, NoCameraNoFit) {
  auto lone = Make("Lone")->AddComponent<CameraFitter>();
  world.Frame();
  lone->Fit();  // nothing to fit, nothing thrown
  EXPECT_FALSE(LoggedPart("CameraFitter"));
}

// A camera 100 above the lot looking straight down: screen right is +x, screen up is +z.
class ScreenRays : public PhysicsFixture {
 protected:
  ScreenRays() {
    auto object = Make("Main Camera");
    object->transform().SetPosition({0, 100, 0});
    object->transform().SetEulerAngles({90, 0, 0});
    camera = object->AddComponent<Camera>();
    camera->fieldOfView = 40;
  }
  engine::Ref<Camera> camera;
};

TEST_F(ScreenRays, PixelsToRays) {
  const float tan_y = HalfTan(40), aspect = 1080.0f / 1920;
  struct Case {
    const char* what;
    Vector3 pixel;
    Vector3 direction;  // not normalised
  };
  const Case cases[] = {
      {"centre", {540, 960, 0}, {0, -1, 0}},
      {"bottom-left corner", {0, 0, 0}, {-tan_y * aspect, -1, -tan_y}},
      {"top-right corner", {1080, 1920, 0}, {tan_y * aspect, -1, tan_y}},
      {"right edge, middle", {1080, 960, 0}, {tan_y * aspect, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Ray ray = camera->ScreenPointToRay(c.pixel);
    EXPECT_TRUE(Near(ray.direction, c.direction.Normalized()));
    // It starts on the near plane.
    EXPECT_NEAR(ray.origin.y, 100 - camera->nearClipPlane, 1e-4f);
    const Vector3 back = camera->WorldToScreenPoint(ray.GetPoint(50));
    EXPECT_NEAR(back.x, c.pixel.x, 0.05f);
    EXPECT_NEAR(back.y, c.pixel.y, 0.05f);
  }
  const Vector3 screen = camera->WorldToScreenPoint({10, 0, 20});
  EXPECT_NEAR(screen.z, 100, 1e-3f) << "distance in front of the camera";
  const engine::Ray back = camera->ScreenPointToRay(screen);
  EXPECT_TRUE(Near(back.GetPoint((Vector3{10, 0, 20} - back.origin).Magnitude()), {10, 0, 20}, 1e-2f));
}

TEST_F(ScreenRays, PressOnACarHitsIt) {
  Box("Car", {.position = {30, -4, -20}, .size = {18, 2, 30}});
  Box("Lot", {.position = {0, -5.5f, 0}, .size = {100, 1, 200}});
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(camera->ScreenPointToRay(camera->WorldToScreenPoint({33, -3, -10})), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Car");
  EXPECT_TRUE(Near(hit.point, {33, -3, -10}, 1e-3f));
  ASSERT_TRUE(engine::Physics::Raycast(camera->ScreenPointToRay(camera->WorldToScreenPoint({-20, -5, 0})), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Lot");
}

TEST_F(ScreenRays, OrthographicRaysAreParallel) {
  camera->orthographic = true;
  camera->orthographicSize = 50;
  const engine::Ray centre = camera->ScreenPointToRay({540, 960, 0});
  const engine::Ray corner = camera->ScreenPointToRay({1080, 1920, 0});
  EXPECT_TRUE(Near(centre.direction, {0, -1, 0}));
  EXPECT_TRUE(Near(corner.direction, {0, -1, 0}));
  EXPECT_TRUE(Near(corner.origin - centre.origin, {50 * 1080.0f / 1920, 0, 50}));
}

}  // namespace
}  // namespace enginetest
