/*
 * Creates and tears down the single director, maps window pixels to design points, changes scenes
 * and steps the frame. A scene asked for while another runs waits in nextScene_ with one
 * reference, and the next step switches it in before anything else. That reference then passes to
 * runningScene_, and from there to retireScene, which drops it, or to a fade's outgoing_. The
 * display fields depend on each other, so the setters recompute them together in
 * updateVisibleSize.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/time/ActionManager.h"
#include "engine/time/Scheduler.h"

namespace engine {

Director* Director::create() {
    // instance_ is still null while the constructor runs, so a member built there must not call
    // getInstance(): it would start a second director.
    instance_ = new Director;
    return instance_;
}

void Director::destroyInstance() {
    if (!instance_) return;
    Director* d = instance_;
    // Scenes go first, while the director still serves their nodes' destructors.
    if (d->nextScene_) {
        d->nextScene_->release();
        d->nextScene_ = nullptr;
    }
    if (Scene* running = d->runningScene_) {
        // Cleared before the exit callbacks, so they see no running scene; the local pointer still
        // carries the reference until the release below.
        d->runningScene_ = nullptr;
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
        running->release();
    }
    // Drained once for what the scene let go and again for what the removed actions let go. Both
    // drains need instance_ still set, because Node's destructor reaches the action manager and
    // scheduler through it.
    AutoreleasePool::current().drain();
    d->actionManager_->removeAllActions();
    AutoreleasePool::current().drain();
    d->scheduler_->unscheduleAll();
    d->touchDispatcher_->removeAllHandlers();
    d->keypadDispatcher_->removeAllHandlers();
    TextureCache::destroyInstance();
    // Cleared before the delete, so a node destroyed from here on finds hasInstance() false and
    // leaves the managers alone.
    instance_ = nullptr;
    delete d;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keypadDispatcher_(std::make_unique<KeypadDispatcher>()) {}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
Director::~Director() = default;

void Director::setClock(const Clock* clock) {
    // Null brings back the system clock, so clock_ always points somewhere. The clock is not owned
    // and must outlive its use here.
    clock_ = clock ? clock : &systemClock_;
}

// --- display ---

void Director::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    updateVisibleSize();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = Size(width, height);
    policy_ = policy;
    updateVisibleSize();
}

void Director::updateVisibleSize() {
    // A size that is zero or negative would make the divisions below meaningless; the design size
    // at scale 1 stands in until both sizes are positive.
    if (frameSize_.width <= 0 || frameSize_.height <= 0 || designSize_.width <= 0 ||
        designSize_.height <= 0) {
        visibleSize_ = designSize_;
        contentScale_ = 1;
        return;
    }
    // With a 1080x2400 frame and a 720x1280 design, fixed width gives scale 1.5 and a visible area
    // of 720x1600. Any other policy keeps the design height: a 1600x2560 frame gives scale 2 and
    // 800x1280.
    if (policy_ == ResolutionPolicy::FixedWidth) {
        contentScale_ = frameSize_.width / designSize_.width;
        visibleSize_ = Size(designSize_.width, frameSize_.height / contentScale_);
    } else {
        contentScale_ = frameSize_.height / designSize_.height;
        visibleSize_ = Size(frameSize_.width / contentScale_, designSize_.height);
    }
}

Vec2 Director::convertFromWindow(Vec2 pixel) const {
    // In a 1080x2400 frame at scale 1.5, pixel (540, 300) becomes point (360, 1400).
    return Vec2(pixel.x / contentScale_, (frameSize_.height - pixel.y) / contentScale_);
}

// --- scenes ---

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    // Set before onEnter, so a replaceScene made while the scene enters is queued for the next
    // frame instead of starting another scene here.
    runningScene_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    // Retained before the release below, since the same scene may be asked for twice in a frame.
    // The last request wins.
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
}

void Director::replaceScene(Scene* scene, float duration) {
    if (!scene) return;
    if (duration <= 0 || !runningScene_) {
        replaceScene(scene);
        return;
    }
    // The outgoing scene is whatever runs when the change takes effect.
    replaceScene(TransitionFade::create(duration, scene, nullptr));
}

void Director::retireScene(Scene* old) {
    if (!old) return;
    if (old->isRunning()) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    old->cleanup();
    old->release();
    // The pictures only the scene that left used (the menu's, under a level) would otherwise stay
    // uploaded for as long as the next scene runs. Without a renderer that draws they hold only
    // their files, which the next visit would have to read again.
    const Renderer* renderer = getInstance()->getRenderer();
    if (renderer && renderer->needsPixels()) TextureCache::getInstance().removeUnusedTextures();
}

void Director::switchScene(Scene* scene) {
    Scene* old = runningScene_;
    // The old scene exits completely before the new one enters, but its exit callbacks already see
    // the new one as running. A scene replaced by itself survives the release in retireScene
    // through the second reference taken by replaceScene.
    runningScene_ = scene;
    retireScene(old);
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::setNextScene() {
    Scene* next = nextScene_;
    // Cleared first, so a scene requested by the callbacks below stays queued for the next frame.
    nextScene_ = nullptr;
    if (auto* fade = dynamic_cast<TransitionFade*>(next)) {
        // The transition keeps the outgoing scene running until half time.
        Scene* old = runningScene_;
        runningScene_ = fade;
        fade->outgoing_ = old;  // takes over the director's reference
        fade->onEnter();
        return;
    }
    switchScene(next);  // the running scene keeps the reference replaceScene took
}

// --- loop ---

void Director::step(double dt) {
    if (nextScene_) setNextScene();
    actionManager_->update(dt);
    scheduler_->update(dt);
    if (renderer_ && runningScene_ && drawsScene_) {
        renderer_->beginFrame(visibleSize_);
        runningScene_->visit(*renderer_, AffineTransform::identity());
        renderer_->endFrame();
    }
    // Indexed rather than iterated, because a hook may add another and make the vector reallocate;
    // the added one still runs this frame.
    for (std::size_t i = 0; i < endOfFrameHooks_.size(); ++i)
        endOfFrameHooks_[i].hook(endOfFrameHooks_[i].context);
    // Autoreleased objects made during this frame stay usable until here, after drawing and the
    // hooks.
    AutoreleasePool::current().drain();
    ++frames_;
    totalTime_ += dt;
}

void Director::addEndOfFrameHook(FrameHook hook, void* context) {
    // Function and context together identify a hook, so one function may be registered once per
    // context.
    for (const Hook& h : endOfFrameHooks_)
        if (h.hook == hook && h.context == context) return;
    endOfFrameHooks_.push_back({hook, context});
}

void Director::removeEndOfFrameHook(FrameHook hook, void* context) {
    endOfFrameHooks_.erase(
        std::remove_if(endOfFrameHooks_.begin(), endOfFrameHooks_.end(),
                       [&](const Hook& h) { return h.hook == hook && h.context == context; }),
        endOfFrameHooks_.end());
}

}  // namespace engine
