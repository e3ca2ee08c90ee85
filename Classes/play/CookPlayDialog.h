#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/LayerColor.h"

namespace engine {
class LabelTTF;
}

// A plain dialog over a level: the screen darkened, a panel with a title, a line of text and a
// column of buttons. It stands in for the screens a level opens (result, pause, continue offer,
// buy-prop dialog, rating prompt) until they get their own layouts, so that a level always ends
// somewhere the player can leave. It takes every touch while it is up (priority −1280).
//
// Buttons behave like every dialog button: a touch that begins on one scales it to 0.8 in 0.1 s; a
// touch that ends on it sets the dialog busy, scales it back to 1.0 in 0.1 s and then runs its
// action; 0.5 s later the dialog is no longer busy. Touches on buttons are ignored while busy.
class CookPlayDialog : public engine::LayerColor {
public:
    using Action = std::function<void()>;
    static constexpr int kTouchPriority = -1280;
    static constexpr unsigned char kShade = 200;

    static CookPlayDialog* create(const std::string& title, const std::string& text = "");

    // Buttons stack downwards in the order they are added.
    void addButton(int tag, const std::string& label, Action action, bool enabled = true);
    engine::Node* getButton(int tag) const;
    bool isButtonEnabled(int tag) const;
    void setButtonEnabled(int tag, bool enabled);
    // Where a button's centre is on the screen (to touch it).
    engine::Vec2 buttonCenter(int tag) const;
    std::vector<int> buttonTags() const;
    const std::string& getTitle() const { return m_title; }
    const std::string& getText() const { return m_textValue; }
    void setText(const std::string& text);
    bool isBusy() const { return m_busy; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    CookPlayDialog() = default;
    bool init(const std::string& title, const std::string& text);

private:
    struct Button {
        int tag = 0;
        engine::LayerColor* node = nullptr;
        Action action;
        bool enabled = true;
    };
    Button* buttonAt(engine::Vec2 world);
    Button* find(int tag);
    const Button* find(int tag) const;
    void layout();
    void unpress(Button* button);

    std::string m_title;
    std::string m_textValue;
    engine::LayerColor* m_panel = nullptr;
    engine::LabelTTF* m_text = nullptr;
    std::vector<Button> m_buttons;
    int m_pressed = -1;  // tag of the button the touch began on
    bool m_busy = false;
};
