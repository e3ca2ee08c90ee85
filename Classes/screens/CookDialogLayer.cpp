/*
 * Builds a modal dialog from a dark shade, a UI group and a layout root, and routes touches and
 * layout animations for the classes derived from it. The shade and the group come first, then
 * attachRoot places the layout in the group, at once or later through showLayout. Touches reach
 * the layer itself, which offers them to the group and remembers in m_uiTouch whether it accepted.
 * Leaving goes through popOut, whose callback usually ends in close.
 */
#include "Classes/screens/CookDialogLayer.h"

#include "Classes/screens/CookLayouts.h"
#include "engine/base/Log.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"

int CookDialogLayer::s_onStage = 0;

// A layout that fails to load still gives true, with m_root left null. Derived classes therefore
// go on with their setup and have to check what widget and getButton return.
bool CookDialogLayer::initDialog(const std::string& layout, bool addOnEnter) {
    m_layout = layout;
    m_addOnEnter = addOnEnter;
    engine::Widget* root = engine::LayoutReader::getInstance()->load(layout);
    if (!root) engine::Log::error("%s: the dialog has no layout; a tap anywhere closes it", layout.c_str());
    return initDialog(root);
}

bool CookDialogLayer::initDialog(engine::Widget* root) {
    // The UI group has to exist first: without it attachRoot would remember the root but not add
    // it to anything.
    initDialogWithoutLayout();
    attachRoot(root);
    return true;
}

bool CookDialogLayer::initDialogWithoutLayout() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    setContentSize(win);
    m_shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, kShade), win.width, win.height);
    // The negative order keeps the shade behind the UI group.
    addChild(m_shade, -1);

    // The UI group does not take touches itself: the dialog hands them to it first, then keeps the
    // rest (see onTouchBegan).
    m_ui = engine::UILayer::create();
    m_ui->setTouchPriority(kTouchPriority);
    m_ui->setTouchEnabled(false);
    addChild(m_ui);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool CookDialogLayer::showLayout(const std::string& layout) {
    m_layout = layout;
    engine::Widget* root = engine::LayoutReader::getInstance()->load(layout);
    if (!root) engine::Log::error("%s: the dialog has no layout; a tap anywhere closes it", layout.c_str());
    attachRoot(root);
    return root != nullptr;
}

void CookDialogLayer::attachRoot(engine::Widget* root) {
    m_root = root;
    if (!m_root || !m_ui) return;
    // Layouts are drawn on the 720 × 1280 design screen; the visible area may be narrower or
    // shorter, centred on it.
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    // On a visible area of 640 × 1136 the root moves by (−40, −72), so the design centre (360,
    // 640) lands on (320, 568), the centre of that area.
    m_root->setPosition(m_root->getPosition() - engine::Vec2((720 - win.width) / 2, (1280 - win.height) / 2));
    m_ui->addWidget(m_root);
}

engine::Widget* CookDialogLayer::widget(const std::string& name) const {
    if (!m_root) return nullptr;
    engine::Widget* found = m_root->findByName(name);
    if (!found) engine::Log::warning("%s: no widget \"%s\"", m_layout.c_str(), name.c_str());
    return found;
}

engine::Widget* CookDialogLayer::getButton(int tag) const {
    // Unlike widget, this stays silent when nothing is found, and it finds a button only after
    // addButton has given it its tag, unless the layout already carries that tag.
    return m_root ? m_root->findByTag(tag) : nullptr;
}

engine::Vec2 CookDialogLayer::buttonCenter(int tag) const {
    engine::Widget* button = getButton(tag);
    if (!button) return engine::Vec2();
    const engine::Size size = button->getContentSize();
    return button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

bool CookDialogLayer::isButtonEnabled(int tag) const {
    engine::Widget* button = getButton(tag);
    return button && button->isVisible() && button->isEnabled();
}

engine::Widget* CookDialogLayer::addButton(const std::string& name, int tag,
                                           CookLayoutButtons::Action action) {
    // The name is looked up in the UI group, so buttons can be added only once the layout is
    // attached.
    return m_buttons.add(m_ui, m_layout, name, tag, std::move(action));
}

engine::Widget* CookDialogLayer::addButton(const std::string& name, int tag, CookLayoutButtons::Action action,
                                           const CookLayoutButtons::Style& style) {
    return m_buttons.add(m_ui, m_layout, name, tag, std::move(action), style);
}

void CookDialogLayer::playAnimation(const std::string& name, std::function<void()> onEnd) {
    if (m_root && engine::LayoutAnimationManager::getInstance()->play(m_root, name, onEnd)) return;
    // Here the callback runs before playAnimation returns, so callers must finish their own
    // preparations before calling.
    if (onEnd) onEnd();
}

void CookDialogLayer::popOut(std::function<void()> exit) {
    // Set before the animation starts: if that cannot play, the callback clears the flag at once,
    // and setting it afterwards would leave it on for good.
    m_exitPending = true;
    playAnimation(CookLayouts::kRemove, [this, exit] {
        // Cleared before the exit runs, because the exit may remove the dialog.
        m_exitPending = false;
        if (exit) exit();
    });
}

void CookDialogLayer::close() {
    removeAllChildren();
    // This may drop the last reference to the dialog, so a method that goes on after close holds a
    // Retained on it first.
    removeFromParent();
}

void CookDialogLayer::onEnter() {
    // Dialogs opened later are asked first: each one a step ahead of those already up.
    setTouchPriority(kTouchPriority - 1 - s_onStage);
    // Counted after the priority is taken: the first dialog gets −1281, a second one on top of it
    // −1282.
    ++s_onStage;
    engine::Layer::onEnter();
}

void CookDialogLayer::onExit() {
    engine::Layer::onExit();
    // Balances onEnter. A derived class that overrides either method has to call this base
    // version, or later dialogs get a wrong priority.
    --s_onStage;
}

void CookDialogLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    if (m_addOnEnter) playAnimation("Add", [this] { onAdded(); });
}

bool CookDialogLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    m_uiTouch = m_ui && m_ui->onTouchBegan(touch, event);
    // Modal: the touch is taken wherever it lands.
    return true;
}

void CookDialogLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (m_uiTouch) m_ui->onTouchMoved(touch, event);
}

void CookDialogLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (m_uiTouch) {
        // Cleared before the touch is passed on, so that nothing of the dialog is used after the
        // widget's handler has run.
        m_uiTouch = false;
        m_ui->onTouchEnded(touch, event);
        return;
    }
    if (!m_root) leaveWithoutLayout();
}

void CookDialogLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    // A cancelled touch outside the widgets does nothing, even with no layout; only a touch that
    // ends there takes the way out.
    if (!m_uiTouch) return;
    m_uiTouch = false;
    m_ui->onTouchCancelled(touch, event);
}
