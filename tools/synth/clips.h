#pragma once
// Every clip of the game, one maker per sound id.

#include "clip.h"

namespace synth {

// interface
Clip MakeClick();
Clip MakeCoinWin();
Clip MakeEventSound();

// jingles
Clip MakeLevelComplete();
Clip MakeGameOver();

// bumps and hits; variant 0..4
Clip MakeCarHitDefault();
Clip MakeCarHit(int variant);
Clip MakeBoyHit();

// cars
Clip MakeCarDrift();
Clip MakeCarHorn();
Clip MakeCarEngine();           // loop
Clip MakeCarExit(int variant);  // variant 0..1

// music
Clip MakeBg();  // stereo loop

}  // namespace synth
