/*
 * Checks quaternion rotations by applying them to the forward vector or by measuring the angle
 * between two of them, so two forms of one rotation count as equal.
 */
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"

using engine::Quaternion;
using engine::Vector3;

TEST(Quaternion, YawTurnsForwardToTheRight) {
  const Vector3 v = Quaternion::Euler(0, 90, 0) * Vector3::Forward();
  EXPECT_TRUE(engine::Approximately(v, Vector3::Right())) << v.x << "," << v.y << "," << v.z;
}

TEST(Quaternion, EulerRoundTrip) {
  const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 180, 0}, {0, 0, 350}, {80, 10, 5}};
  for (const Vector3 e : cases) {
    const Quaternion q = Quaternion::Euler(e);
    // Different angle triples can describe one turn, so rebuild a quaternion and compare
    // rotations, not angles.
    const Quaternion back = Quaternion::Euler(q.EulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 0.01f) << e.x << " " << e.y << " " << e.z;
  }
}

TEST(Quaternion, LookRotationFacesDirection) {
  const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 0, 1}, {0, -1, 0.01f}};
  for (const Vector3 d : dirs) {
    const Vector3 f = Quaternion::LookRotation(d) * Vector3::Forward();
    EXPECT_TRUE(engine::Approximately(f, d.Normalized(), 1e-3f));
  }
}
