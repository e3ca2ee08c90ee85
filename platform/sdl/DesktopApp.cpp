#include "platform/sdl/DesktopApp.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/time/FramePacer.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/sdl/GlContext.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace engine::sdl {

namespace {

constexpr double kStep = 1.0 / 60.0;

// A portrait window as tall as most of the desktop, in the design screen's proportions.
void windowSize(int& width, int& height) {
    width = 450;
    height = 800;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return;
    height = std::max(320, static_cast<int>(usable.h * 0.9));
    width = height * 720 / 1280;
    if (width > usable.w * 0.9) {
        width = static_cast<int>(usable.w * 0.9);
        height = width * 1280 / 720;
    }
}

}  // namespace

DesktopApp::DesktopApp() = default;

DesktopApp::~DesktopApp() {
    close();
}

bool DesktopApp::isOffscreen() const {
    return context_ && context_->isOffscreen();
}

bool DesktopApp::open(const Options& options, std::string& error) {
    options_ = options;
    if (!options_.screenshotPath.empty() && options_.frames < 1) options_.frames = 1;
    context_ = std::make_unique<GlContext>();
    // Video first: the display's size chooses the window's.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) SDL_ClearError();
    int width = 0, height = 0;
    windowSize(width, height);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const bool screenshot = !options.screenshotPath.empty();
    GlContext::Mode mode = screenshot ? GlContext::Mode::WindowOrOffscreen : GlContext::Mode::Window;
    if (!context_->open(options.title, width, height, mode, error)) {
        context_.reset();
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    renderer_ = std::make_unique<gles::GlesRenderer>();
    if (!renderer_->isReady()) {
        error = renderer_->error();
        close();
        return false;
    }
    Director::getInstance()->setRenderer(renderer_.get());
    resized();
    AudioEngine::setDevice(std::make_unique<SdlAudioDevice>());
    return true;
}

void DesktopApp::close() {
    if (!context_) return;
    Director::destroyInstance();
    AudioEngine::setDevice(nullptr);
    renderer_.reset();
    context_.reset();
}

void DesktopApp::resized() {
    int w = 0, h = 0;
    context_->drawableSize(w, h);
    if (w <= 0 || h <= 0) return;
    renderer_->setDrawableSize(w, h);
    // A screenshot shows the design screen whatever the window's size, so that it is repeatable.
    Director* director = Director::getInstance();
    Size frame = options_.screenshotPath.empty() ? Size(static_cast<float>(w), static_cast<float>(h))
                                                 : director->getDesignResolutionSize();
    director->setFrameSize(frame.width, frame.height);
}

void DesktopApp::handleEvents(bool& running) {
    Director* director = Director::getInstance();
    TouchDispatcher* touches = director->getTouchDispatcher();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !inBackground_) {
                    inBackground_ = true;
                    if (mouseDown_) {
                        mouseDown_ = false;
                        touches->touchCancelled(lastPoint_);
                    }
                    if (onBackground_) onBackground_();
                }
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && inBackground_) {
                    inBackground_ = false;
                    if (onForeground_) onForeground_();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                const bool left = event.type == SDL_MOUSEMOTION ? (event.motion.state & SDL_BUTTON_LMASK) != 0
                                                                : event.button.button == SDL_BUTTON_LEFT;
                if (!left) break;
                int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
                int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
                // Window coordinates to drawable pixels (they differ on high-DPI screens), then points.
                int ww = 1, wh = 1, dw = 1, dh = 1;
                SDL_GetWindowSize(context_->window(), &ww, &wh);
                context_->drawableSize(dw, dh);
                Vec2 pixel(static_cast<float>(x) * dw / std::max(ww, 1),
                           static_cast<float>(y) * dh / std::max(wh, 1));
                Vec2 point = director->convertFromWindow(pixel);
                lastPoint_ = point;
                if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
                    mouseDown_ = true;
                    touches->touchBegan(point);
                } else if (event.type == SDL_MOUSEMOTION && mouseDown_) {
                    touches->touchMoved(point);
                } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown_) {
                    mouseDown_ = false;
                    touches->touchEnded(point);
                }
                break;
            }
            case SDL_KEYDOWN:
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                    event.key.keysym.sym == SDLK_AC_BACK)
                    director->getKeypadDispatcher()->backClicked();
                else if (event.key.keysym.sym == SDLK_MENU)
                    director->getKeypadDispatcher()->menuClicked();
                break;
            default:
                break;
        }
    }
}

void DesktopApp::stepFrame(bool capture) {
    Director* director = Director::getInstance();
    if (capture) {
        // One pixel a point of the visible area, whatever the window's size.
        Size visible = director->getVisibleSize();
        renderer_->beginCapture(static_cast<int>(visible.width), static_cast<int>(visible.height));
    }
    director->step(kStep);
    ++framesRun_;
}

bool DesktopApp::writeScreenshot() {
    Image image;
    const bool read = renderer_->readCapture(image);
    renderer_->endCapture();
    // The run is over: the scenes go first, so that encoding the picture reuses what they held
    // instead of adding to it.
    Director::destroyInstance();
    if (!read || !image.savePng(options_.screenshotPath)) {
        Log::error("screenshot: cannot write \"%s\"", options_.screenshotPath.c_str());
        return false;
    }
    Log::info("screenshot: wrote \"%s\" (%dx%d) after %ld frames", options_.screenshotPath.c_str(),
              image.width(), image.height(), framesRun_);
    return true;
}

int DesktopApp::run() {
    if (!context_) return 1;
    Director* director = Director::getInstance();
    const bool screenshot = !options_.screenshotPath.empty();
    // Off-screen runs step as fast as the GL draws; a window is paced to the display.
    const bool paced = !isOffscreen();
    bool running = true;
    FramePacer pacer(kStep);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool fresh = true;  // the first frame, and the first after the game stood still, run one step
    while (running && !director->isEnding() && (options_.frames < 0 || framesRun_ < options_.frames)) {
        handleEvents(running);
        if (!running) break;
        // In the background the game stands still (the loop was stopped); only events are read.
        if (!director->isAnimating()) {
            SDL_Delay(10);
            pacer.reset();
            fresh = true;
            continue;
        }
        if (paced) {
            const Uint64 now = SDL_GetPerformanceCounter();
            int due = pacer.advance(fresh ? pacer.step() : static_cast<double>(now - last) / frequency);
            last = now;
            fresh = false;
            if (due == 0) {
                SDL_Delay(1);
                continue;
            }
            // Catch up after a slow frame without drawing the frames in between (the renderer stays:
            // what those frames render into textures must still be drawn).
            for (; due > 1 && !director->isEnding() &&
                   (options_.frames < 0 || framesRun_ + 1 < options_.frames);
                 --due) {
                director->setDrawsScene(false);
                stepFrame(false);
                director->setDrawsScene(true);
            }
        }
        const bool final = options_.frames >= 0 && framesRun_ + 1 == options_.frames;
        stepFrame(screenshot && final);
        if (screenshot && final) break;
        if (paced) {
            context_->swap();
        } else {
            // Nothing waits for a display: each frame is finished before the next is made, or a
            // software GL queues frames (and their buffers) faster than it draws them.
            renderer_->finish();
        }
    }
    int status = 0;
    if (screenshot && !writeScreenshot()) status = 1;
    return status;
}

}  // namespace engine::sdl
