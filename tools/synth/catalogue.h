#pragma once
// The list of clips the game plays: id, file, shape and the lengths the check accepts.

#include <functional>
#include <string>
#include <vector>

#include "clip.h"

namespace synth {

// How a clip is stored: effects as 16-bit PCM WAV, the long music compressed.
enum class FileFormat { Wav, Ogg };

struct ClipEntry {
  std::string id;  // the game's sound id, e.g. "CarHit 0"
  bool stereo = false;
  bool loop = false;  // must join end to start without a click
  double minSeconds = 0.0;
  double maxSeconds = 0.0;
  std::function<Clip()> make;
  FileFormat format = FileFormat::Wav;
};

const std::vector<ClipEntry>& Catalogue();

// "CarHit 0" -> "CarHit_0.wav", "Bg" -> "Bg.ogg"
std::string FileName(const ClipEntry& entry);

}  // namespace synth
