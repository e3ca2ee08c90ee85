/*
 * Runs the game on a browser canvas: open makes the WebGL context, renderer, sound and event
 * callbacks, and run hands frame to the browser, which calls it for each display refresh. frame
 * turns elapsed time into fixed director steps and draws only the last of them. Mouse and finger
 * events are converted by toPoint and merged into one touch through pressed, moved and released,
 * which share touchDown_, lastPoint_ and fingerId_. A context_ of 0 means not open, and close, run
 * and back then do nothing.
 */
#include "platform/web/WebApp.h"

#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebPage.h"

// library_cookweb.js: the canvas's place on the page in CSS pixels and its drawing buffer's size,
// for turning a pointer's page position into drawing-buffer pixels.
extern "C" void cookweb_canvas_rect(const char* selector, double* out);

namespace engine::web {

namespace {

// The open app, set by open and cleared by close, so that the plain C entry point at the end can
// find it.
WebApp* g_current = nullptr;

// The pointer belongs to options.canvas, so it is good only while that string lives unchanged.
const char* target(const WebApp::Options& options) {
    return options.canvas.c_str();
}

}  // namespace

WebApp::WebApp() = default;

WebApp::~WebApp() {
    close();
}

WebApp* WebApp::current() {
    return g_current;
}

bool WebApp::open(const Options& options, std::string& error) {
    // Kept as a copy because the canvas selector is needed again on each resize and pointer event.
    options_ = options;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // An opaque canvas (the game draws every pixel); a stencil for clipping; no multisampling, as
    // on the desktop, so that both draw the same pixels.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    context_ = emscripten_webgl_create_context(target(options_), &attributes);
    // Emscripten reports failure as zero or a negative code; both are stored as 0, the value
    // tested elsewhere for no context.
    if (context_ <= 0) {
        error = "this browser gives no WebGL";
        context_ = 0;
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    renderer_ = std::make_unique<gles::GlesRenderer>();
    if (!renderer_->isReady()) {
        error = renderer_->error();
        close();
        return false;
    }
    g_current = this;
    Director::getInstance()->setRenderer(renderer_.get());
    // Needs both the renderer and the director, as it passes the canvas size to each.
    resized();
    AudioEngine::setDevice(std::make_unique<WebAudioDevice>());
    registerInput();
    return true;
}

// The director goes first, while the renderer and the GL context its scenes may use still exist;
// the context goes last. Clearing context_ makes a second call, such as the destructor's, do
// nothing.
void WebApp::close() {
    if (!context_) return;
    running_ = false;
    Director::destroyInstance();
    AudioEngine::setDevice(nullptr);
    renderer_.reset();
    emscripten_webgl_destroy_context(context_);
    context_ = 0;
    if (g_current == this) g_current = nullptr;
}

// Returns at once, as the browser calls frame later. A second call while running is ignored, so
// two loops never step the same game. The -1 in lastFrame_ means there is no earlier frame to
// measure from.
void WebApp::run() {
    if (!context_ || running_) return;
    running_ = true;
    lastFrame_ = -1;
    emscripten_request_animation_frame_loop(&WebApp::frame, this);
}

// time is in milliseconds. Returning EM_TRUE asks for another frame, and EM_FALSE ends the loop.
int WebApp::frame(double time, void* self) {
    auto* app = static_cast<WebApp*>(self);
    if (!app->running_) return EM_FALSE;
    Director* director = Director::getInstance();
    // The first frame, and the first after the game stood still, run one step.
    const double elapsed = app->lastFrame_ < 0 ? app->pacer_.step() : (time - app->lastFrame_) / 1000.0;
    app->lastFrame_ = time;
    // The loop stays alive while the game stands still, but the pacer and the last time are
    // dropped, so the pause is not caught up afterwards.
    if (!director->isAnimating()) {
        app->pacer_.reset();
        app->lastFrame_ = -1;
        return EM_TRUE;
    }
    const int steps = app->pacer_.advance(elapsed);
    // No step is due yet, so nothing is drawn and the page keeps showing the last picture.
    if (steps == 0) return EM_TRUE;
    // Catch-up steps run without a renderer, so they move the game on but draw nothing. With steps
    // at 3, two run here and the third draws below.
    for (int i = 1; i < steps && !director->isEnding(); ++i) {
        director->setRenderer(nullptr);
        director->step(app->pacer_.step());
        director->setRenderer(app->renderer_.get());
    }
    // Asked again because a catch-up step may have ended the game.
    if (!director->isEnding()) {
        const double start = emscripten_get_now();
        director->step(app->pacer_.step());
        if (app->options_.timeFrames) {
            // The browser's finish returns before its GPU process has drawn; a pixel read back
            // waits for every command before it.
            unsigned char pixel[4];
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            // In milliseconds, covering the drawn step alone, without the catch-up steps before
            // it.
            app->frameTimes_.push_back(emscripten_get_now() - start);
        }
        // Tells the page once, after the first drawn step.
        if (!app->drawn_) {
            app->drawn_ = true;
            WebPage::drawn();
        }
    }
    if (director->isEnding()) {
        app->running_ = false;
        // After this frame: the handler tears the game down, this app with it (so it runs from a
        // copy).
        if (app->onEnded_)
            emscripten_async_call(
                [](void* a) {
                    std::function<void()> ended = static_cast<WebApp*>(a)->onEnded_;
                    ended();
                },
                app, 0);
        return EM_FALSE;
    }
    return EM_TRUE;
}

// Sizes the drawing buffer in device pixels so the picture stays sharp: 360 CSS pixels at a ratio
// of 1.5 give 540. The renderer and the director must get the same size, since toPoint's results
// are read against it.
void WebApp::resized() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(target(options_), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    // A canvas that is not laid out measures zero; the earlier size is then kept.
    if (width <= 0 || height <= 0) return;
    emscripten_set_canvas_element_size(target(options_), width, height);
    renderer_->setDrawableSize(width, height);
    Director::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

// A repeated state is ignored, so the handlers run once for each change.
void WebApp::hidden(bool hidden) {
    if (hidden == inBackground_) return;
    inBackground_ = hidden;
    if (hidden) {
        // The release may never arrive while the page is hidden, so the touch is cancelled at its
        // last known point, before the background handler runs.
        if (touchDown_) released(lastPoint_, true);
        if (onBackground_) onBackground_();
    } else {
        // Forgets the time spent away, so the next frame runs from a single step.
        lastFrame_ = -1;
        pacer_.reset();
        if (onForeground_) onForeground_();
    }
}

void WebApp::back() {
    if (context_) Director::getInstance()->getKeypadDispatcher()->backClicked();
}

Vec2 WebApp::toPoint(double clientX, double clientY) const {
    double rect[6] = {0, 0, 1, 1, 1, 1};
    cookweb_canvas_rect(target(options_), rect);
    // rect holds the canvas's left, top, CSS width and height, then its buffer's width and height.
    // With left 100, CSS width 400 and buffer width 800, a clientX of 150 gives (150 - 100) * 800
    // / 400 = 100. The fallback to 1 avoids dividing by zero.
    const double x = (clientX - rect[0]) * rect[4] / (rect[2] > 0 ? rect[2] : 1);
    const double y = (clientY - rect[1]) * rect[5] / (rect[3] > 0 ? rect[3] : 1);
    return Director::getInstance()->convertFromWindow(Vec2(static_cast<float>(x), static_cast<float>(y)));
}

void WebApp::pressed(Vec2 point) {
    touchDown_ = true;
    lastPoint_ = point;
    Director::getInstance()->getTouchDispatcher()->touchBegan(point);
}

void WebApp::moved(Vec2 point) {
    lastPoint_ = point;
    Director::getInstance()->getTouchDispatcher()->touchMoved(point);
}

// Ends a touch from either source. Resetting fingerId_ to -1 lets the mouse be heard again.
void WebApp::released(Vec2 point, bool cancelled) {
    touchDown_ = false;
    fingerId_ = -1;
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    if (cancelled)
        touches->touchCancelled(point);
    else
        touches->touchEnded(point);
}

// The callbacks are C function pointers, so the lambdas capture nothing and reach the app through
// the user data. Returning EM_TRUE suppresses the browser's default action; EM_FALSE leaves the
// event to the page.
void WebApp::registerInput() {
    const char* canvas = target(options_);
    auto mouse = [](int type, const EmscriptenMouseEvent* event, void* self) -> EM_BOOL {
        auto* app = static_cast<WebApp*>(self);
        // Presses and releases count for the left button only. A move has no button of its own, so
        // it is let through and judged by the buttons held.
        if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
        // A finger, once down, is the touch: mice pretended from touches are not a second one.
        if (app->fingerId_ >= 0) return EM_FALSE;
        const Vec2 point = app->toPoint(event->clientX, event->clientY);
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !app->touchDown_) {
            app->pressed(point);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && app->touchDown_) {
            // Bit 0 of buttons is the left button. If it is up during a drag, the mouseup was
            // missed, and the touch ends here instead of sticking to the pointer.
            if ((event->buttons & 1) == 0)
                app->released(point, false);  // let go outside the page
            else
                app->moved(point);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && app->touchDown_) {
            app->released(point, false);
        } else {
            return EM_FALSE;
        }
        return EM_TRUE;
    };
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, mouse);
    // Moves and the release are followed outside the canvas, as a finger dragged off the screen.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, mouse);

    auto touch = [](int type, const EmscriptenTouchEvent* event, void* self) -> EM_BOOL {
        auto* app = static_cast<WebApp*>(self);
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& finger = event->touches[i];
            // The list also holds fingers that did not cause this event.
            if (!finger.isChanged) continue;
            const Vec2 point = app->toPoint(finger.clientX, finger.clientY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                // The first finger down is the touch; the others are not seen.
                if (app->touchDown_) continue;
                app->pressed(point);
                // Set for fingers only: a press by the mouse leaves it at -1, which keeps the
                // mouse handler listening.
                app->fingerId_ = finger.identifier;
            } else if (finger.identifier == app->fingerId_ && app->touchDown_) {
                if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
                    app->moved(point);
                else
                    app->released(point, type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
            }
        }
        // Taken: the page neither scrolls, zooms nor pretends mouse events from it.
        return EM_TRUE;
    };
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, touch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, touch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, touch);

    auto key = [](int, const EmscriptenKeyboardEvent* event, void* self) -> EM_BOOL {
        auto* app = static_cast<WebApp*>(self);
        const std::string name = event->key;
        if (name != "Escape" && name != "Backspace" && name != "BrowserBack") return EM_FALSE;
        // A held key goes back once, though its repeats are still taken from the page.
        if (!event->repeat) app->back();
        return EM_TRUE;  // Backspace must not leave the page
    };
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, key);

    auto visibility = [](int, const EmscriptenVisibilityChangeEvent* event, void* self) -> EM_BOOL {
        static_cast<WebApp*>(self)->hidden(event->hidden != 0);
        return EM_FALSE;
    };
    emscripten_set_visibilitychange_callback(this, EM_TRUE, visibility);

    auto resize = [](int, const EmscriptenUiEvent*, void* self) -> EM_BOOL {
        static_cast<WebApp*>(self)->resized();
        return EM_FALSE;
    };
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, resize);

    auto lost = [](int, const void*, void*) -> EM_BOOL {
        Log::warning("the page lost its WebGL context; the game waits for it to come back");
        // Taking the event is what permits the browser to restore the context later; by default it
        // would stay lost.
        return EM_TRUE;
    };
    auto restored = [](int, const void*, void* self) -> EM_BOOL {
        auto* app = static_cast<WebApp*>(self);
        // The context is a new one: everything made on the old one is gone.
        emscripten_webgl_make_context_current(app->context_);
        // Comes after the context is made current, since rebuilding GL objects needs one, and
        // before resized, which gives the renderer its size again.
        app->renderer_->contextRecreated();
        app->resized();
        Log::info("the page has its WebGL context again");
        return EM_TRUE;
    };
    emscripten_set_webglcontextlost_callback(canvas, this, EM_TRUE, lost);
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_TRUE, restored);
}

}  // namespace engine::web

// The page's back navigation (web/loader.js turns a history step back into the back key).
extern "C" EMSCRIPTEN_KEEPALIVE void cook_web_back() {
    // Before open succeeds or after close there is no current app, and the call does nothing.
    if (engine::web::WebApp* app = engine::web::WebApp::current()) app->back();
}
