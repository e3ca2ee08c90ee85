/*
 * Narrows what counts as a press by comparing where a touch began with where it ended. Only these
 * two points matter, so a finger that wanders off and comes back still presses.
 */
#include "Classes/screens/CookMenuEx.h"

#include <cmath>

#include "engine/base/Assert.h"
#include "engine/input/Touch.h"
#include "engine/nodes/MenuItem.h"

CookMenuEx* CookMenuEx::create() {
    return engine::autoreleased(new CookMenuEx);
}

bool CookMenuEx::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!engine::Menu::onTouchBegan(touch, event)) return false;
    m_began = touch->getLocation();
    return true;
}

void CookMenuEx::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (state_ != State::TrackingTouch) {
        ENGINE_ASSERT(false,
                      "CookMenuEx: a touch ended that the menu was not tracking; its state is invalid");
        return;
    }
    const engine::Vec2 at = touch->getLocation();
    // The axes are tested separately: 19 across and 19 up is still a press, 20 on either one is a
    // drag.
    if (std::fabs(at.x - m_began.x) < kDragLimit && std::fabs(at.y - m_began.y) < kDragLimit) {
        engine::Menu::onTouchEnded(touch, event);
        return;
    }
    // A drag: the item is let go without being pressed.
    state_ = State::Waiting;
    engine::MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    if (!item) return;
    // unselected() comes first because release() may drop the item's last reference.
    item->unselected();
    item->release();
}
