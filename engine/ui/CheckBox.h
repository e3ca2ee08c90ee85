#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

// A box with a mark shown while selected. A touch that ends over it toggles the selection before
// the touch listener hears the end. The size follows the box image unless fixed. Takes touches by
// default.
class CheckBox : public Widget {
public:
    static CheckBox* create();
    static CheckBox* create(const std::string& box, const std::string& check);

    void loadTextures(const std::string& box, const std::string& check);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

protected:
    CheckBox();
    void onReleased() override { setSelected(!selected_); }

private:
    Sprite* box_;
    Sprite* check_;
    bool selected_ = false;
};

}  // namespace engine
