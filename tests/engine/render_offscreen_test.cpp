// Renders small scenes through SDL's offscreen driver and checks the pictures by their
// pixels: not blank or black, the right colours in the right places, transparency,
// particles, textures the right way up and overlays on top. Skips when the machine cannot
// make an offscreen OpenGL context.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/camera_view.h"
#include "engine/render/image_codec.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_capture.h"
#include "support/test_identity.h"
#include "support/world_fixture.h"
#include "support/offscreen_window.h"

namespace {

using engine::Color;
using engine::Vector3;

constexpr int kWidth = 180, kHeight = 320;  // portrait, 9:16
constexpr float kCameraHeight = 40;         // above the lot, looking straight down

bool Near(Color a, Color b, float tolerance = 0.08f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Red, green or blue clearly stronger than the other two.
bool Dominant(Color c, int channel) {
  const float v[3] = {c.r, c.g, c.b};
  return v[channel] > 0.3f && v[channel] > 1.6f * v[(channel + 1) % 3] && v[channel] > 1.6f * v[(channel + 2) % 3];
}

struct Stats {
  float meanLuminance = 0;
  std::size_t distinctColours = 0;
};

Stats Measure(const engine::Texture& frame) {
  Stats stats;
  std::set<std::uint32_t> colours;
  double sum = 0;
  for (std::size_t i = 0; i < frame.rgba.size(); i += 4) {
    const auto* p = &frame.rgba[i];
    sum += (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
    colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
  }
  stats.meanLuminance = static_cast<float>(sum / (frame.rgba.size() / 4));
  stats.distinctColours = colours.size();
  return stats;
}

// The share of pixels of a rectangle (x, y from the top-left) near the colour.
float ShareNear(const engine::Texture& frame, int x0, int y0, int x1, int y1, Color colour) {
  int hits = 0, total = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++total)
      if (Near(engine::PixelAt(frame, x, y), colour)) ++hits;
  return total ? static_cast<float>(hits) / total : 0;
}

class RenderOffscreenTest : public enginetest::WorldFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    identitytest::SetTestIdentity();
    std::string error;
    window_ = enginetest::OpenOffscreenWindow(kWidth, kHeight, error, GetParam());
    if (!window_) GTEST_SKIP() << "No offscreen OpenGL" << (GetParam() ? " ES" : "") << " context here: " << error;
    renderer_ = engine::Renderer::Attach(world, window_);
    ASSERT_NE(renderer_, nullptr) << "the renderer did not start";
    renderer_->presentFrames = false;
    engine::RenderSettings::Of(world).clearColor = kClear;
  }
  void TearDown() override { engine::Screen::Reset(); }

  engine::Ref<engine::Camera> MakeCamera(Vector3 position = {0, kCameraHeight, 0}) {
    auto object = Make("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition(position);
    object->transform().SetEulerAngles({90, 0, 0});
    return object->AddComponent<engine::Camera>();
  }

  void MakeLight() {
    auto object = Make("Sun");
    object->transform().SetEulerAngles({90, 0, 0});  // straight down: top faces get all of it
    auto light = object->AddComponent<engine::DirectionalLight>();
    light->intensity = 0.6f;
    engine::RenderSettings::Of(world).ambientLight = {0.4f, 0.4f, 0.4f};
  }

  engine::Ref<engine::MeshRenderer> MakeMesh(std::string name, std::shared_ptr<engine::Mesh> mesh, Color colour,
                                             Vector3 position, Vector3 scale = Vector3::One(),
                                             engine::Material::Shader shader = engine::Material::Shader::Lit) {
    auto object = Make(std::move(name));
    object->transform().SetPosition(position);
    object->transform().SetLocalScale(scale);
    object->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    auto material = std::make_shared<engine::Material>("Test", shader);
    material->color = colour;
    auto renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
  }

  // The lot: a 20 x 20 grey plane (the 10 x 10 plane at scale 2), smaller than the view.
  void MakeLot() { MakeMesh("Lot", engine::MakePlaneMesh(), kGrey, {0, 0, 0}, {2, 1, 2}); }

  engine::Texture RenderOnce() {
    world.Frame();
    return renderer_->ReadPixels();
  }

  // Where a world point lands in the picture (x from the left, y from the top).
  std::pair<int, int> PixelOf(const engine::Camera& camera, Vector3 point) const {
    const auto view = engine::MakeCameraView(camera, static_cast<float>(kWidth) / kHeight);
    const Vector3 screen = view.WorldToScreenPoint(point, kWidth, kHeight);
    return {static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y)};
  }

  static constexpr Color kClear{0.05f, 0.05f, 0.10f};
  static constexpr Color kGrey{0.5f, 0.5f, 0.5f};
  // Lit from straight above: grey * (ambient 0.4 + light 0.6).
  static constexpr Color kLitGrey{0.5f, 0.5f, 0.5f};

  std::shared_ptr<engine::Window> window_;
  engine::Renderer* renderer_ = nullptr;
};

TEST_P(RenderOffscreenTest, LotAndBoxesAreFramedAndColouredFromAbove) {
  auto camera = MakeCamera();
  MakeLight();
  MakeLot();
  // Seen from above: +x is right and +z is up the screen.
  struct BoxCase {
    Vector3 at;
    int channel;  // 0 red, 1 green, 2 blue
  };
  const BoxCase boxes[] = {{{5, 1, 5}, 0}, {{-5, 1, -5}, 1}, {{5, 1, -5}, 2}};
  for (const auto& box : boxes) {
    Color colour{0.1f, 0.1f, 0.1f};
    (box.channel == 0 ? colour.r : box.channel == 1 ? colour.g : colour.b) = 0.9f;
    MakeMesh("Box", engine::MakeBoxMesh({3, 2, 3}), colour, box.at);
  }
  const engine::Texture frame = RenderOnce();
  ASSERT_EQ(frame.width, kWidth);
  ASSERT_EQ(frame.height, kHeight);

  const Stats stats = Measure(frame);
  EXPECT_GT(stats.meanLuminance, 0.12f) << "the picture is (nearly) black";
  EXPECT_GT(stats.distinctColours, 4u) << "the picture is blank";

  // The plane fills the centre; boxes are off it.
  EXPECT_GT(ShareNear(frame, kWidth / 2 - 12, kHeight / 2 - 12, kWidth / 2 + 12, kHeight / 2 + 12, kLitGrey), 0.95f)
      << "centre pixel " << Describe(engine::PixelAt(frame, kWidth / 2, kHeight / 2));
  // The plane is smaller than the view: every corner shows the clear colour.
  for (const auto& [x, y] : {std::pair{2, 2}, {kWidth - 3, 2}, {2, kHeight - 3}, {kWidth - 3, kHeight - 3}})
    EXPECT_TRUE(Near(engine::PixelAt(frame, x, y), kClear)) << "corner " << x << ", " << y;
  // The plane's edges are where the camera puts them.
  const auto [left, top] = PixelOf(*camera, {-10, 0, 10});
  const auto [right, bottom] = PixelOf(*camera, {10, 0, -10});
  EXPECT_TRUE(Near(engine::PixelAt(frame, left + 3, top + 3), kLitGrey));
  EXPECT_TRUE(Near(engine::PixelAt(frame, left - 3, top - 3), kClear));
  EXPECT_TRUE(Near(engine::PixelAt(frame, right - 3, bottom - 3), kLitGrey));
  EXPECT_TRUE(Near(engine::PixelAt(frame, right + 3, bottom + 3), kClear));

  // Each box shows its colour on its top face, where the camera puts it.
  for (const auto& box : boxes) {
    const auto [x, y] = PixelOf(*camera, box.at + Vector3{0, 1, 0});
    const Color seen = engine::PixelAt(frame, x, y);
    EXPECT_TRUE(Dominant(seen, box.channel)) << "box at " << box.at.x << ", " << box.at.z << " shows " << Describe(seen);
  }
  // Lit: the top face (facing the light) is brighter than the unlit ambient share alone.
  const auto [rx, ry] = PixelOf(*camera, boxes[0].at + Vector3{0, 1, 0});
  EXPECT_GT(engine::PixelAt(frame, rx, ry).r, 0.9f * 0.4f + 0.1f);
  EXPECT_GT(renderer_->lastFrame().drawCalls, 3);
}

TEST_P(RenderOffscreenTest, TransparentSurfacesBlendOverWhatIsBehind) {
  MakeCamera();
  // Unlit, so the expected colours are exact: white at half alpha over unlit grey.
  MakeMesh("Lot", engine::MakePlaneMesh(), kGrey, {0, 0, 0}, {2, 1, 2}, engine::Material::Shader::Unlit);
  MakeMesh("Glass", engine::MakePlaneMesh({4, 4}), Color(1, 1, 1, 0.5f), {0, 2, 0}, Vector3::One(),
           engine::Material::Shader::Unlit);
  const engine::Texture frame = RenderOnce();
  const Color middle = engine::PixelAt(frame, kWidth / 2, kHeight / 2);
  EXPECT_TRUE(Near(middle, {0.75f, 0.75f, 0.75f}, 0.04f)) << Describe(middle);
  // Beside the glass the grey shows as it is.
  EXPECT_TRUE(Near(engine::PixelAt(frame, kWidth / 2, kHeight / 2 + 40), kGrey, 0.04f));
}

TEST_P(RenderOffscreenTest, ParticleBurstShowsWhereItIs) {
  auto camera = MakeCamera();
  MakeLot();
  auto object = Make("Sparks");
  object->transform().SetPosition({-5, 3, 5});
  auto& sparks = *object->AddComponent<engine::ParticleSystem>();
  sparks.main.loop = false;
  sparks.main.startSpeed = 0;
  sparks.main.startSize = 3;
  sparks.main.startColor = {1, 0.1f, 0.1f, 1};
  sparks.emission.rateOverTime = 0;
  sparks.shape.enabled = false;
  sparks.Emit(20);
  const engine::Texture frame = RenderOnce();
  const auto [x, y] = PixelOf(*camera, {-5, 3, 5});
  EXPECT_TRUE(Dominant(engine::PixelAt(frame, x, y), 0)) << Describe(engine::PixelAt(frame, x, y));
  EXPECT_EQ(renderer_->lastFrame().particles, 20);
  // The mirror spot on the other side has none.
  const auto [mx, my] = PixelOf(*camera, {5, 3, 5});
  EXPECT_FALSE(Dominant(engine::PixelAt(frame, mx, my), 0));
}

TEST_P(RenderOffscreenTest, BaseMapTextureIsTheRightWayUpFromAbove) {
  auto camera = MakeCamera();
  // 2 x 2 picture, rows top to bottom: red, green / blue, white.
  auto picture = std::make_shared<engine::Texture>();
  picture->width = picture->height = 2;
  picture->filter = engine::Texture::Filter::Point;
  picture->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  auto renderer = MakeMesh("Lot", engine::MakePlaneMesh(), Color::White(), {0, 0, 0}, {2, 1, 2},
                           engine::Material::Shader::Unlit);
  renderer->material()->SetTexture(engine::Material::kBaseMap, picture);
  const engine::Texture frame = RenderOnce();
  const struct {
    Vector3 at;
    Color expected;
  } cases[] = {{{-5, 0, 5}, {1, 0, 0}}, {{5, 0, 5}, {0, 1, 0}}, {{-5, 0, -5}, {0, 0, 1}}, {{5, 0, -5}, {1, 1, 1}}};
  for (const auto& c : cases) {
    const auto [x, y] = PixelOf(*camera, c.at);
    EXPECT_TRUE(Near(engine::PixelAt(frame, x, y), c.expected, 0.02f))
        << "at " << c.at.x << ", " << c.at.z << ": " << Describe(engine::PixelAt(frame, x, y));
  }
}

TEST_P(RenderOffscreenTest, OverlaysDrawOnTopInTheirOrder) {
  MakeCamera();
  MakeLight();
  MakeLot();
  auto& overlays = engine::Overlays::Of(world);
  // Added front first: order, not adding, decides.
  overlays.Add(2, [](engine::DrawList2D& list, engine::PixelSize) { list.AddRect({0, 0, 40, 40}, {0, 0, 1, 1}); });
  overlays.Add(1, [](engine::DrawList2D& list, engine::PixelSize screen) {
    list.AddRect({0, 0, static_cast<float>(screen.width), 60}, {1, 1, 0, 1});
    list.PushClip({100, 0, 20, 20});
    list.AddRect({90, 0, 60, 60}, {1, 0, 1, 1});  // only its clipped part shows
    list.PopClip();
  });
  const engine::Texture frame = RenderOnce();
  // y from the top: the bottom rows of the picture.
  EXPECT_TRUE(Near(engine::PixelAt(frame, 10, kHeight - 10), {0, 0, 1}, 0.01f));
  EXPECT_TRUE(Near(engine::PixelAt(frame, 60, kHeight - 10), {1, 1, 0}, 0.01f));
  EXPECT_TRUE(Near(engine::PixelAt(frame, 110, kHeight - 10), {1, 0, 1}, 0.01f));
  EXPECT_TRUE(Near(engine::PixelAt(frame, 130, kHeight - 10), {1, 1, 0}, 0.01f)) << "the clip let too much through";
  EXPECT_TRUE(Near(engine::PixelAt(frame, kWidth / 2, kHeight / 2), kLitGrey)) << "the scene is not behind";
}

TEST_P(RenderOffscreenTest, NoCameraClearsOnlyAndScreenshotsWriteThePicture) {
  MakeLight();
  MakeLot();
  engine::Texture frame = RenderOnce();
  EXPECT_EQ(Measure(frame).distinctColours, 1u);
  EXPECT_TRUE(Near(engine::PixelAt(frame, kWidth / 2, kHeight / 2), kClear));

  MakeCamera();
  world.Frame();
  const auto path = std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(GetParam()) + ".png");
  ASSERT_TRUE(engine::ScreenCapture::Capture(path.string()));
  std::string error;
  const auto written = engine::ReadImageFile(path, &error);
  ASSERT_TRUE(written) << error;
  EXPECT_EQ(written->width, kWidth);
  EXPECT_EQ(written->height, kHeight);
  EXPECT_TRUE(Near(engine::PixelAt(*written, kWidth / 2, kHeight / 2), kLitGrey));
  std::filesystem::remove(path);
}

TEST_P(RenderOffscreenTest, FramesLeftOutStillLeaveCapturesShowingTheSceneAsItIs) {
  auto camera = MakeCamera();
  MakeLight();
  MakeLot();
  auto box = MakeMesh("Box", engine::MakeBoxMesh({3, 2, 3}), {0.9f, 0.1f, 0.1f}, {5, 1, 5});
  const auto red_at = [&](const engine::Texture& frame, Vector3 place) {
    const auto [x, y] = PixelOf(*camera, place + Vector3{0, 1, 0});
    return Dominant(engine::PixelAt(frame, x, y), 0);
  };
  renderer_->drawEveryNthFrame = 3;
  for (int frame = 0; frame < 3; ++frame) world.Frame();  // the third is drawn
  const engine::Texture drawn = renderer_->ReadPixels();
  ASSERT_TRUE(red_at(drawn, {5, 1, 5}));

  // Moved in a frame that is left out: the surface still holds the old picture...
  box->transform().SetPosition({-5, 1, -5});
  world.Frame();
  EXPECT_EQ(renderer_->ReadPixels().rgba, drawn.rgba);
  // ...and a capture draws the scene as it is, the same picture as drawing every frame.
  const engine::Texture captured = renderer_->CaptureFrame();
  EXPECT_TRUE(red_at(captured, {-5, 1, -5}));
  EXPECT_FALSE(red_at(captured, {5, 1, 5}));
  EXPECT_EQ(renderer_->CaptureFrame().rgba, captured.rgba) << "a second capture differs";
  renderer_->drawEveryNthFrame = 1;
  world.Frame();
  EXPECT_EQ(renderer_->ReadPixels().rgba, captured.rgba);

  // A frame asked for is drawn whichever frame it falls on.
  renderer_->drawEveryNthFrame = 1000;
  box->transform().SetPosition({5, 1, -5});
  engine::Texture asked;
  renderer_->CaptureNextFrame([&](const engine::Texture& frame) { asked = frame; });
  world.Frame();
  EXPECT_TRUE(red_at(asked, {5, 1, -5}));
  EXPECT_FALSE(red_at(asked, {-5, 1, -5}));

  // Many frames not presented, each paced by the one before: the last one is on the surface.
  renderer_->drawEveryNthFrame = 1;
  for (int frame = 0; frame < 30; ++frame) {
    box->transform().SetPosition({frame % 2 ? 5.0f : -5.0f, 1, 5});
    world.Frame();
  }
  const engine::Texture last = renderer_->ReadPixels();
  EXPECT_TRUE(red_at(last, {5, 1, 5}));
  EXPECT_FALSE(red_at(last, {-5, 1, 5}));
}

TEST_P(RenderOffscreenTest, PixelCountsTellWhatEachDrawLeftOnTheSurface) {
  if (GetParam()) GTEST_SKIP() << "OpenGL ES cannot count fragments";
  MakeCamera();
  MakeLot();
  // Under the lot and farther away, so drawn after it: every fragment hidden.
  MakeMesh("Under", engine::MakePlaneMesh(), kGrey, {0, -2, 0}, {2, 1, 2});
  engine::Overlays::Of(world).Add(1, [](engine::DrawList2D& list, engine::PixelSize) {
    list.AddRect({0, 0, 40, 30}, {0, 0, 1, 1});
  });
  RenderOnce();
  EXPECT_TRUE(renderer_->pixelCounts().empty()) << "counted without being asked";

  renderer_->countPixels = true;
  const engine::Texture frame = RenderOnce();
  renderer_->countPixels = false;
  const auto& counts = renderer_->pixelCounts();
  ASSERT_EQ(counts.size(), 3u);
  // The lot's count is every pixel it coloured: all but the clear colour and the overlay.
  std::uint64_t lot_pixels = 0;
  const Color clear = engine::PixelAt(frame, 0, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool under_overlay = x < 40 && y >= kHeight - 30;
      if (!under_overlay && !Near(engine::PixelAt(frame, x, y), clear, 0.001f)) ++lot_pixels;
    }
  EXPECT_EQ(counts[0].what.rfind("scene ", 0), 0u) << counts[0].what;
  EXPECT_GT(counts[0].samples, 0u);
  EXPECT_EQ(counts[0].samples, lot_pixels);
  EXPECT_EQ(counts[1].samples, 0u) << "the hidden plane left fragments: " << counts[1].what;
  EXPECT_EQ(counts[2].what.rfind("overlay ", 0), 0u) << counts[2].what;
  EXPECT_EQ(counts[2].samples, 40u * 30u);
}

TEST_P(RenderOffscreenTest, AnOpaqueSoftMaskLeavesAnOverlayAsItIsWithout) {
  MakeCamera();
  MakeLight();
  MakeLot();
  // 2 x 2 picture of different colours and alphas, tinted and stretched (bilinear).
  auto picture = std::make_shared<engine::Texture>();
  picture->width = picture->height = 2;
  picture->wrap = engine::Texture::Wrap::Clamp;
  picture->rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 64, 255, 255, 255, 200};
  auto opaque_mask = std::make_shared<engine::Texture>();
  opaque_mask->width = opaque_mask->height = 2;
  opaque_mask->rgba.assign(16, 255);
  bool masked = false;
  engine::Overlays::Of(world).Add(1, [&](engine::DrawList2D& list, engine::PixelSize screen) {
    engine::OverlayQuad quad;
    quad.corners = {engine::Vector2{20.5f, 40.25f}, {150.5f, 50}, {140, 260.75f}, {30, 250}};
    quad.texture = picture;
    quad.color = {1, 0.8f, 0.6f, 0.9f};
    if (masked) {
      quad.mask = opaque_mask;
      quad.maskRect = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    }
    list.AddQuad(quad);
  });
  const engine::Texture plain = RenderOnce();
  masked = true;
  const engine::Texture with_mask = RenderOnce();
  EXPECT_FALSE(Near(engine::PixelAt(plain, 85, kHeight - 150), kLitGrey)) << "the quad is not drawn";
  EXPECT_EQ(plain.rgba, with_mask.rgba) << "the picture changes with an opaque mask";
}

// A checkerboard of single texels: its base level is black and white, its smaller levels grey.
std::shared_ptr<engine::Texture> Checkerboard(int size) {
  auto picture = std::make_shared<engine::Texture>();
  picture->width = picture->height = size;
  picture->wrap = engine::Texture::Wrap::Clamp;
  picture->rgba.resize(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::uint8_t v = (x + y) % 2 ? 255 : 0;
      auto* p = &picture->rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  return picture;
}

TEST_P(RenderOffscreenTest, MagnifiedPicturesLookTheSameOnTheirBaseLevelAloneAndShrunkOnesKeepTheirMipmaps) {
  MakeCamera();
  auto picture = Checkerboard(16);
  bool with_shrunk = false;
  engine::Overlays::Of(world).Add(1, [&](engine::DrawList2D& list, engine::PixelSize) {
    // Stretched over 8 pixels a texel, turned a little: filtered edges between the squares.
    engine::OverlayQuad quad;
    quad.corners = {engine::Vector2{20.5f, 30.25f}, {147, 40}, {137.5f, 166.5f}, {11, 157}};
    quad.texture = picture;
    list.AddQuad(quad);
    // The same picture at a quarter of its size, in the same draw: mipmaps for the whole draw.
    // Placed so that pixel centres fall on texel centres of one colour: not grey on the base level.
    if (with_shrunk) list.AddRect({150.375f, 250.375f, 4, 4}, Color::White(), picture);
  });
  const engine::Texture base_level = RenderOnce();
  with_shrunk = true;
  const engine::Texture mipmapped = RenderOnce();
  for (int y = kHeight - 170; y < kHeight - 25; ++y)
    for (int x = 5; x < 150; ++x)
      ASSERT_TRUE(Near(engine::PixelAt(base_level, x, y), engine::PixelAt(mipmapped, x, y), 0))
          << "the magnified picture changed at " << x << ", " << y;
  EXPECT_TRUE(Near(engine::PixelAt(mipmapped, 152, kHeight - 252), {0.5f, 0.5f, 0.5f}, 0.1f))
      << "the shrunk picture is not its grey mip level: " << Describe(engine::PixelAt(mipmapped, 152, kHeight - 252));
}

TEST_P(RenderOffscreenTest, CullingBackFacesLeavesTheLitPictureAsDrawingBothSides) {
  // Seen from a slant, lit from a slant: three faces of the box show in three shades.
  auto camera = MakeCamera({-14, 30, -18});
  camera->transform().SetEulerAngles({55, 35, 0});
  auto sun = Make("Sun");
  sun->transform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<engine::DirectionalLight>()->intensity = 0.7f;
  engine::RenderSettings::Of(world).ambientLight = {0.3f, 0.3f, 0.3f};
  MakeLot();
  auto box = MakeMesh("Box", engine::MakeBoxMesh({6, 4, 6}), {0.9f, 0.4f, 0.2f}, {0, 2, 0});
  const engine::Texture one_sided = RenderOnce();
  box->material()->doubleSided = true;
  const engine::Texture both_sides = RenderOnce();
  ASSERT_EQ(one_sided.rgba.size(), both_sides.rgba.size());
  int apart = 0;
  for (std::size_t i = 0; i < one_sided.rgba.size(); ++i)
    if (std::abs(int(one_sided.rgba[i]) - int(both_sides.rgba[i])) > 1) ++apart;
  EXPECT_EQ(apart, 0) << "channels differing by more than one step";
  EXPECT_GE(Measure(one_sided).distinctColours, 4u) << "the faces are not shaded apart";
}

TEST_P(RenderOffscreenTest, AWindowWithoutATitleTakesTheApplicationsName) {
  EXPECT_EQ(window_->title(), identitytest::TestIdentity().productName);
}

INSTANTIATE_TEST_SUITE_P(Contexts, RenderOffscreenTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GLES3" : "GL33Core"; });

}  // namespace
