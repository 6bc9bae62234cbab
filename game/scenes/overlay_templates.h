#pragma once
// The small overlays of the persistent canvas, each built on its own object: the launch
// splash, the ad-loading overlay and the no-internet notice.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// The whole canvas covered by the splash picture with the game's name; taps pass through.
void BuildSplash(const engine::Ref<engine::GameObject>& splash);
// A dimmed canvas that takes every tap, with the "loading ad" line on a card.
void BuildAdLoaderPanel(const engine::Ref<engine::GameObject>& panel);
// A dark pill with the no-connection sign near the top; taps pass through.
void BuildNoInternetNotice(const engine::Ref<engine::GameObject>& notice);
