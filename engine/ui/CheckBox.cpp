/*
 * Layers a mark over a box image and shows or hides the mark with the selection.
 */
#include "engine/ui/CheckBox.h"

#include "engine/nodes/Sprite.h"

namespace engine {

CheckBox* CheckBox::create() {
    return autoreleased(new CheckBox);
}

CheckBox* CheckBox::create(const std::string& box, const std::string& check) {
    CheckBox* checkBox = create();
    checkBox->loadTextures(box, check);
    return checkBox;
}

// The mark sits one z step higher, so it is drawn over the box.
CheckBox::CheckBox() : box_(addDisplay()), check_(addDisplay(kDisplayZ + 1)) {
    setTouchEnabled(true);
    check_->setVisible(false);
}

void CheckBox::loadTextures(const std::string& box, const std::string& check) {
    showImage(box_, box, true);
    // Passing false here leaves the size to the box image.
    showImage(check_, check, false);
}

void CheckBox::setSelected(bool selected) {
    selected_ = selected;
    check_->setVisible(selected);
}

}  // namespace engine
