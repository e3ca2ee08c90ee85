#include "platform/sdl/GlContext.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine::sdl {

namespace {
constexpr int kOwnMappingBytes = 256 * 1024;
}  // namespace

GlContext::~GlContext() {
    close();
}

void GlContext::close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    context_ = nullptr;
    window_ = nullptr;
    videoStarted_ = false;
}

bool GlContext::tryOpen(const std::string& title, int width, int height, bool shown, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= shown && !offscreen_ ? (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE) : SDL_WINDOW_HIDDEN;
    window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!window_ || !context_ || SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) {
        error = SDL_GetError();
        close();
        return false;
    }
    return true;
}

bool GlContext::open(const std::string& title, int width, int height, Mode mode, std::string& error) {
    close();
#ifdef __GLIBC__
    // A software GL keeps textures and render targets in ordinary memory. Large blocks get mappings
    // of their own (glibc would otherwise raise this limit as they are freed and carve them from the
    // heap), so that a texture let go gives its memory back instead of leaving a hole.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
    // GLES through EGL on X11 too, the same path as the offscreen driver.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (mode == Mode::Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (tryOpen(title, width, height, mode != Mode::Offscreen, error)) return true;
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (mode == Mode::WindowOrOffscreen && !(chosen && *chosen)) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        std::string second;
        if (tryOpen(title, width, height, false, second)) return true;
        error += "; offscreen: " + second;
    }
    return false;
}

void GlContext::drawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlContext::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace engine::sdl
