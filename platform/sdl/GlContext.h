#pragma once

#include <string>

struct SDL_Window;

namespace engine::sdl {

// An SDL window with a current OpenGL ES 2.0 context (8-bit colour and stencil). With no display,
// or when asked, it uses SDL's offscreen video driver (EGL on Mesa), so tests and screenshots need
// no X server. One at a time per process.
class GlContext {
public:
    enum class Mode {
        Window,             // a real, resizable window; fails without a display
        WindowOrOffscreen,  // a real window when a display exists, else off-screen
        Offscreen,          // never shown
    };

    GlContext() = default;
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // False with the reason in `error` when no context can be made.
    bool open(const std::string& title, int width, int height, Mode mode, std::string& error);
    void close();

    SDL_Window* window() const { return window_; }
    bool isOffscreen() const { return offscreen_; }
    // The drawable size in pixels (larger than the window's size on high-DPI screens).
    void drawableSize(int& width, int& height) const;
    void swap();

private:
    bool tryOpen(const std::string& title, int width, int height, bool shown, std::string& error);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool offscreen_ = false;
};

}  // namespace engine::sdl
