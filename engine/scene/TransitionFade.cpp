/*
 * Runs a fade as a scene of its own that stands in for the two scenes it joins. One action
 * sequence started in onEnter() drives it: the colour overlay turns opaque, swapScenes() exchanges
 * the scenes beneath it, the overlay clears, and finish() makes the incoming scene the director's
 * running one. The transition holds a reference to each scene until it passes that reference on or
 * its destructor releases it.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/time/Actions.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* incoming, Scene* outgoing, Color3B color) {
    if (!incoming) return nullptr;
    return autoreleased(new TransitionFade(duration, incoming, outgoing, color));
}

TransitionFade::TransitionFade(float duration, Scene* incoming, Scene* outgoing, Color3B color)
    : duration_(duration), incoming_(incoming), outgoing_(outgoing), color_(color) {
    incoming_->retain();
    if (outgoing_) outgoing_->retain();
}

TransitionFade::~TransitionFade() {
    // Replaced while still fading: the scenes it shows leave the stage with it.
    for (Scene* s : {outgoing_, incoming_}) {
        if (!s) continue;
        if (s->isRunning()) s->onExit();
        s->cleanup();
        s->release();
    }
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getTouchDispatcher()->setDispatchEnabled(false);
    setOpacity(0);
    runAction(Sequence::create({FadeIn::create(duration_ / 2), CallFunc::create([this] { swapScenes(); }),
                                FadeOut::create(duration_ / 2), CallFunc::create([this] { finish(); })}));
}

void TransitionFade::swapScenes() {
    Director::retireScene(outgoing_);
    // With the pointer cleared, the destructor no longer touches this scene.
    outgoing_ = nullptr;
    swapped_ = true;
    incoming_->onEnter();
}

// This runs from the transition's own action, so the extra retain() keeps the object alive past
// the director's release, until the last line.
void TransitionFade::finish() {
    Director* director = Director::getInstance();
    director->getTouchDispatcher()->setDispatchEnabled(true);
    Scene* incoming = incoming_;
    incoming_ = nullptr;
    // The director's reference moves from this transition to the incoming scene.
    retain();
    director->runningScene_ = incoming;
    onExit();
    cleanup();
    release();  // the director's reference
    incoming->onEnterTransitionDidFinish();
    release();
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    Scene* shown = swapped_ ? incoming_ : outgoing_;
    // The scenes are not added as children, so the current one is drawn here, before the rectangle
    // that covers it.
    if (shown) shown->visit(renderer, parentTransform);
    Size size = Director::getInstance()->getVisibleSize();
    renderer.fillRect(parentTransform, Rect(0, 0, size.width, size.height), Color4B(color_, getOpacity()));
}

}  // namespace engine
