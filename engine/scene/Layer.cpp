/*
 * Keeps a layer's registration with the touch and keypad dispatchers in line with its flags and
 * its time on stage. Off stage the setters only record the values, and onEnter registers with
 * them; while running, a change reaches the dispatcher at once.
 */
#include "engine/scene/Layer.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() { return autoreleased(new Layer); }

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Taken once at construction; a later change of the visible size does not resize the layer.
    setContentSize(Director::getInstance()->getVisibleSize());
}

void Layer::registerTouch() {
    Director::getInstance()->getTouchDispatcher()->addHandler(this, touchPriority_, swallowsTouches_);
}

void Layer::unregisterTouch() { Director::getInstance()->getTouchDispatcher()->removeHandler(this); }

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        registerTouch();
    else
        unregisterTouch();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    if (touchEnabled_ && isRunning()) Director::getInstance()->getTouchDispatcher()->setPriority(this, priority);
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    if (touchEnabled_ && isRunning()) {
        // The swallow flag is handed over when registering, so a change needs a new registration.
        unregisterTouch();
        registerTouch();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    KeypadDispatcher* keypad = Director::getInstance()->getKeypadDispatcher();
    if (enabled)
        keypad->addHandler(this);
    else
        keypad->removeHandler(this);
}

void Layer::onEnter() {
    // Done before Node::onEnter enters the children, so this handler is added ahead of those of
    // layers below it.
    if (touchEnabled_) registerTouch();
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher()->addHandler(this);
    Node::onEnter();
}

void Layer::onExit() {
    // The flag itself stays set, so the layer registers again the next time it enters.
    if (touchEnabled_) unregisterTouch();
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher()->removeHandler(this);
    Node::onExit();
}

}  // namespace engine
