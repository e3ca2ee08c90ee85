#include "engine/nodes/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    auto* item = autoreleased(new MenuItem);
    item->setCallback(std::move(callback));
    return item;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item (and the menu); keep it alive until it returns.
    retain();
    Callback callback = callback_;
    callback(this);
    release();
}

}  // namespace engine
