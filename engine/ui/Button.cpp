/*
 * Shows one of three images in a single display sprite, chosen from the enabled and highlighted
 * state.
 */
#include "engine/ui/Button.h"

namespace engine {

Button* Button::create() {
    return autoreleased(new Button);
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* button = create();
    button->loadTextures(normal, pressed, disabled);
    return button;
}

Button::Button() : display_(addDisplay()) {
    setTouchEnabled(true);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    normal_ = normal;
    pressed_ = pressed;
    disabled_ = disabled;
    // Forgetting the shown name makes onStateChanged show the image again even if the new name
    // equals the old one.
    shown_.clear();
    showImage(display_, normal_, true);  // sizes the button
    onStateChanged();
}

void Button::onStateChanged() {
    const std::string* image = &normal_;
    // A disabled button without a disabled image shows the normal one, even while highlighted.
    if (!isEnabled() && !disabled_.empty())
        image = &disabled_;
    else if (isEnabled() && isHighlighted() && !pressed_.empty())
        image = &pressed_;
    if (*image == shown_) return;
    shown_ = *image;
    showImage(display_, shown_, false);
}

}  // namespace engine
