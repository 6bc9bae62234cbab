/*
 * Places a perspective camera so that the lot, its road and the barrier fill the strip of screen
 * between the two bars. BoardOutline reduces the board to corner points and FreeBand turns the bar
 * heights into shares of the screen height. FitBoardCamera then projects the points, slides the
 * camera until they are centred in that strip, and Apply hands the result to the fitter. Sizes are
 * in tangent units, offset divided by depth, where half the view's width is the tangent of half
 * its angle.
 */
#include "game/gameplay/board_camera_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/transform.h"

namespace {

using engine::Vector3;

struct Extent {
  // The limits start inverted so that the first point sets both ends.
  float minU = std::numeric_limits<float>::max(), maxU = std::numeric_limits<float>::lowest();
  float minV = std::numeric_limits<float>::max(), maxV = std::numeric_limits<float>::lowest();
  float CentreU() const { return (minU + maxU) / 2; }
  float CentreV() const { return (minV + maxV) / 2; }
  float HalfU() const { return (maxU - minU) / 2; }
  float HalfV() const { return (maxV - minV) / 2; }
};

// The points in tangent units (x / depth, y / depth) of a camera at `from`.
Extent Project(const std::vector<Vector3>& points, Vector3 from, Vector3 right, Vector3 up, Vector3 forward) {
  Extent e;
  for (Vector3 p : points) {
    const Vector3 d = p - from;
    // The floor of 1 keeps a point beside or behind the camera from dividing by zero or flipping
    // sign.
    const float depth = std::max(1.0f, Vector3::Dot(d, forward));
    const float u = Vector3::Dot(d, right) / depth, v = Vector3::Dot(d, up) / depth;
    e.minU = std::min(e.minU, u);
    e.maxU = std::max(e.maxU, u);
    e.minV = std::min(e.minV, v);
    e.maxV = std::max(e.maxV, v);
  }
  return e;
}

}  // namespace

ScreenBand FreeBand(const GamePlayScreenLayout& layout, float aspect, const BoardCameraFitDef& def) {
  // Canvas units to a share of the screen height: the canvas is as wide as the screen.
  const float perUnit = aspect / std::max(1.0f, layout.canvasWidth);
  // With aspect 0.5, a canvas 1000 wide, a bottom bar of 200 and a top bar of 300, the band runs
  // from 0.1 to 0.85.
  ScreenBand band{layout.bottomBarHeight * perUnit, 1 - layout.topBarHeight * perUnit};
  const float share = std::clamp(def.minBandShare, 0.0f, 1.0f);
  if (band.top - band.bottom < share) {  // bars too tall for this screen: keep their ratio
    const float bars = std::max(1e-6f, layout.bottomBarHeight + layout.topBarHeight);
    // With a share of 0.4 and bars of 100 below and 300 above, the band becomes 0.15 to 0.55,
    // leaving 0.45 on top, still three times the bottom.
    band.bottom = (1 - share) * layout.bottomBarHeight / bars;
    band.top = band.bottom + share;
  }
  return band;
}

std::vector<Vector3> BoardOutline(const board::LotBounds& lot, float roadWidth, const BoardCameraFitDef& def) {
  const float y = board::kOffSetInY;
  std::vector<Vector3> points;
  for (float x : {lot.minX - roadWidth, lot.maxX + roadWidth})
    for (float z : {lot.minZ - roadWidth, lot.maxZ + roadWidth})
      for (float h : {0.0f, def.raisedHeight}) points.push_back({x, y + h, z});
  // The barrier's post stands left of the exit road, its arm spans the road.
  const float postX = lot.minX - (roadWidth + 2), barrierZ = lot.maxZ + roadWidth + 3;
  for (float x : {postX, postX + roadWidth})
    for (float h : {0.0f, def.barrierArmHeight}) points.push_back({x, y + h, barrierZ});
  return points;
}

BoardCameraFit FitBoardCamera(const std::vector<Vector3>& points, engine::Quaternion rotation, float aspect,
                              const GamePlayScreenLayout& layout, const BoardCameraFitDef& def) {
  BoardCameraFit fit;
  if (points.empty()) return fit;
  aspect = std::max(1e-3f, aspect);
  const Vector3 right = rotation * Vector3::Right(), up = rotation * Vector3::Up(),
                forward = rotation * Vector3::Forward();
  Vector3 low = points.front(), high = points.front();
  for (Vector3 p : points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  const ScreenBand band = FreeBand(layout, aspect, def);
  // NDC is twice the share minus 1, so a band from 0.1 to 0.85 spans -0.8 to 0.7: half is 0.75,
  // centre -0.05.
  const float bandHalf = (band.top - band.bottom);        // half the band, in NDC
  const float bandCentre = band.top + band.bottom - 1;    // the band's centre, in NDC
  const float grow = 1 + 2 * def.margin;
  // The later shifts run only along right and up, so the distance along the view direction stays
  // as set here and the field of view does the sizing.
  Vector3 from = (low + high) * 0.5f - forward * def.viewDistance;
  // Moving sideways shifts every point by about the same tangent; a few rounds settle it.
  for (int round = 0; round < 6; ++round) {
    const Extent e = Project(points, from, right, up, forward);
    fit.tanHalfWidth = e.HalfU() * grow;
    // The board may fill only the band, so the whole view must be taller: 0.3 over a half band of
    // 0.75 gives 0.4.
    fit.tanHalfHeight = e.HalfV() * grow / bandHalf;
    // The stricter side decides: a half width of 0.3 at aspect 0.5 needs 0.6, which beats a half
    // height of 0.4.
    const float tanY = std::max(fit.tanHalfWidth / aspect, fit.tanHalfHeight);
    // Aims the board's centre at the band's centre, not the screen's: at -0.05 and tanY 0.6 the
    // target is -0.03, so the camera rises and the board sits lower.
    from += right * (e.CentreU() * def.viewDistance) + up * ((e.CentreV() - bandCentre * tanY) * def.viewDistance);
  }
  fit.position = from;
  fit.horizontalFieldOfView = 2 * std::atan(fit.tanHalfWidth) * 180 / std::numbers::pi_v<float>;
  return fit;
}

void Apply(const BoardCameraFit& fit, engine::CameraFitter& fitter) {
  fitter.transform().SetPosition(fit.position);
  fitter.mode = engine::CameraFitMode::Dynamic;
  fitter.mainAreaWidth = fit.tanHalfWidth;
  fitter.mainAreaHeight = fit.tanHalfHeight;
  fitter.horizontalFieldOfView = fit.horizontalFieldOfView;
}
