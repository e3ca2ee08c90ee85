#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {
class Node;
class UILayer;
}  // namespace engine

// The press behaviour shared by the buttons of a screen's layout. A press that begins on a button
// scales it to its pressed scale in 0.1 s, a cancelled one scales it back; a press that ends makes
// the screen busy, scales the button back to its rest scale in 0.1 s and then runs the button's
// action. While the screen is busy every touch event of its buttons is ignored; when the busy flag
// clears depends on the screen (its Style). All the buttons of one screen share one busy flag, so a
// second button pressed during the first one's scale-back does nothing.
//
// The helper belongs to the screen it serves (a member of the screen's node, `owner`), which also
// runs its timers: a screen taken away takes its pending timers with it.
class CookLayoutButtons {
public:
    // How a press looks and when the screen takes the next one.
    struct Style {
        float restScale = 1.0f;
        float pressedScale = 0.8f;
        // The rest scale is the widget's own x scale when the press began, and the pressed scale
        // `pressedScale` times that.
        bool relative = false;
        // The busy flag clears as soon as the action has run, and/or this long after it (< 0: not).
        bool clearWhenDone = false;
        float clearAfter = 0.5f;
        // "btnClick" when the touch ends (before the scale-back), or just before the action runs.
        bool clickOnRelease = false;
        bool clickBeforeAction = false;

        // Dialogs: 1.0 / 0.8, busy until 0.5 s after the action (lose, rating, buy-prop).
        static Style dialog();
        // The same with "btnClick" before every action (continue offer, free coins).
        static Style clickingDialog();
        // The widget's own scale as the rest scale (win screen).
        static Style ownScale();
        // Busy cleared as the action runs (main menu buttons).
        static Style menu();
        // Busy cleared 0.2 s after the action (main menu check boxes).
        static Style menuSwitch();
        // "btnClick" on release, busy cleared as the action runs and again 0.2 s after (pause screen).
        static Style pause();
        // The widget's own scale, busy cleared as the action runs (gift box).
        static Style giftBox();
        // The sign-in button of level selection: rests at 0.4, pressed 0.3.
        static Style signIn();
    };
    using Action = std::function<void(engine::Widget* sender)>;

    CookLayoutButtons(engine::Node* owner, Style style) : owner_(owner), style_(style) {}
    CookLayoutButtons(const CookLayoutButtons&) = delete;
    CookLayoutButtons& operator=(const CookLayoutButtons&) = delete;

    // Gives `widget` its tag, makes it take touches and gives it the press behaviour; `action` runs
    // when a press ends. Returns the widget (null stays null).
    engine::Widget* add(engine::Widget* widget, int tag, Action action);
    engine::Widget* add(engine::Widget* widget, int tag, Action action, const Style& style);
    // The same for the widget of that name in `ui`; a missing one is reported, naming `layout`.
    engine::Widget* add(engine::UILayer* ui, const std::string& layout, const std::string& name, int tag,
                        Action action);
    engine::Widget* add(engine::UILayer* ui, const std::string& layout, const std::string& name, int tag,
                        Action action, const Style& style);

    bool isBusy() const { return busy_; }
    // The screen may hold its buttons itself (while it closes, say); clearing drops a pending clear.
    void setBusy(bool busy);

    // What a button's listener does with one touch event (the listener `add` installs calls it).
    void onTouch(engine::Widget* sender, engine::Widget::TouchEventType type);

private:
    struct Entry {
        engine::Widget* widget = nullptr;  // a child of the owner's tree
        Action action;
        Style style;
        float rest = 1.0f;      // the rest scale of the press in progress
        bool pressing = false;  // a press began while the screen took presses
    };
    Entry* find(engine::Widget* widget);
    void release(Entry& entry);
    void run(engine::Widget* widget);
    void clearLater(float delay);

    engine::Node* owner_;
    Style style_;
    std::vector<Entry> entries_;
    bool busy_ = false;
};
