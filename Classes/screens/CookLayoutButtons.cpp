/*
 * Gives widgets a shrinking press, a scale-back on release and an action that runs after it, one
 * button at a time. add keeps an entry with action and style for each widget, and onTouch drives
 * the scaling from it. A release sets busy_, which makes the helper ignore touches on all its
 * buttons. Depending on the style, busy_ ends when run has finished the action, when a timer on
 * the owner fires, or through setBusy.
 */
#include "Classes/screens/CookLayoutButtons.h"

#include "Classes/app/CookSoundController.h"
#include "engine/base/Log.h"
#include "engine/base/Retained.h"
#include "engine/time/Actions.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/UILayer.h"

namespace {

// One key for all the timers that end the busy state, so setBusy and clearLater can cancel
// whichever is waiting.
constexpr const char* kUnbusyKey = "buttons.unbusy";
// The press and scale-back of a button; a new one replaces the one running.
constexpr int kPressActionTag = 0x5072;  // "Pr"
// Used for the press and for the way back, so an action starts about 0.1 seconds after the finger
// lifts.
constexpr double kScaleTime = 0.1;

void click() {
    CookSoundController::shareSoundController()->effectSound("btnClick");
}

}  // namespace

CookLayoutButtons::Style CookLayoutButtons::Style::dialog() {
    return Style();
}

CookLayoutButtons::Style CookLayoutButtons::Style::clickingDialog() {
    Style s;
    s.clickBeforeAction = true;
    return s;
}

CookLayoutButtons::Style CookLayoutButtons::Style::ownScale() {
    Style s;
    s.relative = true;
    return s;
}

// The negative clearAfter means no timer: onTouch starts one only from 0 upwards, so buttons wake
// as soon as the action returns.
CookLayoutButtons::Style CookLayoutButtons::Style::menu() {
    Style s;
    s.clearWhenDone = true;
    s.clearAfter = -1;
    return s;
}

// The timer runs 0.1 + 0.2 = 0.3 seconds from the release, which leaves about 0.2 seconds after
// the action starts.
CookLayoutButtons::Style CookLayoutButtons::Style::menuSwitch() {
    Style s;
    s.clearAfter = 0.2f;
    return s;
}

// Both endings are on: normally the action's return frees the buttons first, at about 0.1 seconds,
// and the timer follows at 0.3.
CookLayoutButtons::Style CookLayoutButtons::Style::pause() {
    Style s;
    s.clickOnRelease = true;
    s.clearWhenDone = true;
    s.clearAfter = 0.2f;
    return s;
}

CookLayoutButtons::Style CookLayoutButtons::Style::giftBox() {
    Style s;
    s.relative = true;
    s.clearWhenDone = true;
    s.clearAfter = -1;
    return s;
}

// For a widget that rests at a scale of 0.4: the press takes it to 0.3 and the release back to
// 0.4, not to full size.
CookLayoutButtons::Style CookLayoutButtons::Style::signIn() {
    Style s;
    s.restScale = 0.4f;
    s.pressedScale = 0.3f;
    return s;
}

engine::Widget* CookLayoutButtons::add(engine::Widget* widget, int tag, Action action) {
    return add(widget, tag, std::move(action), style_);
}

engine::Widget* CookLayoutButtons::add(engine::Widget* widget, int tag, Action action, const Style& style) {
    if (!widget) return nullptr;
    widget->setTag(tag);
    widget->setTouchEnabled(true);
    widget->addTouchEventListener(
        [this](engine::Widget* sender, engine::Widget::TouchEventType type) { onTouch(sender, type); });
    // A widget keeps a single entry: adding it again replaces the action and the style but leaves
    // a press in progress and its rest scale alone.
    if (Entry* known = find(widget)) {
        known->action = std::move(action);
        known->style = style;
        return widget;
    }
    Entry entry;
    entry.widget = widget;
    entry.action = std::move(action);
    entry.style = style;
    entries_.push_back(std::move(entry));
    return widget;
}

engine::Widget* CookLayoutButtons::add(engine::UILayer* ui, const std::string& layout,
                                       const std::string& name, int tag, Action action) {
    return add(ui, layout, name, tag, std::move(action), style_);
}

engine::Widget* CookLayoutButtons::add(engine::UILayer* ui, const std::string& layout,
                                       const std::string& name, int tag, Action action, const Style& style) {
    engine::Widget* widget = ui ? ui->getWidgetByName(name) : nullptr;
    if (!widget) {
        engine::Log::warning("%s: no widget \"%s\"; that button is missing", layout.c_str(), name.c_str());
        return nullptr;
    }
    return add(widget, tag, std::move(action), style);
}

void CookLayoutButtons::setBusy(bool busy) {
    busy_ = busy;
    // Ending the busy state by hand also drops the waiting timer, which could otherwise cut short
    // a later busy period.
    if (!busy) owner_->unschedule(kUnbusyKey);
}

CookLayoutButtons::Entry* CookLayoutButtons::find(engine::Widget* widget) {
    for (Entry& entry : entries_)
        if (entry.widget == widget) return &entry;
    return nullptr;
}

void CookLayoutButtons::onTouch(engine::Widget* sender, engine::Widget::TouchEventType type) {
    using Type = engine::Widget::TouchEventType;
    Entry* entry = find(sender);
    if (!entry) return;
    if (busy_) {
        // A check box turns itself over when a touch ends on it; an ignored touch changes nothing.
        if (type == Type::Ended)
            if (auto* box = dynamic_cast<engine::CheckBox*>(sender)) box->setSelected(!box->isSelected());
        return;
    }
    const Style& style = entry->style;
    // A touch whose beginning was ignored ends from where the widget stands.
    if (type != Type::Began && type != Type::Moved && !entry->pressing)
        entry->rest = style.relative ? sender->getScaleX() : style.restScale;
    switch (type) {
        case Type::Began: {
            entry->pressing = true;
            entry->rest = style.relative ? sender->getScaleX() : style.restScale;
            // With a relative style, a widget at 0.5 and a pressedScale of 0.9 shrink to 0.45;
            // otherwise pressedScale is the target itself.
            const float pressed = style.relative ? entry->rest * style.pressedScale : style.pressedScale;
            sender->stopActionByTag(kPressActionTag);
            engine::Action* press = engine::ScaleTo::create(kScaleTime, pressed);
            press->setTag(kPressActionTag);
            sender->runAction(press);
            break;
        }
        // The finger left the button: it scales back, but no action runs and the other buttons
        // stay usable.
        case Type::Cancelled:
            entry->pressing = false;
            release(*entry);
            break;
        case Type::Moved:
            break;
        case Type::Ended: {
            entry->pressing = false;
            // Set at the release, not when the action starts, so that no second button can be
            // pressed during the scale-back.
            busy_ = true;
            // Timed from here rather than from the action's frame, so that it is whole frames after
            // the action, whichever pass of the frame the action runs in.
            if (style.clearAfter >= 0) clearLater(static_cast<float>(kScaleTime) + style.clearAfter);
            if (style.clickOnRelease) click();
            sender->stopActionByTag(kPressActionTag);
            // The action hangs on this sequence. Stopping it by its tag would drop the action too,
            // and a new press on the same button does just that, so busy_ has to hold until run is
            // reached.
            engine::Action* back =
                engine::Sequence::create({engine::ScaleTo::create(kScaleTime, entry->rest),
                                          engine::CallFunc::create([this, sender] { run(sender); })});
            back->setTag(kPressActionTag);
            sender->runAction(back);
            break;
        }
    }
}

void CookLayoutButtons::release(Entry& entry) {
    entry.widget->stopActionByTag(kPressActionTag);
    engine::Action* back = engine::ScaleTo::create(kScaleTime, entry.rest);
    back->setTag(kPressActionTag);
    entry.widget->runAction(back);
}

void CookLayoutButtons::run(engine::Widget* widget) {
    Entry* entry = find(widget);
    if (!entry) return;
    // Copies, because the action may add buttons or replace this entry, and the pointer from find
    // need not survive that.
    const Style style = entry->style;
    const Action action = entry->action;
    // The action may take the screen away (and this helper with it) only once it has returned.
    engine::Retained keep(owner_);
    if (style.clickBeforeAction) click();
    if (action) action(widget);
    // Last, so that touches stay ignored while the action runs. A style with neither this nor a
    // timer stays busy until setBusy(false).
    if (style.clearWhenDone) busy_ = false;
}

void CookLayoutButtons::clearLater(float delay) {
    // Any earlier timer goes first, so the delay counts from the latest release.
    owner_->unschedule(kUnbusyKey);
    owner_->scheduleOnce([this](float) { busy_ = false; }, delay, kUnbusyKey);
}
