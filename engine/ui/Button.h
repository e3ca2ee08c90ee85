#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

// A widget with a normal, a pressed and a disabled image (the last two optional: the normal one
// stands in). The size follows the normal image unless fixed. Takes touches by default.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    // The image shown now: the disabled one while disabled, the pressed one while pressed.
    const std::string& getShownImage() const { return shown_; }

protected:
    Button();
    void onStateChanged() override;

private:
    Sprite* display_;
    std::string normal_, pressed_, disabled_, shown_;
};

}  // namespace engine
