/*
 * The default onTouchBegan declines every touch, so a subclass must override it to receive later
 * events; destruction unregisters the handler if a Director exists.
 */
#include "engine/input/TouchHandler.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

TouchHandler::~TouchHandler() {
    if (Director::hasInstance()) Director::getInstance()->getTouchDispatcher()->removeHandler(this);
}

bool TouchHandler::onTouchBegan(Touch*, Event*) { return false; }
void TouchHandler::onTouchMoved(Touch*, Event*) {}
void TouchHandler::onTouchEnded(Touch*, Event*) {}
void TouchHandler::onTouchCancelled(Touch*, Event*) {}

}  // namespace engine
