/*
 * Builds a notice from a panel, a text and one Menu button, which leads through the loading screen
 * to level selection.
 */
#include "Classes/play/CookLevelErrorLayer.h"

#include "Classes/app/CookSoundController.h"
#include "Classes/play/CookGameScene.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"

CookLevelErrorLayer* CookLevelErrorLayer::create(CookGameScene* scene, const std::string& text) {
    auto* layer = new CookLevelErrorLayer(scene);
    if (!layer->init(text)) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

bool CookLevelErrorLayer::init(const std::string& text) {
    m_text = text;
    // Drawn on the design screen like a layout: a small board in the middle, the text, Menu.
    engine::Widget* root = engine::Widget::create();
    // With its anchor in the lower left corner, the root gives its children plain design
    // coordinates: the panel sits at the centre, 360 by 640, the text 40 above it and the button
    // 140 below.
    root->setContentSize(engine::Size(720, 1280));
    root->setAnchorPoint(engine::Vec2(0, 0));
    engine::ImageView* panel = engine::ImageView::create(kPanelImage);
    panel->setPosition(360, 640);
    root->addChild(panel);
    engine::TextLabel* label = engine::TextLabel::create(text, "", 32);
    label->setTextBox(engine::Size(480, 220), engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setTextColor(engine::Color3B(107, 58, 30));
    label->setPosition(360, 680);
    root->addChild(label);
    const std::string menu = kMenuImage;
    engine::Button* button = engine::Button::create(menu + ".png", menu + "_press.png", menu + "_off.png");
    button->setPosition(360, 500);
    root->addChild(button);
    // The button gets its action only once the dialog has accepted the root. On failure create
    // releases the layer and returns null.
    if (!initDialog(root)) return false;
    m_buttons.add(button, kTagMenu, [this](engine::Widget*) { toMenu(); });
    return true;
}

void CookLevelErrorLayer::toMenu() {
    CookSoundController::shareSoundController()->effectSound("btnClick");
    // Without a scene only the click is heard. The same path serves leaveWithoutLayout.
    if (m_gameScene) m_gameScene->leaveThroughLoading(false);
}
