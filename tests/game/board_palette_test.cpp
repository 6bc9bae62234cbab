// Every car theme's bodies, the walls and the inner obstacles stay clearly apart from each
// other and from the lot of every environment: a colour difference (CIE 1976, in CIELAB) of at
// least kClearMargin, where about 2 is just noticeable and 25 reads as another colour.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/base/game_enums.h"
#include "game/scenes/environment_looks.h"
#include "game/scenes/templates/board_palette.h"

using engine::Color;

namespace {

constexpr float kClearMargin = 25;

struct Lab {
  float l, a, b;
};

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

Lab ToLab(Color c) {
  const float r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

float Difference(Color p, Color q) {
  const Lab a = ToLab(p), b = ToLab(q);
  return std::hypot(a.l - b.l, a.a - b.a, a.b - b.b);
}

struct Named {
  std::string name;
  Color color;
};

}  // namespace

TEST(BoardPalette, DifferenceOfKnownColours) {
  EXPECT_NEAR(Difference(Color{0, 0, 0}, Color{1, 1, 1}), 100, 0.1f);
  EXPECT_NEAR(Difference(Color{0.5f, 0.2f, 0.7f}, Color{0.5f, 0.2f, 0.7f}), 0, 1e-4f);
}

TEST(BoardPalette, CarsWallsObstaclesAndLotsStayApartInEveryEnvironment) {
  std::vector<Named> cars;
  for (std::size_t theme = 0; theme < board_palette::kCarBodies.size(); ++theme)
    for (std::size_t type = 0; type < 3; ++type)
      cars.push_back({"car theme " + std::to_string(theme + 1) + " X" + std::to_string(type + 3),
                      board_palette::kCarBodies[theme][type]});
  std::vector<Named> pieces;  // what stands on the lot beside the cars
  for (Color c : board_palette::kWallColours) pieces.push_back({"wall", c});
  for (Color c : board_palette::kObstacleColours) pieces.push_back({"obstacle", c});
  // The parts that fill a piece's footprint and must stand out from the lot.
  const std::vector<Named> onLot = {{"wall", board_palette::kWallBody},   {"crates", board_palette::kCrateWood},
                                    {"drums", board_palette::kDrum},      {"planter", board_palette::kLeaves},
                                    {"cones", board_palette::kCone}};

  for (const Named& car : cars)
    for (const Named& piece : pieces)
      EXPECT_GE(Difference(car.color, piece.color), kClearMargin) << car.name << " beside a " << piece.name;
  for (const Scene scene : {Scene::DefaultTheme, Scene::DesertTheme, Scene::SnowTheme, Scene::Farm}) {
    const environment_looks::Look look = environment_looks::LookOf(SceneName(scene));
    SCOPED_TRACE(look.scene);
    for (const Named& car : cars)
      EXPECT_GE(Difference(car.color, look.lot), kClearMargin) << car.name << " on the lot";
    for (const Named& piece : onLot)
      EXPECT_GE(Difference(piece.color, look.lot), kClearMargin) << piece.name << " on the lot";
  }
}
