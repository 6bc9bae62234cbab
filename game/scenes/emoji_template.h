#pragma once
// The emoji bubble shown over cars, and the gameplay screen's three picture packs of it.
#include <memory>

#include "engine/core/template.h"

class GamePlayController;

// A world-space picture on a square quad, with its EmojiAnimationController.
std::shared_ptr<engine::Template> EmojiTemplate();
// Sets the screen's bubble template and its InsideCar, WaitCar and OutSideCar packs.
void AssignEmojiArt(GamePlayController& screen);
