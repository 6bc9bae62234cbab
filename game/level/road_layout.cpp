/*
 * Turns a lot's bounds into places and turns for road pieces. Straight runs are stepped 10 units
 * at a time from one edge of the lot, while the exit road has a fixed count and the corners are
 * listed outright.
 */
#include "game/level/road_layout.h"

#include <cmath>

namespace road_layout {

namespace {
constexpr float kY = board::kOffSetInY;
constexpr float kPieceLength = 10;

// Rounds up so that the run covers the whole side: a length of 45 gives 5 pieces, 40 gives 4 and 0
// none.
int PiecesAlong(float length) { return static_cast<int>(std::ceil(length / kPieceLength)); }
}  // namespace

std::vector<RoadPiece> LeftOrRightRoad(const board::LotBounds& lot, float x) {
  std::vector<RoadPiece> pieces;
  const int n = PiecesAlong(lot.maxZ - lot.minZ);
  for (int i = 0; i < n; ++i) pieces.push_back({{x, kY, lot.maxZ - kPieceLength * static_cast<float>(i)}, {}});
  return pieces;
}

std::vector<RoadPiece> UpOrDownRoad(const board::LotBounds& lot, float z) {
  std::vector<RoadPiece> pieces;
  const int n = PiecesAlong(lot.maxX - lot.minX);
  for (int i = 0; i < n; ++i)
    pieces.push_back({{lot.minX + kPieceLength * static_cast<float>(i), kY, z - 15}, {0, -90, 0}});
  return pieces;
}

std::vector<RoadPiece> OutRoad(const board::LotBounds& lot, float x, float roadWidth) {
  std::vector<RoadPiece> pieces;
  for (int i = 0; i < kOutRoadPieces; ++i)
    pieces.push_back({{x, kY, lot.maxZ + roadWidth + 10 + kPieceLength * static_cast<float>(i)}, {}});
  return pieces;
}

std::vector<RoadPiece> RoadCorners(const board::LotBounds& lot, float roadWidth) {
  // Only the exit corner is pushed outward by roadWidth; the other three sit on the lot's own
  // corner points.
  return {
      {{lot.minX - roadWidth, kY, lot.maxZ + roadWidth}, {0, 0, 0}, PieceType::ExitCorner},
      {{lot.maxX, kY, lot.maxZ}, {0, -90, 0}, PieceType::Corner},
      {{lot.maxX, kY, lot.minZ}, {0, 0, 0}, PieceType::Corner},
      {{lot.minX, kY, lot.minZ}, {0, 90, 0}, PieceType::Corner},
  };
}

}  // namespace road_layout
