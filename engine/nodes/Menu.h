#pragma once

#include <initializer_list>

#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;

// A layer of menu items that takes touches (priority −128 unless set, swallowing the ones it
// claims). A touch that begins on an enabled, visible item selects it; moving over another item
// selects that one instead; ending activates the item under the finger; a cancellation only
// unselects. Items are its children; hit tests use their rectangles. Placed at the middle of the
// visible area unless moved.
class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -128;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);

    bool isEnabled() const { return enabled_; }
    // A disabled menu claims no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    MenuItem* getSelectedItem() const { return selectedItem_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

protected:
    enum class State { Waiting, TrackingTouch };

    Menu();
    ~Menu() override;
    // The enabled, visible item under the touch, or null.
    MenuItem* itemForTouch(const Touch* touch) const;

    State state_ = State::Waiting;
    MenuItem* selectedItem_ = nullptr;

private:
    bool enabled_ = true;
};

}  // namespace engine
