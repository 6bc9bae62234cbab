#pragma once
// The list of clips the game plays: id, file, shape and the lengths the check accepts.

#include <functional>
#include <string>
#include <vector>

#include "clip.h"

namespace synth {

struct ClipEntry {
  std::string id;  // the game's sound id, e.g. "CarHit 0"
  bool stereo = false;
  bool loop = false;  // must join end to start without a click
  double minSeconds = 0.0;
  double maxSeconds = 0.0;
  std::function<Clip()> make;
};

const std::vector<ClipEntry>& Catalogue();

// "CarHit 0" -> "CarHit_0.wav"
std::string FileName(const std::string& id);

}  // namespace synth
