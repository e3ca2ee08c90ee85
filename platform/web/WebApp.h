#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/time/FramePacer.h"

namespace engine::gles {
class GlesRenderer;
}

namespace engine::web {

// The game in a page: the canvas (laid out by the page's style at the design aspect, drawn at the
// screen's own pixels) with a WebGL context drawn by the GLES2 renderer; a fixed 1/60 s game step
// paced to real time by requestAnimationFrame (steps that catch up after a slow frame are not
// drawn); the mouse and the first finger of a multi-touch as the one touch; Escape, Backspace and
// the page's back navigation as the back key; a hidden tab reported to the handlers as background
// and its return as foreground; sound through Web Audio.
//
// A browser gives the program no loop of its own: run() starts the frames and returns, and the
// frames go on until the director ends, when the ended handler runs (after the frame).
class WebApp {
public:
    struct Options {
        std::string canvas = "#canvas";
        // Each drawn frame waits until the GL has drawn it and its time is recorded (frameTimes()),
        // so that a benchmark measures the drawing too and not only its submission.
        bool timeFrames = false;
    };

    WebApp();
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Makes the WebGL context and the renderer and installs them, the sound and the input; false
    // with the reason in `error` when the browser gives no WebGL.
    bool open(const Options& options, std::string& error);
    void run();
    // Tears the director down while the context still exists, then lets go of everything.
    void close();

    void setBackgroundHandler(std::function<void()> handler) { onBackground_ = std::move(handler); }
    void setForegroundHandler(std::function<void()> handler) { onForeground_ = std::move(handler); }
    void setEndedHandler(std::function<void()> handler) { onEnded_ = std::move(handler); }

    // The back key, from the page's back navigation.
    void back();
    // Milliseconds of each drawn frame so far (with Options::timeFrames).
    const std::vector<double>& frameTimes() const { return frameTimes_; }
    // The running app, for the page's callbacks (one per page).
    static WebApp* current();

private:
    static int frame(double time, void* self);
    void resized();
    void hidden(bool hidden);
    Vec2 toPoint(double clientX, double clientY) const;
    void pressed(Vec2 point);
    void moved(Vec2 point);
    void released(Vec2 point, bool cancelled);
    void registerInput();

    Options options_;
    int context_ = 0;
    std::unique_ptr<gles::GlesRenderer> renderer_;
    std::function<void()> onBackground_, onForeground_, onEnded_;
    FramePacer pacer_;
    double lastFrame_ = -1;
    bool running_ = false;
    bool drawn_ = false;
    bool inBackground_ = false;
    bool touchDown_ = false;
    long fingerId_ = -1;  // the finger that is the touch; -1 for the mouse or none
    Vec2 lastPoint_;
    std::vector<double> frameTimes_;
};

}  // namespace engine::web
