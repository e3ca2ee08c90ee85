/*
 * Gives both key callbacks empty defaults and takes a destroyed handler off the dispatcher if a
 * Director still exists.
 */
#include "engine/input/KeypadHandler.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

KeypadHandler::~KeypadHandler() {
    if (Director::hasInstance()) Director::getInstance()->getKeypadDispatcher()->removeHandler(this);
}

void KeypadHandler::keyBackClicked() {}
void KeypadHandler::keyMenuClicked() {}

}  // namespace engine
