/*
 * Shows a menu item through up to three child nodes. Changes of image, selection or enabled state
 * end in updateImages, which makes the fitting child visible and hides the others.
 */
#include "engine/nodes/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = autoreleased(new MenuItemSprite);
    item->setCallback(std::move(callback));
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    return item;
}

void MenuItemSprite::replace(Node*& slot, Node* image) {
    // Setting the same node again must not remove it and add it back.
    if (image == slot) return;
    if (slot) removeChild(slot);
    slot = image;
    if (image) {
        // Puts the image's lower-left corner, not its middle, at its position.
        image->setAnchorPoint(Vec2(0, 0));
        addChild(image);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replace(normal_, image);
    setContentSize(image ? image->getContentSize() : Size());
    updateImages();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replace(selected_, image);
    updateImages();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replace(disabled_, image);
    updateImages();
}

void MenuItemSprite::selected() {
    // The base class goes first, as updateImages reads the flag it sets.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::updateImages() {
    Node* shown = normal_;
    // Being disabled outranks being selected: a disabled item without a disabled image shows the
    // normal one, even while selected.
    if (!isEnabled() && disabled_)
        shown = disabled_;
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_;
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setVisible(image == shown);
}

}  // namespace engine
