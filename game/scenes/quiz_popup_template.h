#pragma once
// The quiz popup's template: a card with the header ribbon, the question, three answer boxes
// ("Box0", "Box1", "Box2"), the result line and the Next button ("Next").
#include <memory>

#include "engine/core/template.h"

std::shared_ptr<engine::Template> QuizPopupTemplate();
