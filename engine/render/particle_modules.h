#pragma once
// The settings of a particle system, grouped as its modules.
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"

namespace engine {

// A value picked at random between min and max for each particle (a constant when equal).
struct ParticleRange {
  float min = 0, max = 0;
  constexpr ParticleRange() = default;
  constexpr ParticleRange(float constant) : min(constant), max(constant) {}  // NOLINT: reads as the constant
  constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

// Colour keys over a particle's life, time 0 (born) to 1 (dies); linear between keys.
struct ColorGradient {
  struct Key {
    float time;
    Color color;
  };
  std::vector<Key> keys;  // any order; no keys reads as white

  Color Evaluate(float t) const;
  // From one colour to another.
  static ColorGradient Between(Color from, Color to) { return {{{0, from}, {1, to}}}; }
};

enum class ParticleSpace { Local, World };  // Local: particles move with the system's object
enum class ParticleShape { Sphere, Cone, Box };
enum class ParticleRenderMode {
  Billboard,            // squares facing the camera
  StretchedBillboard,   // drawn along the velocity (rain streaks)
  HorizontalBillboard,  // lying flat, facing +y (drop rings)
};

struct ParticleMainModule {
  float duration = 5;  // seconds of one cycle
  bool loop = true;
  bool playOnAwake = true;
  ParticleRange startLifetime = 5;  // seconds
  ParticleRange startSpeed = 5;     // world units per second
  ParticleRange startSize = 1;      // world units
  Color startColor = Color::White();
  float gravityModifier = 0;  // times 9.81 units/s^2 downwards
  ParticleSpace simulationSpace = ParticleSpace::Local;
  int maxParticles = 1000;
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10;     // particles per second
  float rateOverDistance = 0;  // particles per world unit the object moves (trails)
  std::vector<ParticleBurst> bursts;
};

// Where particles are born, in the system's own space; they start moving along +z
// (cone, box) or outwards (sphere).
struct ParticleShapeModule {
  bool enabled = true;
  ParticleShape shape = ParticleShape::Cone;
  float radius = 1;     // sphere radius, cone base radius
  float angle = 25;     // cone half angle, degrees
  Vector3 boxSize{1, 1, 1};
};

struct ParticleColorOverLifetimeModule {
  bool enabled = false;
  ColorGradient color;  // multiplies the start colour
};

struct ParticleSizeOverLifetimeModule {
  bool enabled = false;
  float start = 1, end = 1;  // multipliers of the start size at birth and at death
};

struct ParticleRendererModule {
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  float lengthScale = 2;    // stretched: length in sizes
  float velocityScale = 0;  // stretched: extra length per unit of speed
  // Colour and texture; empty: a soft white disc, blended.
  std::shared_ptr<Material> material;
};

}  // namespace engine
