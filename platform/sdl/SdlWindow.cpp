/*
 * Owns one SDL window and drives a caller's function with a fixed 1/60 s step, whatever real time
 * has passed. run follows a successful open; a null renderer is tolerated there, and the loop then
 * sleeps instead of being paced by presenting.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

namespace engine::sdl {

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // A failed open has already shut SDL down and left both pointers null, so this runs only after
    // one that succeeded.
    if (window_ || renderer_) SDL_Quit();
}

bool SdlWindow::open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = SDL_GetError();
        SDL_Quit();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    return true;
}

void SdlWindow::run(const std::function<bool(double dt)>& frame) {
    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) running = false;
        if (!frame(1.0 / 60.0)) running = false;
        if (renderer_) {
            SDL_SetRenderDrawColor(renderer_, 250, 214, 165, 255);
            SDL_RenderClear(renderer_);
            SDL_RenderPresent(renderer_);
        } else {
            // Limits the loop to about 62 steps a second (1000 / 16) when no vsync holds it back.
            SDL_Delay(16);
        }
    }
}

}  // namespace engine::sdl
