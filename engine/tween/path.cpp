/*
 * Measures a curve once so that it can be walked by distance. The constructor drops repeated
 * points, then steps along the segments with SegmentPoint and records the running length at each
 * sample. PointAt searches that table to turn a fraction of the length back into a segment and
 * parameter, and FractionAt reads it at a given point's sample.
 */
#include "engine/tween/path.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kSamePoint = 1e-5f;  // world units
}

PathCurve::PathCurve(PathType type, std::vector<Vector3> points, int resolution)
    : type_(type), resolution_(type == PathType::Linear ? 1 : std::max(1, resolution)) {
  for (const Vector3& p : points) {
    if (points_.empty() || Vector3::Distance(points_.back(), p) > kSamePoint) points_.push_back(p);
    // Points A, A, B are kept as A, B with 0, 0, 1 here, so indexes into the given list still
    // work.
    given_.push_back(points_.size() - 1);
  }
  if (points_.empty()) return;
  const std::size_t segments = points_.size() - 1;
  lengths_.reserve(segments * resolution_ + 1);
  lengths_.push_back(0);
  Vector3 previous = points_.front();
  for (std::size_t s = 0; s < segments; ++s)
    for (int i = 1; i <= resolution_; ++i) {
      const Vector3 p = SegmentPoint(s, static_cast<float>(i) / resolution_);
      lengths_.push_back(lengths_.back() + Vector3::Distance(previous, p));
      previous = p;
    }
}

// Needs segment + 1 to be a valid index. Both types give p1 at u = 0 and p2 at u = 1, so
// neighbouring segments join.
Vector3 PathCurve::SegmentPoint(std::size_t segment, float u) const {
  const Vector3 p1 = points_[segment], p2 = points_[segment + 1];
  if (type_ == PathType::Linear) return Vector3::Lerp(p1, p2, u);
  // Past the ends the neighbour is mirrored, so the curve leaves and reaches them straight.
  const Vector3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2 - p2;
  const Vector3 p3 = segment + 2 < points_.size() ? points_[segment + 2] : p2 * 2 - p1;
  const float u2 = u * u, u3 = u2 * u;
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

Vector3 PathCurve::PointAt(float fraction) const {
  if (points_.empty()) return {};
  const float total = Length();
  if (points_.size() == 1 || total <= 0) return points_.front();
  const float wanted = std::clamp(fraction, 0.0f, 1.0f) * total;
  // The first sample at or past the wanted length; zero-length stretches are skipped.
  const auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), wanted);
  const std::size_t sample = it == lengths_.end() ? lengths_.size() - 1 : static_cast<std::size_t>(it - lengths_.begin());
  const float before = lengths_[sample - 1], span = lengths_[sample] - before;
  const float within = span > 0 ? (wanted - before) / span : 1;
  // With 10 samples per segment, sample 14 falls in segment 1, with u between 0.3 and 0.4.
  const std::size_t segment = (sample - 1) / resolution_;
  const float u = (static_cast<float>((sample - 1) % resolution_) + within) / resolution_;
  return SegmentPoint(segment, u);
}

float PathCurve::FractionAt(std::size_t index) const {
  const float total = Length();
  if (given_.empty() || total <= 0) return 0;
  // Kept point k lies at sample k * resolution_. Linear lengths 0, 3, 4 put point 1 at 0.75.
  return lengths_[given_[std::min(index, given_.size() - 1)] * resolution_] / total;
}

}  // namespace engine
