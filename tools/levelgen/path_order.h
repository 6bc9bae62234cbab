#pragma once
// The walking order the level builder gives a path whose points a record lists in any order:
// a greedy nearest-neighbour chain from the first point; a jump longer than 15 restarts the
// chain from the other end of the list, at most 19 times, and the 20th attempt takes every jump.
#include <vector>

#include "game/level/level_data.h"

namespace levelgen {

std::vector<Float_Vector> WalkingOrder(std::vector<Float_Vector> points);

}  // namespace levelgen
