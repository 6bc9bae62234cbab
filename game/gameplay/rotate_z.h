#pragma once
// Spinning scenery: turns its object about z by speed degrees per second, towards negative
// angles, from the world angles it had when it started.
#include "engine/core/component.h"
#include "engine/math/vector.h"

class RotateZ : public engine::Component {
 public:
  float speed = 100;  // degrees per second

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector3 angle;
};
