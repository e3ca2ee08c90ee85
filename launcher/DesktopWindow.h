#pragma once

#include <functional>
#include <string>

#include "engine/base/Size.h"
#include "platform/sdl/SdlWindow.h"

// The one place the program meets the window backend, kept narrow so that the backend can change
// behind it: open a window, tell its size, run frames and report focus.
class DesktopWindow {
public:
    static constexpr int kWidth = 450;
    static constexpr int kHeight = 800;

    bool open(const std::string& title, std::string& error);
    // The drawing area in pixels.
    engine::Size pixelSize() const;
    // Calls frame(dt, focused) once per display frame until the window closes or frame returns
    // false. A window that never had the focus counts as focused (no window manager, Xvfb).
    void run(const std::function<bool(double dt, bool focused)>& frame);

private:
    engine::sdl::SdlWindow window_;
};
