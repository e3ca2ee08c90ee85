#pragma once

namespace engine {

// Receives the device keys (on the desktop: Escape or Backspace is the back key).
class KeypadHandler {
public:
    virtual ~KeypadHandler();
    virtual void keyBackClicked();
    virtual void keyMenuClicked();
};

}  // namespace engine
