#pragma once

#include "engine/base/Vec2.h"
#include "engine/nodes/Menu.h"

// A menu for items inside a scrolling list: a touch that ends activates its item only if the finger
// moved less than kDragLimit points across and less than kDragLimit up or down since it began, so
// that dragging the list over a button does not press it.
class CookMenuEx : public engine::Menu {
public:
    static constexpr float kDragLimit = 20;

    static CookMenuEx* create();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    CookMenuEx() = default;

private:
    engine::Vec2 m_began;
};
