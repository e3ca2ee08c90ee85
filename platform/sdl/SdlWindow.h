#pragma once

#include <functional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdl {

// A portrait desktop window that runs a fixed-step loop until it is closed.
class SdlWindow {
public:
    ~SdlWindow();
    // False (with a message in `error`) when no display can be opened.
    bool open(const std::string& title, int width, int height, std::string& error);
    // Calls `frame` once per display frame until the window closes or `frame` returns false.
    void run(const std::function<bool(double dt)>& frame);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine::sdl
