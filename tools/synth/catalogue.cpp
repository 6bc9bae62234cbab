/*
 * Keeps one table that gives each sound id its channel count, loop flag, accepted length range,
 * maker and format, and turns an entry into the file name that the clip check looks for.
 */
#include "catalogue.h"

#include <algorithm>

#include "clips.h"

namespace synth {

const std::vector<ClipEntry>& Catalogue() {
  // Built on the first call and shared by reference afterwards. Rows that stop at the maker get
  // Wav from the default in ClipEntry; the numbered variants need lambdas because make takes no
  // argument.
  static const std::vector<ClipEntry> entries = {
      {"Bg", true, true, 30.0, 60.0, MakeBg, FileFormat::Ogg},
      {"Click", false, false, 0.03, 0.2, MakeClick},
      {"CoinWin", false, false, 0.8, 2.0, MakeCoinWin},
      {"GameOver", false, false, 1.5, 3.5, MakeGameOver},
      {"LevelComplete", false, false, 1.5, 3.0, MakeLevelComplete},
      {"EventSound", false, false, 0.6, 2.0, MakeEventSound},
      {"BoyHit", false, false, 0.3, 1.2, MakeBoyHit},
      {"CarDrift", false, false, 0.6, 2.0, MakeCarDrift},
      {"CarEngine", false, true, 2.0, 8.0, MakeCarEngine},
      {"CarHorn", false, false, 0.3, 1.5, MakeCarHorn},
      {"CarHitDefault", false, false, 0.2, 1.0, MakeCarHitDefault},
      {"CarHit 0", false, false, 0.2, 1.5, [] { return MakeCarHit(0); }},
      {"CarHit 1", false, false, 0.2, 1.5, [] { return MakeCarHit(1); }},
      {"CarHit 2", false, false, 0.2, 1.5, [] { return MakeCarHit(2); }},
      {"CarHit 3", false, false, 0.2, 1.5, [] { return MakeCarHit(3); }},
      {"CarHit 4", false, false, 0.2, 1.5, [] { return MakeCarHit(4); }},
      {"CarExit 0", false, false, 1.0, 3.5, [] { return MakeCarExit(0); }},
      {"CarExit 1", false, false, 1.0, 3.5, [] { return MakeCarExit(1); }},
  };
  return entries;
}

std::string FileName(const ClipEntry& entry) {
  // Works on a copy, so the id keeps its space while the file name has none.
  std::string name = entry.id;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name + (entry.format == FileFormat::Ogg ? ".ogg" : ".wav");
}

}  // namespace synth
