#pragma once

#include "engine/base/Size.h"
#include "engine/scene/ResolutionPolicy.h"

// The application: what runs at launch, when the game loses and regains the foreground, and at
// shutdown. The backend sets the director's frame size before launch and calls the rest.
class AppDelegate {
public:
    AppDelegate() = default;
    // Releases the game's singletons (after the director has let go of the scenes).
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Starts analytics, configures the display from the frame size, writes the first-run defaults,
    // loads the sound list and shows the first scene. True when the game can run.
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // Fixed width when the window is at least as tall as 16:9 (the visible height is 1280 or more),
    // else fixed height (the visible width is 720 or more).
    static engine::ResolutionPolicy resolutionPolicyFor(engine::Size framePixels);

    static constexpr float kDesignWidth = 720;
    static constexpr float kDesignHeight = 1280;

private:
    static void writeFirstRunDefaults();
    bool tickScheduled_ = false;
};
