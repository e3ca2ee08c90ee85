#pragma once

#include <functional>
#include <string>

#include "Classes/screens/CookLayoutButtons.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class LayerColor;
class UILayer;
class Widget;
}  // namespace engine

// What the dialogs around a level share: the screen darkened by a black layer of opacity 200, the
// dialog's layout in a UI group of touch priority −1280, its buttons with the shared press behaviour
// (CookLayoutButtons) and its layout animations.
//
// A dialog is modal: it takes every touch while it is up, its widgets first, so nothing below it
// (the board, the HUD, an older dialog) is touched. A dialog opened over another one takes touches
// ahead of it.
//
// A layout that cannot be loaded is reported with its file; the dialog then shows only the dark
// layer and a tap anywhere takes the way out the dialog names (leaveWithoutLayout), so that a broken
// file never leaves the player stuck.
class CookDialogLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -1280;
    static constexpr unsigned char kShade = 200;

    engine::UILayer* getUI() const { return m_ui; }
    engine::LayerColor* getShade() const { return m_shade; }
    // The root widget of the layout, or null when it could not be loaded.
    engine::Widget* getLayoutRoot() const { return m_root; }
    const std::string& getLayoutFile() const { return m_layout; }
    // A widget of the layout by name, or null (reported once as missing).
    engine::Widget* widget(const std::string& name) const;
    // A button by its tag, and its centre on the screen (to touch it), or null / (0, 0).
    engine::Widget* getButton(int tag) const;
    engine::Vec2 buttonCenter(int tag) const;
    bool isButtonEnabled(int tag) const;
    bool isBusy() const { return m_buttons.isBusy(); }
    // Something a press asked of the dialog is still to come: the press being handled, or the way
    // out after "Remove".
    bool hasActionPending() const { return isBusy() || m_exitPending; }

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    explicit CookDialogLayer(CookLayoutButtons::Style style) : m_buttons(this, style) {}

    // The shade and the layout. `addOnEnter`: the layout animation "Add" plays once the dialog has
    // entered, and onAdded runs at its end. False only when nothing could be built at all.
    bool initDialog(const std::string& layout, bool addOnEnter);
    // A dialog without a layout file: the shade, and `root` built by code as its content.
    bool initDialog(engine::Widget* root);
    // A dialog whose layout comes later (showLayout): the shade and an empty UI group.
    bool initDialogWithoutLayout();
    // Loads the layout into the UI group now; false (reported with its file) when it cannot be
    // loaded.
    bool showLayout(const std::string& layout);
    // Plays a layout animation; `onEnd` runs at its end, or at once when it cannot play.
    void playAnimation(const std::string& name, std::function<void()> onEnd);
    // The dialog pops out ("Remove"), then `exit` runs.
    void popOut(std::function<void()> exit);
    // Gives the named widget its tag and the press behaviour (see CookLayoutButtons::add).
    engine::Widget* addButton(const std::string& name, int tag, CookLayoutButtons::Action action);
    engine::Widget* addButton(const std::string& name, int tag, CookLayoutButtons::Action action,
                              const CookLayoutButtons::Style& style);
    // Removes the dialog's children and the dialog.
    void close();

    virtual void onAdded() {}
    // The way out when the layout is missing.
    virtual void leaveWithoutLayout() { close(); }

    CookLayoutButtons m_buttons;

private:
    void attachRoot(engine::Widget* root);

    engine::LayerColor* m_shade = nullptr;
    engine::UILayer* m_ui = nullptr;
    engine::Widget* m_root = nullptr;
    std::string m_layout;
    bool m_addOnEnter = false;
    bool m_uiTouch = false;  // the touch in progress went to a widget
    bool m_exitPending = false;
    // Dialogs on the stage: a new one takes touches ahead of those under it.
    static int s_onStage;
};
