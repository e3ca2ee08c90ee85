/*
 * Opens the SDL window at a fixed size and adds the focus state to each frame callback.
 */
#include "launcher/DesktopWindow.h"

#include <SDL.h>

bool DesktopWindow::open(const std::string& title, std::string& error) {
    return window_.open(title, kWidth, kHeight, error);
}

engine::Size DesktopWindow::pixelSize() const {
    return engine::Size(kWidth, kHeight);
}

void DesktopWindow::run(const std::function<bool(double dt, bool focused)>& frame) {
    bool hadFocus = false;
    window_.run([&](double dt) {
        bool focused = SDL_GetKeyboardFocus() != nullptr;
        // Stays true once set, so a later loss of focus is reported.
        hadFocus = hadFocus || focused;
        return frame(dt, focused || !hadFocus);
    });
}
