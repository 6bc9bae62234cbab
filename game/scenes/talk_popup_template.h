#pragma once
// The dialogue popup's template: a dimmed backdrop that takes every press, the girl and the
// boy standing on the lower part of the canvas, each with a speech bubble over the head, and
// the tap prompt above the bubbles. Built in the state the dialogue starts from: characters
// and prompt hidden, bubbles at scale 0.
#include <memory>

#include "engine/core/template.h"

std::shared_ptr<engine::Template> TalkPopUpTemplate();
