/*
 * Publishes the component through the static Inst when it awakes.
 */
#include "game/gameplay/touch_detect_controller.h"

engine::Ref<TouchDetectController> TouchDetectController::Inst;

void TouchDetectController::Awake() { Inst = SelfAs<TouchDetectController>(); }
