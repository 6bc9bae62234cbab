// The UI drawn as overlay quads: draw order, nine slices, fills, glyphs from the real fonts
// (right-to-left, auto-size with real widths), soft masks; then the same canvas rendered
// offscreen and checked by its pixels. The quads are checked headless; the pixel test
// skips when the machine cannot make an offscreen OpenGL context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/content/resource_folder.h"
#include "engine/platform/window.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/font_library.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/soft_mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/utf8.h"
#include "support/ui_fixture.h"
#include "support/offscreen_window.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::OverlayQuad;
using engine::Rect;
using engine::Vector2;

// Sets up UI scenes and inspects what they draw, first as a list of quads and then as pixels.
// UIRenderTest attaches a UIRenderer to the world and registers two test sprites; MakeMenu builds
// a panel, button and label, and DrawList collects the quads in drawing order, which the tests
// rely on when they index into the list. UIRenderOffscreenTest adds a window and a renderer on top
// of that, runs a real frame and counts pixels near given colours, so the colours here are chosen
// well apart.
constexpr Color kPanelColour{0.95f, 0.75f, 0.20f};
constexpr Color kButtonEdge{0.10f, 0.45f, 0.90f};
constexpr Color kButtonMiddle{0.30f, 0.80f, 0.40f};
constexpr const char* kHebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";  // shalom, four code points

// Takes the extremes over all four corners, so the corners may come in any order or repeat, as
// they do in triangular fills.
Rect Bounds(const OverlayQuad& quad) {
  float x0 = quad.corners[0].x, x1 = x0, y0 = quad.corners[0].y, y1 = y0;
  for (const Vector2& c : quad.corners) x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  return Rect::MinMax(x0, y0, x1, y1);
}

bool Inside(Rect inner, Rect outer, float slack = 0.5f) {
  return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
         inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
}

// Area of a quad given counter-clockwise (a repeated corner makes it a triangle).
float Area(const std::array<Vector2, 4>& c) {
  // Sums the cross products of neighbouring corners, which is twice the area. For a 100 x 100
  // square the four terms are 0, 10000, 10000 and 0, giving 10000. A repeated corner adds zero,
  // and a clockwise quad would come out negative.
  float twice = 0;
  for (int i = 0; i < 4; ++i) twice += c[i].x * c[(i + 1) % 4].y - c[(i + 1) % 4].x * c[i].y;
  return twice / 2;
}

// A 48 x 48 button picture: a 16-pixel frame in one colour around a middle in another.
std::shared_ptr<engine::Texture> ButtonPicture() {
  // The whole picture starts in the edge colour; the loop then recolours the pixels 16..31 on both
  // axes and leaves their alpha alone.
  auto picture = std::make_shared<engine::Texture>(engine::SolidTexture(48, 48, kButtonEdge, "TestButton"));
  for (int y = 16; y < 32; ++y)
    for (int x = 16; x < 32; ++x) {
      auto* p = &picture->rgba[(y * 48 + x) * 4];
      // The cast drops the fraction, 0.30 * 255 = 76.5 becoming 76, so pixel checks against this
      // colour need a small tolerance.
      p[0] = static_cast<std::uint8_t>(kButtonMiddle.r * 255), p[1] = static_cast<std::uint8_t>(kButtonMiddle.g * 255);
      p[2] = static_cast<std::uint8_t>(kButtonMiddle.b * 255);
    }
  return picture;
}

class UIRenderTest : public UIFixture {
 protected:
  UIRenderTest() {
    ui = &engine::UIRenderer::Attach(world);
    auto& sprites = engine::SpriteLibrary::Of(world);
    sprites.Register("TestPanel", std::make_shared<engine::Texture>(engine::SolidTexture(64, 64, Color::White(), "TestPanel")));
    // The borders match the 16-pixel frame in the picture, so each corner slice holds frame colour
    // and nothing of the middle.
    sprites.Register("TestButton", ButtonPicture(), {16, 16, 16, 16});
  }
  ~UIRenderTest() override { engine::SetFontMetrics({}); }  // other tests expect the default measures

  // A canvas with a panel, a nine-slice button on it and a label on the button.
  struct Menu {
    engine::Ref<engine::Image> panel, button;
    engine::Ref<engine::Text> label;
  };
  // The three objects are nested, label in button in panel, so positions are relative to the
  // parent and destroying the panel's object removes the whole menu.
  Menu MakeMenu(std::string caption = "PLAY", bool right_to_left = false) {
    Menu menu;
    auto panel = MakeRect("Panel", {0, 0}, {800, 1000});
    menu.panel = panel->gameObject().AddComponent<engine::Image>();
    menu.panel->sprite = {"TestPanel", {64, 64}};
    menu.panel->color = kPanelColour;
    auto button = MakeRect("Button", {0, -200}, {600, 200}, &panel->transform());
    menu.button = button->gameObject().AddComponent<engine::Image>();
    menu.button->sprite = {"TestButton", {48, 48}};
    menu.button->type = engine::Image::Type::Sliced;
    auto label = MakeRect("Label", {0, 0}, {560, 160}, &button->transform());
    menu.label = label->gameObject().AddComponent<engine::Text>();
    menu.label->text = std::move(caption);
    menu.label->font = {"DejaVuSans-Bold"};
    menu.label->fontSize = 100;
    menu.label->alignment = engine::Alignment::MiddleCenter;
    menu.label->rightToLeft = right_to_left;
    menu.label->color = Color::White();
    return menu;
  }

  // Collects from the scene as it stands, without a frame and without a window. The quads are
  // returned as a copy, since the list itself ends with the function.
  std::vector<OverlayQuad> DrawList() {
    engine::DrawList2D list;
    engine::Overlays::Of(world).Collect(list, {engine::Screen::width(), engine::Screen::height()});
    return list.quads();
  }

  // Matches the start of the texture's name, because several glyph textures may share the prefix
  // "Glyphs". Quads without a texture are left out, and the drawing order is kept, which the
  // reading-direction test needs.
  static std::vector<OverlayQuad> WithTexture(const std::vector<OverlayQuad>& quads, const std::string& name) {
    std::vector<OverlayQuad> found;
    for (const auto& q : quads)
      if (q.texture && q.texture->name.rfind(name, 0) == 0) found.push_back(q);
    return found;
  }

  // Not owned here; it points at the renderer that Attach returned for this world.
  engine::UIRenderer* ui = nullptr;
};

TEST_F(UIRenderTest, QuadsFollowTheDrawOrderOfCanvasesAndHierarchy) {
  // Stops here when the fonts are missing, because without glyphs the count and every index below
  // would be off.
  ASSERT_TRUE(ui->fonts().available()) << "the DejaVu fonts are missing";
  // Made first but sorted on top of the menu's canvas.
  auto top = MakeCanvas("Top", 5);
  auto badge = MakeRect("Badge", {0, 0}, {50, 50}, &top->transform())->gameObject().AddComponent<engine::Image>();
  badge->color = {1, 0, 0};
  MakeMenu();
  // Sits on the fixture's own canvas after the menu. If it were drawn, there would be 16 quads,
  // with one more between the glyphs and the badge.
  auto hidden = MakeRect("Hidden", {0, 0}, {50, 50})->gameObject().AddComponent<engine::Image>();
  hidden->color = Color::White().WithAlpha(0);  // fully clear: no quad

  const auto quads = DrawList();
  // Panel (1), button (9 slices), label (4 glyphs of "PLAY"), badge (1).
  ASSERT_EQ(quads.size(), 15u);
  EXPECT_EQ(quads.front().texture->name, "TestPanel");
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(quads[i].texture->name, "TestButton") << i;
  for (int i = 10; i <= 13; ++i) EXPECT_EQ(quads[i].texture->name.rfind("Glyphs", 0), 0u) << i;
  EXPECT_EQ(quads.back().texture, nullptr) << "a sprite-less image draws its plain colour";
  EXPECT_EQ(quads.back().color, Color(1, 0, 0));
  EXPECT_EQ(quads.front().color, kPanelColour);
  EXPECT_EQ(engine::Renderer::Of(world), nullptr) << "all of this runs headless";
}

TEST_F(UIRenderTest, NineSliceKeepsItsCornersAndStretchesTheRest) {
  struct Case {
    Vector2 size;
    Vector2 corner;  // drawn size of each corner slice
    std::size_t slices;
  };
  // When two opposite borders don't fit, they share the space and the slice between them goes
  // away. At 100 x 24 the upper and lower borders want 32, so each gets 12 and no middle row is
  // left: 3 columns by 2 rows make 6 slices.
  const Case cases[] = {
      {{600, 200}, {16, 16}, 9},
      {{20, 200}, {10, 16}, 6},  // narrower than both side borders: they share the width, no middle column
      {{48, 48}, {16, 16}, 9},
      {{100, 24}, {16, 12}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.x) + " x " + std::to_string(c.size.y));
    auto rect = MakeRect("Sliced", {0, 0}, c.size);
    auto image = rect->gameObject().AddComponent<engine::Image>();
    image->sprite = {"TestButton", {48, 48}};
    image->type = engine::Image::Type::Sliced;
    const auto quads = DrawList();
    ASSERT_EQ(quads.size(), c.slices);
    const Rect area = rect->ScreenRect();
    // The slices come in order from the lower-left corner to the upper-right one, so the first and
    // the last quad are the corners checked here.
    const Rect lower_left = Bounds(quads.front());
    EXPECT_TRUE(NearRect(lower_left, {area.x, area.y, c.corner.x, c.corner.y}));
    // Corner 2 of a quad is its upper-right one. The slice shows the full 16 of 48 picture pixels
    // even where it is drawn smaller, so a tight border is squeezed rather than cropped.
    EXPECT_NEAR(quads.front().uv[2].x, 16.0f / 48, 1e-5f);
    EXPECT_NEAR(quads.front().uv[2].y, 16.0f / 48, 1e-5f);
    EXPECT_TRUE(
        NearRect(Bounds(quads.back()), {area.xMax() - c.corner.x, area.yMax() - c.corner.y, c.corner.x, c.corner.y}));
    // A gap would make the sum smaller than the rectangle and an overlap would make it larger.
    float covered = 0;
    for (const auto& q : quads) covered += Area(q.corners);
    EXPECT_NEAR(covered, area.width * area.height, 0.5f) << "the slices tile the rectangle";
    // Must go before the next case, whose DrawList would otherwise include these quads as well.
    world.DestroyImmediate(rect->gameObject());
  }
}

TEST(ImageFill, FilledPartsCoverTheAmountFromTheirOrigin) {
  using Method = engine::Image::FillMethod;
  const Rect square{0, 0, 100, 100};
  struct Case {
    const char* name;
    Method method;
    // What the number means depends on the method: 0 is the left for a horizontal fill but the
    // lower side for a full circle, where 1 is the right side.
    int origin;
    bool clockwise;
    float amount;
    Vector2 covered, uncovered;  // points on either side of the fill
  };
  // The points are picked close to the fill's edge. One eighth clockwise from below sweeps 45
  // degrees, the triangle between (50, 50), (50, 0) and (0, 0): (40, 5) is inside it, (5, 40) is
  // in the next eighth, and the area is 1250, or 0.125 of the square.
  const Case cases[] = {
      {"horizontal from the left", Method::Horizontal, 0, true, 0.3f, {10, 50}, {40, 50}},
      {"horizontal from the right", Method::Horizontal, 1, true, 0.3f, {90, 50}, {60, 50}},
      {"vertical from the top", Method::Vertical, 1, true, 0.5f, {50, 90}, {50, 10}},
      {"radial 360 from below, clockwise", Method::Radial360, 0, true, 0.25f, {20, 30}, {80, 30}},
      {"radial 360 from below, counter-clockwise", Method::Radial360, 0, false, 0.25f, {80, 30}, {20, 30}},
      {"radial 360 three quarters", Method::Radial360, 1, false, 0.75f, {80, 80}, {80, 20}},
      {"radial 360 one eighth", Method::Radial360, 0, true, 0.125f, {40, 5}, {5, 40}},
      {"radial 180 about the bottom", Method::Radial180, 0, true, 0.5f, {20, 20}, {80, 20}},
      {"radial 90 about the lower-left", Method::Radial90, 0, true, 0.5f, {20, 80}, {80, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto quads = engine::FilledQuads(square, c.method, c.origin, c.clockwise, c.amount);
    float area = 0;
    bool covers = false, covers_other = false;
    for (const auto& q : quads) {
      area += Area(q.corners);
      // Triangles of the quad (0,1,2) and (0,2,3): a point inside one is covered.
      const auto in = [&](Vector2 p) {
        // The sign tells on which side of the line from a to b the point lies, positive being the
        // left. For a counter-clockwise triangle an inside point is on the left of all three
        // edges, and points on an edge count as inside.
        const auto side = [](Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
        const auto tri = [&](Vector2 a, Vector2 b, Vector2 d) { return side(a, b, p) >= 0 && side(b, d, p) >= 0 && side(d, a, p) >= 0; };
        return tri(q.corners[0], q.corners[1], q.corners[2]) || tri(q.corners[0], q.corners[2], q.corners[3]);
      };
      // Gathered over all quads, since a fill may consist of several and the point need be in just
      // one of them.
      covers |= in(c.covered);
      covers_other |= in(c.uncovered);
      for (int i = 0; i < 4; ++i) {  // the picture stays pinned to the rectangle
        // Texture coordinates must equal the position divided by 100, so a partial fill cuts the
        // picture off instead of squeezing it into the smaller shape.
        EXPECT_NEAR(q.uv[i].x, q.corners[i].x / 100, 1e-4f);
        EXPECT_NEAR(q.uv[i].y, q.corners[i].y / 100, 1e-4f);
      }
    }
    // On a square every one of these fills covers its share of the area.
    EXPECT_NEAR(area, c.amount * 100 * 100, 1.0f);
    EXPECT_TRUE(covers);
    EXPECT_FALSE(covers_other);
  }
  EXPECT_TRUE(engine::FilledQuads(square, Method::Radial360, 0, true, 0).empty());
  // The first quad alone must have the whole area, so a full circle comes back as the plain
  // rectangle and not as a set of sectors.
  EXPECT_NEAR(Area(engine::FilledQuads(square, Method::Radial360, 2, true, 7).front().corners), 100 * 100, 1e-3f)
      << "amounts above 1 fill it all";
}

TEST_F(UIRenderTest, GlyphsStandInsideTheLabelInReadingDirection) {
  struct Case {
    const char* name;
    std::string text;
    bool right_to_left;
  };
  const Case cases[] = {{"latin", "PLAY", false}, {"hebrew", kHebrew, true}, {"french", "R\xC3\x89TRO", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto menu = MakeMenu(c.text, c.right_to_left);
    menu.label->alignment = engine::Alignment::MiddleRight;
    const auto glyphs = WithTexture(DrawList(), "Glyphs");
    // One quad per code point, not per byte: the French word is 6 bytes long but has 5 letters.
    ASSERT_EQ(glyphs.size(), engine::CodePointCount(c.text));
    const Rect label = menu.label->rectTransform().ScreenRect();
    // Ink may overhang its advance by a pixel.
    for (const auto& g : glyphs) EXPECT_TRUE(Inside(Bounds(g), label, 1.5f));
    // In string order: left to right, or for right-to-left from the right end leftwards.
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
      const float step = Bounds(glyphs[i]).center().x - Bounds(glyphs[i - 1]).center().x;
      EXPECT_TRUE(c.right_to_left ? step < 0 : step > 0) << "glyph " << i;
    }
    // The glyph at the right end is the first one in right-to-left text and the last one
    // otherwise.
    const Rect edge = Bounds(c.right_to_left ? glyphs.front() : glyphs.back());
    // The tolerance, 12 pixels at font size 100, leaves room for the blank space a glyph may have
    // beside its ink.
    EXPECT_NEAR(edge.xMax(), label.xMax(), 0.12f * menu.label->fontSize) << "right-aligned: the line ends at the edge";
    // Glyphs stand on whole pixels and keep their bitmap's size.
    for (const auto& g : glyphs) {
      // The quads were collected at the reference size, where a canvas unit is one pixel, so a
      // fraction here would come from the glyph placement and not from the canvas scale.
      EXPECT_FLOAT_EQ(g.corners[0].x, std::round(g.corners[0].x));
      EXPECT_FLOAT_EQ(g.corners[0].y, std::round(g.corners[0].y));
    }
    world.DestroyImmediate(menu.panel->gameObject());
  }
}

TEST_F(UIRenderTest, AutoSizeMeasuresRealGlyphWidths) {
  // The default measures make every letter as wide; the real ones do not.
  EXPECT_GT(engine::GlyphAdvance({"DejaVuSans"}, 100, U'W'), 2 * engine::GlyphAdvance({"DejaVuSans"}, 100, U'i'));
  EXPECT_NEAR(engine::LineHeight({"DejaVuSans"}, 100), 116, 3);

  // With wrapping off, the text can get into the box just by shrinking, within the range 10 to
  // 100. Both labels get the same box, so their sizes can be compared.
  const auto fit = [&](std::string text) {
    auto label = MakeRect("Fit", {0, 0}, {300, 120})->gameObject().AddComponent<engine::Text>();
    label->text = std::move(text);
    label->autoSize = true;
    label->wrap = false;
    label->fontSizeMin = 10;
    label->fontSizeMax = 100;
    return label;
  };
  auto wide = fit("WWWWWWWW");
  auto narrow = fit("iiiiiiii");
  const float wide_size = wide->resolvedFontSize(), narrow_size = narrow->resolvedFontSize();
  EXPECT_LT(wide_size, 100) << "a long text shrinks to fit";
  EXPECT_GT(narrow_size, 1.5f * wide_size) << "narrow letters fit larger";
  const auto quads = DrawList();
  // Both labels stand in the same place with the same size, so the box of one serves to check the
  // glyphs of both.
  const Rect box = wide->rectTransform().ScreenRect();
  ASSERT_FALSE(quads.empty());
  for (const auto& q : quads) EXPECT_TRUE(Inside(Bounds(q), box, 1.5f));
}

TEST_F(UIRenderTest, FontsByNameFallBackToDejaVuSans) {
  auto& fonts = ui->fonts();
  // A difference in width shows that the named font was really loaded. Had it been missing, the
  // fallback would make the two equal, as it does for NoSuchFont below.
  EXPECT_NE(fonts.Advance({"LiberationSans"}, U'a'), fonts.Advance({"DejaVuSans"}, U'a'));
  EXPECT_NE(fonts.Advance({"DejaVuSans-Bold"}, U'a'), fonts.Advance({"DejaVuSans"}, U'a'));
  EXPECT_EQ(fonts.Advance({"NoSuchFont"}, U'a'), fonts.Advance({"DejaVuSans"}, U'a'));
  EXPECT_TRUE(Logged("Font NoSuchFont is not available: drawn with DejaVuSans"));
  auto menu = MakeMenu("OK");
  menu.label->font = {"NoSuchFont"};
  EXPECT_EQ(WithTexture(DrawList(), "Glyphs").size(), 2u) << "the fallback still draws";
}

TEST_F(UIRenderTest, SoftMaskClipsFadesAndMayHideItsOwnGraphic) {
  auto mask_rect = MakeRect("Mask", {0, 0}, {400, 400});
  auto mask = mask_rect->gameObject().AddComponent<engine::SoftMask>();
  mask->softness = 40;
  auto own = mask_rect->gameObject().AddComponent<engine::Image>();
  // The child spans x 640..1040 while the mask ends at 740, so most of it sticks out. Its quad is
  // expected to carry the mask's rectangle as a clip.
  auto child = MakeRect("Child", {300, 0}, {400, 100}, &mask_rect->transform())->gameObject().AddComponent<engine::Image>();
  child->color = {0, 0, 1};

  auto quads = DrawList();
  ASSERT_EQ(quads.size(), 1u) << "the mask's own image is hidden";
  const Rect area = mask_rect->ScreenRect();
  ASSERT_TRUE(quads[0].clip);
  EXPECT_TRUE(NearRect(*quads[0].clip, area));
  ASSERT_TRUE(quads[0].mask);
  EXPECT_TRUE(NearRect(quads[0].maskRect, area));
  // Refers to the texture held by the collected quad, so it has to be read before quads is
  // assigned again below.
  const auto& fade = *quads[0].mask;
  // Halfway up the mask the alpha rises from 0 at the left edge to 1 at the centre, which is 200
  // units in and well past the softness of 40.
  EXPECT_EQ(engine::PixelAt(fade, 0, fade.height / 2).a, 0.0f) << "clear at the edge";
  EXPECT_EQ(engine::PixelAt(fade, fade.width / 2, fade.height / 2).a, 1.0f) << "whole inside the softness";

  mask->showMaskGraphic = true;
  mask->softness = 0;
  quads = DrawList();
  // Now the mask's own image comes first, as the parent, followed by the child.
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].mask, nullptr) << "no softness, no sprite: a plain clip";
  EXPECT_TRUE(quads[1].clip.has_value());
}

TEST_F(UIRenderTest, MissingPicturesDrawPlainAndRawImagesShowTheirTexture) {
  auto image = MakeRect("Missing", {0, 0}, {100, 100})->gameObject().AddComponent<engine::Image>();
  // The sprite has a name and a size but was never registered, so the image falls back to a plain
  // quad and a message is logged.
  image->sprite = {"NoSuchSprite", {10, 10}};
  auto raw = MakeRect("Raw", {0, 300}, {200, 100})->gameObject().AddComponent<engine::RawImage>();
  raw->texture = std::make_shared<engine::Texture>(engine::SolidTexture(4, 4, Color::White(), "Banner"));
  raw->uvRect = {0, 0, 0.5f, 1};
  auto empty_raw = MakeRect("EmptyRaw", {0, -300}, {200, 100})->gameObject().AddComponent<engine::RawImage>();

  const auto quads = DrawList();
  ASSERT_EQ(quads.size(), 2u) << "a raw image without a texture shows nothing";
  EXPECT_EQ(quads[0].texture, nullptr);
  EXPECT_TRUE(engine::Log::ContainsSubstring("Sprite NoSuchSprite has no picture"));
  EXPECT_EQ(quads[1].texture, raw->texture);
  // The right edge of the quad stops at half the picture's width, because uvRect shows the left
  // half; the quad itself keeps its full size.
  EXPECT_FLOAT_EQ(quads[1].uv[2].x, 0.5f);
  EXPECT_TRUE(NearRect(Bounds(quads[1]), raw->rectTransform().ScreenRect()));
}

TEST_F(UIRenderTest, SpritesComeFromTheResourceFolderWithTheManifestsBorders) {
  const auto root = std::filesystem::temp_directory_path() / "ui_render_sprites";
  // Clears what an interrupted earlier run may have left, so that the files written below are the
  // only ones found.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "UI");
  ASSERT_TRUE(engine::WritePng(engine::SolidTexture(40, 30, {0, 1, 0}), root / "UI" / "Frame.png"));
  ASSERT_TRUE(engine::WritePng(engine::SolidTexture(8, 8, {1, 0, 0}), root / "UI" / "Dot.png"));
  {
    // The enclosing block closes the stream, so the whole manifest is on disk before the sprite
    // library looks it up.
    std::ofstream manifest(root / "UI" / "Sprites.json");
    manifest << R"({"Frame": {"width": 40, "height": 30, "border": [10, 5, 12, 6]}, "Dot": {"width": 8, "height": 8},)"
             << R"( "Bad": {"border": [1, 2]}})";
  }
  engine::ResourceFolder::Of(world).SetRoot(root);
  auto& sprites = engine::SpriteLibrary::Of(world);

  const engine::SpriteEntry* frame = sprites.Find("Frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->border, (engine::SpriteBorder{10, 5, 12, 6}));
  EXPECT_EQ(frame->size, Vector2(40, 30));
  EXPECT_EQ(frame->texture->wrap, engine::Texture::Wrap::Clamp) << "sliced edges must not wrap around";
  EXPECT_EQ(sprites.Get("Dot"), (engine::Sprite{"Dot", {8, 8}}));
  EXPECT_TRUE(sprites.Find("Dot")->border.empty());
  EXPECT_TRUE(engine::Log::ContainsSubstring("the border of Bad is not four sizes"));
  // The two lookups answer an unknown name differently: Find gives null, while Get still gives a
  // sprite, with a size of zero.
  EXPECT_EQ(sprites.Find("Nothing"), nullptr);
  EXPECT_EQ(sprites.Get("Nothing").size, Vector2());
  std::filesystem::remove_all(root);
}

TEST(GlyphAtlasPages, BitmapsLandWhereTheirCoordinatesSay) {
  engine::GlyphAtlas atlas(32);
  std::vector<engine::GlyphAtlas::Placement> placed;
  // Packed edge to edge, three across and four down, the twelve would take exactly 30 x 32, so the
  // check for a second page relies on the atlas not packing them that tightly.
  for (int n = 0; n < 12; ++n) {  // 12 bitmaps of 10 x 8 do not fit one 32 x 32 page
    // Each bitmap is filled with its own value, so one that overwrites another or lands at the
    // wrong place shows up in the comparison.
    std::vector<std::uint8_t> coverage(10 * 8, static_cast<std::uint8_t>(100 + n));
    const auto placement = atlas.Add(10, 8, coverage);
    ASSERT_TRUE(placement);
    placed.push_back(*placement);
  }
  EXPECT_GT(atlas.pageCount(), 1u);
  for (std::size_t n = 0; n < placed.size(); ++n) {
    const auto& page = *placed[n].page;
    const int x = static_cast<int>(std::lround(placed[n].uv.x * 32));
    // Texture coordinates count from the bottom but the page's rows are stored from the top, so
    // the bitmap's first row is found from its upper edge, yMax.
    const int y = static_cast<int>(std::lround((1 - placed[n].uv.yMax()) * 32));  // from the top
    EXPECT_EQ(std::lround(placed[n].uv.width * 32), 10);
    EXPECT_EQ(page.rgba[(static_cast<std::size_t>(y) * 32 + x) * 4 + 3], 100 + n) << n;
    // The opposite corner, 7 rows down and 9 columns across, shows that the bitmap is whole; the +
    // 3 picks the alpha byte of the pixel.
    EXPECT_EQ(page.rgba[(static_cast<std::size_t>(y + 7) * 32 + x + 9) * 4 + 3], 100 + n) << n;
  }
  // The 160 bytes do match 40 x 4, so it is the width that gets this one refused; the next has a
  // size that fits but 3 bytes instead of 16.
  EXPECT_FALSE(atlas.Add(40, 4, std::vector<std::uint8_t>(160, 1))) << "wider than a page";
  EXPECT_FALSE(atlas.Add(4, 4, std::vector<std::uint8_t>(3, 1))) << "size and bytes disagree";
}

// The menu rendered for real: a 360 x 640 window shows the 1080 x 1920 canvas at a third.
class UIRenderOffscreenTest : public UIRenderTest {
 protected:
  // Done here and not in the constructor, because a skip or a failed assertion in SetUp keeps the
  // test body from running without a window.
  void SetUp() override {
    std::string error;
    window_ = enginetest::OpenOffscreenWindow(360, 640, error);
    if (!window_) GTEST_SKIP() << "No offscreen OpenGL context here: " << error;
    renderer_ = engine::Renderer::Attach(world, window_);
    ASSERT_NE(renderer_, nullptr);
    renderer_->presentFrames = false;
    engine::RenderSettings::Of(world).clearColor = kClear;
  }

  // Pixels of a screen rectangle (bottom-left origin) near the colour, and how many there are.
  static std::pair<int, int> CountNear(const engine::Texture& frame, Rect area, Color colour, float tolerance) {
    int hits = 0, total = 0;
    for (int y = static_cast<int>(std::ceil(area.yMin())); y < static_cast<int>(area.yMax()); ++y)
      for (int x = static_cast<int>(std::ceil(area.xMin())); x < static_cast<int>(area.xMax()); ++x, ++total) {
        // The frame's first row is the top of the picture, while areas are given from the bottom,
        // so y is turned over.
        const Color c = engine::PixelAt(frame, x, frame.height - 1 - y);
        if (std::abs(c.r - colour.r) <= tolerance && std::abs(c.g - colour.g) <= tolerance &&
            std::abs(c.b - colour.b) <= tolerance)
          ++hits;
      }
    return {hits, total};
  }

  static constexpr Color kClear{0.10f, 0.12f, 0.20f};
  std::shared_ptr<engine::Window> window_;
  engine::Renderer* renderer_ = nullptr;
};

TEST_F(UIRenderOffscreenTest, PanelButtonAndLabelsShowWhereTheyAre) {
  auto menu = MakeMenu("PLAY");
  auto title = MakeRect("Title", {0, 300}, {700, 200}, &menu.panel->transform())->gameObject().AddComponent<engine::Text>();
  title->text = kHebrew;
  title->rightToLeft = true;
  title->fontSize = 120;
  title->alignment = engine::Alignment::MiddleCenter;
  title->color = {0.15f, 0.10f, 0.05f};
  // The pixels can be read back only after a frame has drawn the scene.
  world.Frame();
  const engine::Texture frame = renderer_->ReadPixels();
  ASSERT_EQ(frame.width, 360);
  const auto picture = std::filesystem::temp_directory_path() / "ui_render_test.png";
  engine::WritePng(frame, picture);  // kept for a look
  std::cout << "[ picture  ] " << picture.string() << "\n";

  const Rect panel = menu.panel->rectTransform().ScreenRect();
  const Rect button = menu.button->rectTransform().ScreenRect();
  const Rect label = menu.label->rectTransform().ScreenRect();
  const Rect heading = title->rectTransform().ScreenRect();
  // At a third of the reference size, the 800 x 1000 panel becomes 266.67 x 333.33, and its left
  // edge at (1080 - 800) / 2 = 140 becomes 46.67.
  EXPECT_TRUE(NearRect(panel, {46.67f, 153.33f, 266.67f, 333.33f}, 0.05f)) << "the canvas is scaled to the window";

  // The panel's colour where nothing is on it, the clear colour beyond it.
  const Rect open_part = Rect::MinMax(panel.xMin() + 4, button.yMax() + 4, panel.xMax() - 4, heading.yMin() - 2);
  const auto [panel_hits, panel_total] = CountNear(frame, open_part, kPanelColour, 0.03f);
  EXPECT_GT(panel_hits, 0.97 * panel_total);
  const auto [clear_hits, clear_total] = CountNear(frame, {0, 0, 360, panel.yMin() - 2}, kClear, 0.02f);
  EXPECT_EQ(clear_hits, clear_total) << "below the panel only the clear colour";

  // The button's frame and middle colours, sliced: its corners keep the frame colour.
  EXPECT_GT(CountNear(frame, {button.x + 1, button.y + 1, 3, 3}, kButtonEdge, 0.03f).first, 8);
  // Taken at half the button's height, past its left frame and short of the centred caption, so
  // every pixel should have the middle colour.
  const auto [middle_hits, middle_total] =
      CountNear(frame, {button.x + 20, button.center().y - 2, 8, 4}, kButtonMiddle, 0.03f);
  EXPECT_EQ(middle_hits, middle_total);

  // Text pixels where the labels are, and none of them outside.
  const auto [white, label_total] = CountNear(frame, label, Color::White(), 0.1f);
  // The two bounds tell letters from failures: too few white pixels means no caption, and half the
  // label or more would mean solid blocks in place of glyphs.
  EXPECT_GT(white, label_total / 30) << "white caption pixels on the button";
  EXPECT_LT(white, label_total / 2);
  // A strip of bare panel just below the button, where stray or misplaced glyphs would show up as
  // white.
  const Rect beside = Rect::MinMax(button.xMin(), button.yMin() - 40, button.xMax(), button.yMin() - 4);
  EXPECT_EQ(CountNear(frame, beside, Color::White(), 0.1f).first, 0);
  const auto [dark, heading_total] = CountNear(frame, heading, title->color, 0.12f);
  EXPECT_GT(dark, heading_total / 40) << "dark Hebrew heading pixels";
  // Centred: the word's ink lies in the middle half of the heading.
  const Rect heading_middle = Rect::MinMax(heading.xMin() + heading.width / 4, heading.yMin(),
                                           heading.xMax() - heading.width / 4, heading.yMax());
  EXPECT_GT(CountNear(frame, heading_middle, title->color, 0.12f).first, dark * 3 / 4);
}

}  // namespace
}  // namespace enginetest
