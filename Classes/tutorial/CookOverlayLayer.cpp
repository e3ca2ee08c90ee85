/*
 * Shows one explanatory step of a lesson and waits for taps. InitTutorialData builds the text
 * panel, asks the tutorial driver where the named areas are, puts arrows under them and passes the
 * rectangles on as holes for the veil. The veil is painted into a render texture once, immediately
 * if a renderer exists and otherwise on the first visit. Taps walk through the texts; the tap on
 * the last one removes the layer and hands control back to the driver's doTutorial.
 */
#include "Classes/tutorial/CookOverlayLayer.h"

#include <cmath>

#include "Classes/data/CookStringUtil.h"
#include "Classes/data/UINameUtil.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/NineSliceSprite.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/time/Actions.h"

namespace {

constexpr double kBobTime = 0.5;

}  // namespace

CookOverlayLayer* CookOverlayLayer::create() {
    CookOverlayLayer* layer = new CookOverlayLayer;
    // The result can be ignored because init has no failing path.
    layer->init();
    return engine::autoreleased(layer);
}

bool CookOverlayLayer::init() {
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void CookOverlayLayer::InitTutorialData(const TutorialTapLayer& step) {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    CookTutorialManager* driver = CookTutorialManager::getInstance();

    m_texts.clear();
    for (const std::string& key : step.textKeys)
        m_texts.push_back(UINameUtil::sharedUINameUtil()->getUIName(key));
    // m_textsLeft counts the text on display as well, so three texts start at 3 and the last is
    // showing when it reaches 1.
    m_textCount = m_textsLeft = static_cast<int>(m_texts.size());
    m_lastText = m_textCount <= 1;

    // Step data is laid out for a 720 by 1280 screen and stretched per axis: a width of 360
    // becomes 540 on a screen 1080 wide.
    const engine::Size panelSize(step.panelSize.width * win.width / 720,
                                 step.panelSize.height * win.height / 1280);
    m_panel = engine::NineSliceSprite::create(kPanelImage);
    m_panel->setContentSize(panelSize);
    m_panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_panel->setPosition(step.panelPos.x * win.width / 720, step.panelPos.y * win.height / 1280);
    addChild(m_panel, kZPanel);

    // The text box is 10 smaller than the panel each way; the clamp keeps a tiny panel from giving
    // a negative size. A step without texts gets an empty label and closes on the first tap.
    m_textLabel = engine::LabelTTF::create(
        m_texts.empty() ? std::string() : m_texts.front(), CookTutorialManager::kFont,
        static_cast<float>(step.fontSize),
        engine::Size(std::max(0.0f, panelSize.width - 10), std::max(0.0f, panelSize.height - 10)),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    m_textLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_textLabel->setPosition(panelSize.width / 2, panelSize.height / 2);
    m_textLabel->setColor(step.textColor);
    m_panel->addChild(m_textLabel);

    m_veil = engine::RenderTexture::create(static_cast<int>(std::floor(win.width)),
                                           static_cast<int>(std::floor(win.height)));
    m_veil->setPosition(win.width / 2, win.height / 2);
    addChild(m_veil, kZVeil);

    // Each name either points at a new area or repeats the last one (which cuts nothing new).
    std::vector<engine::Rect> holes;
    // Kept outside the loop so that an unknown name, or Grid without coordinates, reuses the area
    // before it. If none came before, the empty rectangle is skipped by drawVeil.
    engine::Rect area;
    for (const std::string& name : CookStringUtil::shareStringUtil()->split(step.areaTypes, ",")) {
        if (name == "Move" || name == "Time" || name == "Target") {
            area = name == "Move"   ? driver->getMoveAreaRect()
                   : name == "Time" ? driver->getTimeAreaRect()
                                    : driver->getTargetAreaRect();
            showArrow(area);
        } else if (name == "Bomb" || name == "Clock") {
            area = name == "Bomb" ? driver->getTutorialBombPos() : driver->getTutorialClockPos();
            // The board may hold no such piece; the driver then returns an empty rectangle and no
            // arrow is placed.
            if (area.size.width != 0) showArrow(area);
        } else if (name == "Grid" && step.hasGridCoord) {
            area = driver->getTutorialGridPos(step.gridRow, step.gridCol);
            // A position without a piece shows nothing to point at.
            if (area.size.width != 0) showArrow(area);
        }
        holes.push_back(area);
    }
    setHightLightRect(holes);
}

void CookOverlayLayer::setHightLightRect(const std::vector<engine::Rect>& rectangles) {
    m_holes = rectangles;
    // Cleared first, so that if drawVeil has to give up for lack of a renderer, visit tries again.
    m_veilDrawn = false;
    drawVeil();
}

void CookOverlayLayer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) {
    // Runs before the children are drawn, so the veil is already filled in the frame that first
    // shows it.
    if (!m_veilDrawn) drawVeil();
    engine::Layer::visit(renderer, parentTransform);
}

void CookOverlayLayer::drawVeil() {
    // Without a renderer (a headless run, or one that draws only later) the veil is drawn when the
    // overlay is first drawn.
    if (!m_veil || !engine::Director::getInstance()->getRenderer()) return;
    m_veilDrawn = true;
    m_veil->beginWithClear(0, 0, 0, kVeilAlpha);
    for (const engine::Rect& hole : m_holes) {
        if (hole.size.width <= 0 || hole.size.height <= 0) continue;
        engine::Sprite* mask = engine::Sprite::create(kMaskImage);
        const engine::Size image = mask->getContentSize();
        if (image.width <= 0 || image.height <= 0) continue;
        mask->setAnchorPoint(engine::Vec2(0, 0));
        mask->setPosition(hole.origin);
        // The mask picture is stretched to the hole: an image 60 wide over an area 120 wide is
        // scaled by 2. Erase blending then takes the veil away where the mask is opaque, and
        // partly where it is translucent.
        mask->setScale(hole.size.width / image.width, hole.size.height / image.height);
        mask->setBlendMode(engine::BlendMode::Erase);
        m_veil->visitNode(mask);
    }
    m_veil->end();
}

void CookOverlayLayer::showArrow(const engine::Rect& area) {
    engine::Sprite* arrow = engine::Sprite::create(kArrowImage);
    arrow->setRotation(-90);
    arrow->setAnchorPoint(engine::Vec2(0.5f, 1));
    // The arrow hangs centred below the area's lower edge. The two moves that follow cancel out,
    // so the endless bobbing does not drift.
    arrow->setPosition(area.origin.x + area.size.width / 2, area.origin.y - kArrowGap);
    addChild(arrow, kZPanel, kTagArrow);
    arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(kBobTime, engine::Vec2(0, kArrowBob)),
                                  engine::MoveBy::create(kBobTime, engine::Vec2(0, -kArrowBob))})));
}

void CookOverlayLayer::updateText() {
    --m_textsLeft;
    if (m_textsLeft <= 1) m_lastText = true;
    // With three texts the first tap leaves 2 and shows index 1; the second leaves 1, shows index
    // 2 and marks it as last. The third tap no longer comes here but closes the overlay.
    const int shown = m_textCount - m_textsLeft;
    if (m_textLabel && shown >= 0 && shown < m_textCount) m_textLabel->setString(m_texts[shown]);
}

bool CookOverlayLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    if (!m_lastText) {
        updateText();
        return true;
    }
    CookTutorialManager* driver = CookTutorialManager::getInstance();
    // The flag must be cleared before doTutorial runs, because the driver does not set up a board
    // step while it believes an overlay is showing. Removing this layer first also frees the tag
    // under which the next overlay is looked up.
    driver->setOverlayShowing(false);
    // Taken off the scene from its own touch handler: kept alive until the frame ends.
    retain();
    autorelease();
    removeFromParent();
    driver->doTutorial();
    return true;
}
