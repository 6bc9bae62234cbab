#pragma once
// Where the pieces of the road ring and the exit road go around a lot (world units; every
// piece at height -4). Straight pieces are 10 long; the ring road is rw wide.
#include <vector>

#include "engine/math/vector.h"
#include "game/level/board_geometry.h"

namespace road_layout {

enum class PieceType { Straight = 0, Corner = 1, ExitCorner = 2 };

struct RoadPiece {
  engine::Vector3 position;
  engine::Vector3 rotation;  // Euler angles, degrees
  PieceType type = PieceType::Straight;
  bool operator==(const RoadPiece&) const = default;
};

// A side road at x: ceil(depth / 10) pieces down from maxZ.
std::vector<RoadPiece> LeftOrRightRoad(const board::LotBounds& lot, float x);
// A top or bottom road with z: ceil(width / 10) pieces from minX, at z - 15, turned -90.
std::vector<RoadPiece> UpOrDownRoad(const board::LotBounds& lot, float z);
// The exit road at x: always 30 pieces up from maxZ + rw + 10.
std::vector<RoadPiece> OutRoad(const board::LotBounds& lot, float x, float roadWidth);
// Top-left (where the exit road leaves), top-right, bottom-right, bottom-left.
std::vector<RoadPiece> RoadCorners(const board::LotBounds& lot, float roadWidth);

inline constexpr int kOutRoadPieces = 30;

}  // namespace road_layout
