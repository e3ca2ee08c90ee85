/*
 * Draws a modal panel from coloured layers and labels and turns touches into button actions.
 * Adding a button or changing the text runs layout again, so the panel fits its contents at any
 * moment. A press is remembered by tag in m_pressed from the start of a touch to its end; if it
 * ends on the same button, the action runs after a short animation. m_busy blocks further presses
 * until a timer clears it.
 */
#include "Classes/play/CookPlayDialog.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/time/Actions.h"

namespace {

constexpr float kPanelWidth = 560;
constexpr float kButtonWidth = 380;
constexpr float kButtonHeight = 88;
constexpr float kButtonGap = 24;
constexpr float kTitleSize = 46;
constexpr float kTextSize = 30;
constexpr float kLabelSize = 34;
constexpr const char* kBusyKey = "dialog.busy";
// Shared by the shrinking and the growing animation, so that starting one can first stop the other
// and they never pull on the same button together.
constexpr int kPressActionTag = 0x5ca1e;

const engine::Color4B kPanelColour(252, 238, 214, 255);
const engine::Color4B kButtonColour(236, 120, 46, 255);
const engine::Color4B kButtonOffColour(170, 160, 150, 255);
const engine::Color3B kTitleColour(110, 60, 24);
const engine::Color3B kTextColour(92, 52, 24);
const engine::Color3B kLabelColour(255, 255, 255);

}  // namespace

CookPlayDialog* CookPlayDialog::create(const std::string& title, const std::string& text) {
    CookPlayDialog* dialog = new CookPlayDialog;
    if (!dialog->init(title, text)) {
        dialog->release();
        return nullptr;
    }
    return engine::autoreleased(dialog);
}

bool CookPlayDialog::init(const std::string& title, const std::string& text) {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    setColor(engine::Color3B(0, 0, 0));
    setOpacity(kShade);
    // Only the shade is see-through, not the panel on it.
    setCascadeOpacityEnabled(false);
    setContentSize(win);
    m_title = title;
    m_textValue = text;

    // The height of 200 is provisional; layout sets the real one at the end of init.
    m_panel = engine::LayerColor::create(kPanelColour, kPanelWidth, 200);
    addChild(m_panel, 1);
    engine::LabelTTF* heading = engine::LabelTTF::create(title, "", kTitleSize);
    heading->setColor(kTitleColour);
    heading->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    heading->setTag(1);
    m_panel->addChild(heading, 1);
    // The text wraps at 500 wide. The height of 0 lets the label grow with its lines, and layout
    // reads the result.
    m_text = engine::LabelTTF::create(text, "", kTextSize, engine::Size(kPanelWidth - 60, 0),
                                      engine::TextHAlignment::Center);
    m_text->setColor(kTextColour);
    m_text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_panel->addChild(m_text, 1);

    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    layout();
    return true;
}

void CookPlayDialog::setText(const std::string& text) {
    m_textValue = text;
    m_text->setString(text);
    layout();
}

// Adding may move the stored buttons in memory, so a pointer from find or buttonAt must not be
// kept across this call.
void CookPlayDialog::addButton(int tag, const std::string& label, Action action, bool enabled) {
    Button button;
    button.tag = tag;
    button.action = std::move(action);
    button.enabled = enabled;
    button.node =
        engine::LayerColor::create(enabled ? kButtonColour : kButtonOffColour, kButtonWidth, kButtonHeight);
    // Scaled about its centre when pressed.
    button.node->setIgnoreAnchorPointForPosition(false);
    button.node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button.node->setTag(tag);
    engine::LabelTTF* text = engine::LabelTTF::create(label, "", kLabelSize);
    text->setColor(kLabelColour);
    text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    text->setPosition(kButtonWidth / 2, kButtonHeight / 2);
    button.node->addChild(text);
    m_panel->addChild(button.node, 2);
    m_buttons.push_back(std::move(button));
    layout();
}

// Sizes the panel from its parts, then places them from the top down. With no text and two buttons
// the height is 40 + 90 + 0 + 2 * 112 + 20 = 374. The title is centred at 289, the buttons at 176
// and 64, which leaves 20 below the last one. A text 36 high would add 66.
void CookPlayDialog::layout() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const float titleHeight = 90;
    const float textHeight = m_textValue.empty() ? 0 : m_text->getContentSize().height + 30;
    const float buttonsHeight = m_buttons.size() * (kButtonHeight + kButtonGap);
    const float height = 40 + titleHeight + textHeight + buttonsHeight + 20;
    m_panel->setContentSize(engine::Size(kPanelWidth, height));
    // The panel is placed by its lower left corner: on a screen 720 wide, x is 80.
    m_panel->setPosition((win.width - kPanelWidth) / 2, (win.height - height) / 2);
    float y = height - 40 - titleHeight / 2;
    if (engine::Node* heading = m_panel->getChildByTag(1)) heading->setPosition(kPanelWidth / 2, y);
    y -= titleHeight / 2;
    m_text->setVisible(!m_textValue.empty());
    if (!m_textValue.empty()) {
        m_text->setPosition(kPanelWidth / 2, y - textHeight / 2);
        y -= textHeight;
    }
    for (Button& button : m_buttons) {
        button.node->setPosition(kPanelWidth / 2, y - kButtonGap - kButtonHeight / 2);
        y -= kButtonHeight + kButtonGap;
    }
}

// The first match wins, so tags must be unique within a dialog: a later button with the same tag
// could not be reached through here.
CookPlayDialog::Button* CookPlayDialog::find(int tag) {
    for (Button& button : m_buttons)
        if (button.tag == tag) return &button;
    return nullptr;
}

const CookPlayDialog::Button* CookPlayDialog::find(int tag) const {
    for (const Button& button : m_buttons)
        if (button.tag == tag) return &button;
    return nullptr;
}

engine::Node* CookPlayDialog::getButton(int tag) const {
    const Button* button = find(tag);
    return button ? button->node : nullptr;
}

bool CookPlayDialog::isButtonEnabled(int tag) const {
    const Button* button = find(tag);
    return button && button->enabled;
}

void CookPlayDialog::setButtonEnabled(int tag, bool enabled) {
    Button* button = find(tag);
    if (!button) return;
    button->enabled = enabled;
    const engine::Color4B colour = enabled ? kButtonColour : kButtonOffColour;
    // Only red, green and blue are passed on; both button colours are fully opaque, so no alpha
    // has to change.
    button->node->setColor(engine::Color3B(colour.r, colour.g, colour.b));
}

// Buttons scale about their centre, so the point stays the same during a press. An unknown tag
// gives the default vector.
engine::Vec2 CookPlayDialog::buttonCenter(int tag) const {
    const Button* button = find(tag);
    if (!button) return engine::Vec2();
    const engine::Size size = button->node->getContentSize();
    return button->node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

std::vector<int> CookPlayDialog::buttonTags() const {
    std::vector<int> tags;
    for (const Button& button : m_buttons) tags.push_back(button.tag);
    return tags;
}

// The touch is converted into the button's own space, so the hit area shrinks with the drawing: at
// a scale of 0.8 a button 380 wide reacts over 304. Disabled and hidden buttons are passed over.
CookPlayDialog::Button* CookPlayDialog::buttonAt(engine::Vec2 world) {
    for (Button& button : m_buttons) {
        if (!button.enabled || !button.node->isVisible()) continue;
        const engine::Vec2 local = button.node->convertToNodeSpace(world);
        const engine::Size size = button.node->getContentSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) return &button;
    }
    return nullptr;
}

bool CookPlayDialog::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Modal: every touch is taken, whether it lands on a button or not.
    m_pressed = -1;
    // While busy the touch is still taken, to keep it from the level below, but no button is
    // marked as pressed.
    if (m_busy) return true;
    if (Button* button = buttonAt(touch->getLocation())) {
        m_pressed = button->tag;
        button->node->stopActionByTag(kPressActionTag);
        engine::Action* press = engine::ScaleTo::create(0.1, 0.8f);
        press->setTag(kPressActionTag);
        button->node->runAction(press);
    }
    return true;
}

// Nothing to follow: only the end position counts, so a finger may slide off the button and back
// again.
void CookPlayDialog::onTouchMoved(engine::Touch*, engine::Event*) {}

// Returns a button to full size without running its action.
void CookPlayDialog::unpress(Button* button) {
    button->node->stopActionByTag(kPressActionTag);
    engine::Action* back = engine::ScaleTo::create(0.1, 1.0f);
    back->setTag(kPressActionTag);
    button->node->runAction(back);
}

void CookPlayDialog::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // The button is looked up afresh by tag. As -1 means no press, button tags must be 0 or higher
    // to work.
    Button* pressed = m_pressed >= 0 ? find(m_pressed) : nullptr;
    m_pressed = -1;
    if (!pressed) return;
    // A button disabled during the press is not found by buttonAt either, so the touch then ends
    // without an action.
    if (m_busy || buttonAt(touch->getLocation()) != pressed) {
        unpress(pressed);
        return;
    }
    // Set before the animation, so a second tap cannot start the action again. The 0.6 s of the
    // timer cover 0.1 s of scaling and 0.5 s after the action.
    m_busy = true;
    // The callback holds its own copy, so it does not depend on the stored button while the action
    // runs.
    Action action = pressed->action;
    pressed->node->stopActionByTag(kPressActionTag);
    engine::Action* run =
        engine::Sequence::create({engine::ScaleTo::create(0.1, 1.0f), engine::CallFunc::create([action] {
                                      if (action) action();
                                  })});
    run->setTag(kPressActionTag);
    pressed->node->runAction(run);
    // The action may take the dialog away; the timer goes with it.
    scheduleOnce([this](float) { m_busy = false; }, 0.6f, kBusyKey);
}

void CookPlayDialog::onTouchCancelled(engine::Touch*, engine::Event*) {
    Button* pressed = m_pressed >= 0 ? find(m_pressed) : nullptr;
    // A cancelled touch never runs the action; the button only grows back.
    m_pressed = -1;
    if (pressed) unpress(pressed);
}
