/*
 * Drives the one shared Director from code: the constructor plugs in a clock, a renderer or none,
 * a random seed and a recording audio device, and each step moves time on by one fixed amount.
 * Touches and keys go straight to the director's dispatchers between steps. Since the director is
 * shared state, it has to outlive every call made here, and the destructor ends it.
 */
#include "platform/headless/HeadlessRunner.h"

#include <cmath>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::headless {

HeadlessRunner::HeadlessRunner(double frameStep, unsigned long long seed, Drawing drawing)
    : frameStep_(frameStep) {
    Director* director = Director::getInstance();
    director->setClock(&clock_);
    director->setRenderer(drawing == Drawing::Null ? &renderer_ : nullptr);
    director->setAnimationInterval(frameStep);
    director->getRandom().setSeed(seed);
    auto device = std::make_unique<RecordingAudioDevice>();
    // Ownership moves to AudioEngine below; this plain pointer serves audio() only while that
    // device stays installed.
    audio_ = device.get();
    AudioEngine::setDevice(std::move(device));
}

HeadlessRunner::~HeadlessRunner() {
    // The director holds pointers to clock_ and renderer_, so it goes before these members are
    // destroyed.
    Director::destroyInstance();
    AudioEngine::setDevice(nullptr);
}

void HeadlessRunner::run(Scene* scene) {
    Director* director = Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
}

void HeadlessRunner::step(int frames) {
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so code reading it during the frame sees that frame's time.
        clock_.advance(frameStep_);
        director->step(frameStep_);
    }
}

void HeadlessRunner::stepSeconds(double seconds) {
    // The small subtraction keeps rounding error from adding a frame: at 1/60, 0.5 s gives 30
    // frames and 0.51 s (30.6) gives 31.
    step(static_cast<int>(std::ceil(seconds / frameStep_ - 1e-9)));
}

unsigned long long HeadlessRunner::frame() const {
    return Director::getInstance()->getTotalFrames();
}

void HeadlessRunner::touchBegan(Vec2 p) {
    Director::getInstance()->getTouchDispatcher()->touchBegan(p);
}
void HeadlessRunner::touchMoved(Vec2 p) {
    Director::getInstance()->getTouchDispatcher()->touchMoved(p);
}
void HeadlessRunner::touchEnded(Vec2 p) {
    Director::getInstance()->getTouchDispatcher()->touchEnded(p);
}
void HeadlessRunner::touchCancelled(Vec2 p) {
    Director::getInstance()->getTouchDispatcher()->touchCancelled(p);
}

void HeadlessRunner::tap(Vec2 p) {
    touchBegan(p);
    step();
    touchEnded(p);
}

void HeadlessRunner::drag(Vec2 from, Vec2 to, int moves) {
    touchBegan(from);
    step();
    for (int i = 1; i <= moves; ++i) {
        // With 4 moves f is 0.25, 0.5, 0.75, 1; with 0 the loop, and so the division, is skipped.
        float f = static_cast<float>(i) / static_cast<float>(moves);
        touchMoved(from + (to - from) * f);
        step();
    }
    touchEnded(to);
}

void HeadlessRunner::backKey() {
    Director::getInstance()->getKeypadDispatcher()->backClicked();
}

Node* HeadlessRunner::find(std::initializer_list<int> tags) const {
    return find(std::vector<int>(tags));
}

Node* HeadlessRunner::find(const std::vector<int>& tags) const {
    // An empty path returns the running scene itself, null when none runs.
    Node* node = Director::getInstance()->getRunningScene();
    for (int tag : tags) {
        if (!node) return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

}  // namespace engine::headless
