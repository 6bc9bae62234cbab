/*
 * Defines the 2D and 3D float vectors that the other math types are built from. They are plain
 * values: arithmetic returns a new vector, and a default one is all zeros. Most of the work is
 * done inline here, with Normalized, Distance and MoveTowards resting on Magnitude. Vector3 also
 * converts to and from glm's type, which the quaternion code uses to call that library.
 */
#pragma once
// Vectors of the engine: y is up; seen from above +x is right and +z is up the screen.
#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Explicit, so a glm vector never turns into an engine one unnoticed in the middle of an
  // expression.
  explicit Vector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
  glm::vec3 ToGlm() const { return {x, y, z}; }

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // A zero s gives infinities or NaN, so check a length before dividing by it, as Normalized does.
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  // Compares the floats exactly; use Approximately for computed values, which may differ by
  // rounding.
  constexpr bool operator==(const Vector3&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Saves the square root, but limits must be squared as well: a length of 1e-5 is 1e-10 here.
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const {
    const float m = Magnitude();
    // The result has length 1 or is exactly zero: (3, 0, 4) gives (0.6, 0, 0.8), while a length of
    // 1e-5 or less gives Zero. Ray and Quaternion::LookRotation rely on this.
    return m > 1e-5f ? *this / m : Zero();
  }

  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Swapping a and b flips the sign. Cross(Up(), Forward()) is Right(), the order LookRotation
  // uses for its sideways axis.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  // t is not clamped, unlike in Quaternion::Slerp: 0.5 is the midpoint, and 1.5 goes past b by
  // half the distance.
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  // Moves from current towards target by at most max_delta world units.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float max_delta);
};

// A member operator needs the vector on the left, so this free one allows 2.0f * v.
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// True when every component differs by less than epsilon.
bool Approximately(Vector3 a, Vector3 b, float epsilon = 1e-4f);

}  // namespace engine
