#pragma once
// The template of the tutorials' pointing hand (GameManager::tutorialHand).
#include <memory>

#include "engine/core/template.h"

// A picture quad facing the play camera with the fingertip at the object's origin.
std::shared_ptr<engine::Template> TutorialHandTemplate();
