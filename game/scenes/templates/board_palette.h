#pragma once
// The colours of what stands on the lot: car bodies, walls and inner obstacles. They are
// chosen to stay apart from each other and from every environment's lot colour
// (environment_looks.cpp), so a car never reads as a wall or sinks into the lot.
#include <array>

#include "engine/math/color.h"
#include "game/spawners/content_keys.h"

namespace board_palette {

using engine::Color;

// Body colours of the X3, X4 and X5 cars of each car theme; theme n is entry n - 1.
inline constexpr std::array<std::array<Color, 3>, content_keys::kCarThemeCount> kCarBodies = {{
    {{{0.86f, 0.18f, 0.16f}, {0.18f, 0.42f, 0.85f}, {0.2f, 0.65f, 0.3f}}},   // classic: red, blue, green
    {{{0.98f, 0.8f, 0.1f}, {0.95f, 0.95f, 0.95f}, {0.15f, 0.35f, 0.75f}}},   // service: taxi, van, truck
    {{{0.93f, 0.58f, 0.66f}, {0.3f, 0.65f, 0.62f}, {0.55f, 0.15f, 0.2f}}},   // vintage: pink, teal, maroon
    {{{0.5f, 0.3f, 0.85f}, {0.85f, 0.25f, 0.65f}, {0.55f, 0.85f, 0.2f}}},    // sci-fi: violet, magenta, lime
}};

// Walls: a charcoal block, darker than every lot, with a grey ridge along its top.
inline constexpr Color kWallBody{0.2f, 0.21f, 0.25f};
inline constexpr Color kWallRidge{0.6f, 0.61f, 0.63f};

// Inner obstacles: crates, oil drums, planters and traffic cones.
inline constexpr Color kCrateWood{0.55f, 0.34f, 0.16f};
inline constexpr Color kDrum{0.45f, 0.47f, 0.2f};
inline constexpr Color kLeaves{0.12f, 0.36f, 0.14f};
inline constexpr Color kCone{0.98f, 0.45f, 0.1f};

// The colours that fill most of a wall's and an obstacle's footprint seen from above.
inline constexpr std::array<Color, 2> kWallColours = {kWallBody, kWallRidge};
inline constexpr std::array<Color, 4> kObstacleColours = {kCrateWood, kDrum, kLeaves, kCone};

}  // namespace board_palette
