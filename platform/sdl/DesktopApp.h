#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Vec2.h"

namespace engine::gles {
class GlesRenderer;
}

namespace engine::sdl {

class GlContext;

// The desktop game: a portrait window showing the visible area of the design screen scaled to fit
// (resizable, sharp on high-DPI screens), drawn by the GLES2 renderer; a fixed 1/60 s game step
// paced by the display; the mouse as the finger; Escape and Backspace as the back key; focus loss
// and gain reported to the handlers as background and foreground; sound through SDL_mixer.
// With a screenshot path it draws the last frame off-screen at one pixel a point and writes it
// as a PNG, with no display needed.
class DesktopApp {
public:
    struct Options {
        std::string title = "Cook Match";
        long frames = -1;            // stop after this many frames; below 0 run until closed
        std::string screenshotPath;  // when set, the last frame is written here
    };

    DesktopApp();
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Opens the window, the renderer and the sound, and installs them in the director; false with
    // the reason in `error` when no window (or, for a screenshot, no off-screen context) is had.
    bool open(const Options& options, std::string& error);
    // Runs frames until the window closes, the director ends or the frame count is reached.
    // 0 on success; 1 when the screenshot could not be written. A screenshot run ends with the
    // director torn down (before the picture is encoded).
    int run();
    // Tears the director down while the GL context is still current, then closes everything.
    void close();

    void setBackgroundHandler(std::function<void()> handler) { onBackground_ = std::move(handler); }
    void setForegroundHandler(std::function<void()> handler) { onForeground_ = std::move(handler); }

    gles::GlesRenderer* renderer() const { return renderer_.get(); }
    bool isOffscreen() const;

private:
    void handleEvents(bool& running);
    void resized();
    void stepFrame(bool capture);
    bool writeScreenshot();

    Options options_;
    std::unique_ptr<GlContext> context_;
    std::unique_ptr<gles::GlesRenderer> renderer_;
    std::function<void()> onBackground_, onForeground_;
    bool mouseDown_ = false;
    Vec2 lastPoint_;
    bool inBackground_ = false;
    long framesRun_ = 0;
};

}  // namespace engine::sdl
