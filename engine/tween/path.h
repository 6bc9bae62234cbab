#pragma once
// A curve through points, walked by fraction of its length (so at constant speed).
// A point equal to the one before it adds nothing: the curve neither stops nor loops there.
#include <cstddef>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

enum class PathType {
  Linear,      // straight segments
  CatmullRom,  // a smooth curve through every point (uniform Catmull-Rom)
};

class PathCurve {
 public:
  // Samples per Catmull-Rom segment for measuring its length.
  static constexpr int kDefaultResolution = 10;

  PathCurve() = default;
  PathCurve(PathType type, std::vector<Vector3> points, int resolution = kDefaultResolution);

  // The point at fraction 0..1 of the length (clamped); the first point of an empty-length curve.
  Vector3 PointAt(float fraction) const;
  // The fraction of the length at which the curve passes through given point index.
  float FractionAt(std::size_t index) const;
  float Length() const { return lengths_.empty() ? 0 : lengths_.back(); }

 private:
  // Segment from points_[segment] to points_[segment + 1] at parameter u in [0, 1].
  Vector3 SegmentPoint(std::size_t segment, float u) const;

  PathType type_ = PathType::Linear;
  int resolution_ = 1;               // samples per segment
  std::vector<Vector3> points_;      // the given points less repeats
  std::vector<std::size_t> given_;   // for each given point, its index in points_
  std::vector<float> lengths_;       // length from the start to each sample
};

}  // namespace engine
