#pragma once

#include <memory>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/ResolutionPolicy.h"

namespace engine {

class ActionManager;
class KeypadDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

// Runs the frame. One frame (step) does, in this order:
//   - switch to a scene given to replaceScene since the last frame;
//   - step the running actions (ActionManager);
//   - call the per-frame updates, then the timers and one-shot callbacks (Scheduler);
//   - draw the running scene when a renderer is installed and drawing is on;
//   - run the end-of-frame hooks (the key/value store commits pending writes there);
//   - drain the autorelease pool.
// Touches and keys are delivered by the backend between frames.
class Director {
public:
    // Inline: the game asks for the director many times a frame.
    static Director* getInstance() { return instance_ ? instance_ : create(); }
    static bool hasInstance() { return instance_ != nullptr; }
    // Tears everything down (running scene, pools, dispatchers); tests call it between cases.
    static void destroyInstance();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_.get(); }
    Random& getRandom() { return random_; }

    // The clock of wall-time measurements; the system clock unless a backend sets another.
    const Clock& getClock() const { return *clock_; }
    void setClock(const Clock* clock);

    Renderer* getRenderer() const { return renderer_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    // While off, frames step without drawing the running scene (catch-up frames, runs nobody
    // watches). The renderer stays installed: render targets drawn into during those frames, such
    // as a board's mask built then, still get their pictures.
    void setDrawsScene(bool draws) { drawsScene_ = draws; }
    bool getDrawsScene() const { return drawsScene_; }

    // --- display ---
    // The window's drawable size in pixels.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    Size getWinSize() const { return visibleSize_; }
    // Pixels per design point.
    float getContentScale() const { return contentScale_; }
    // A window pixel (origin top-left, y down) to a design point of the visible area (y up).
    Vec2 convertFromWindow(Vec2 pixel) const;

    // --- scenes ---
    // The first scene starts at once; later ones wait for the next frame, so that the scene that
    // asks for the change finishes its callback first.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // The same through a fade to black and back over `duration` seconds.
    void replaceScene(Scene* scene, float duration);
    Scene* getRunningScene() const { return runningScene_; }
    // The scene that takes over at the start of the next frame; null when none was asked for.
    Scene* getNextScene() const { return nextScene_; }
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    // --- loop ---
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setDisplayStats(bool shown) { displayStats_ = shown; }
    bool isDisplayStats() const { return displayStats_; }

    void step(double dt);
    unsigned long long getTotalFrames() const { return frames_; }
    double getTotalTime() const { return totalTime_; }

    // Called at the end of every frame (before the pool drains).
    using FrameHook = void (*)(void* context);
    void addEndOfFrameHook(FrameHook hook, void* context);
    void removeEndOfFrameHook(FrameHook hook, void* context);

private:
    static Director* create();
    static inline Director* instance_ = nullptr;

    friend class TransitionFade;

    Director();
    ~Director();
    void setNextScene();
    void switchScene(Scene* scene);
    // Takes a scene that leaves off the stage and drops the director's reference to it.
    static void retireScene(Scene* old);
    void updateVisibleSize();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;
    Random random_;
    SystemClock systemClock_;
    const Clock* clock_ = &systemClock_;
    Renderer* renderer_ = nullptr;

    Size frameSize_{720, 1280};
    Size designSize_{720, 1280};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    Size visibleSize_{720, 1280};
    float contentScale_ = 1;

    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool ending_ = false;
    bool drawsScene_ = true;
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool displayStats_ = false;
    unsigned long long frames_ = 0;
    double totalTime_ = 0;

    struct Hook {
        FrameHook hook;
        void* context;
    };
    std::vector<Hook> endOfFrameHooks_;
};

}  // namespace engine
