/*
 * Runs the gift box: a closed chest, a random draw when it is touched, and a new draw when the
 * shown gift is touched. The result goes into the shared GameGift fields of CookConfigData, so it
 * outlives the layer, and neither closing nor playing clears it. A touch goes to the chest while
 * there is one and afterwards to the gift, which is found by its tag. Setup has to load the piece
 * kinds and the level before a draw, because the draw reads the level's spawn weights and builds a
 * real piece.
 */
#include "Classes/screens/CooklibaoLayer.h"

#include <algorithm>
#include <string>

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/app/OpJni.h"
#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/MyArmature.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/data/CookGameObjData.h"
#include "Classes/data/CookLevelData.h"
#include "Classes/screens/CookLayouts.h"
#include "Classes/screens/CookloadingLayer.h"
#include "engine/base/Log.h"
#include "engine/base/Retained.h"
#include "engine/input/Touch.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace Layout = CookLayouts::Play;

namespace {

constexpr const char* kSkillFile = "tx_Effects/tx_skillAnimation/tx_skillAnimation.ExportJson";
constexpr const char* kLightFile = "tx_Effects/tx_Light_skill/tx_Light_skill.ExportJson";
// The gift's letters, by GameGiftCondType.
constexpr const char* kKinds[6] = {"A", "B", "C", "D", "E", "F"};
constexpr int kZChest = 1;
constexpr int kZGift = 2;
constexpr int kZCount = 500;
constexpr int kZShine = 502;
constexpr int kZSparkle = 10000;
// A chest drawn without its animation can still be touched.
const engine::Size kChestSizeWithoutArt(240, 240);

double uniform() {
    return engine::Director::getInstance()->getRandom().uniform();
}

SkillType specialOf(int giftType) {
    switch (giftType) {
        case 1:
            return SkillH;
        case 2:
            return SkillV;
        case 3:
            return SkillX;
        default:
            return SkillCaiqiu;
    }
}

}  // namespace

// The rows are in rising order of their last draw, and the first row that reaches the draw wins,
// so a row's chance is its distance from the row before. Draws 15 to 26 give {1, 2}, twelve draws
// wide; 95 to 97 give {4, 1}; from 98 on no row matches and the result is {4, 2}. Inserting a row
// out of order would hide the rows it overtakes.
CooklibaoLayer::Gift CooklibaoLayer::giftOf(int draw) {
    struct Row {
        int last;  // the highest draw of the row
        Gift gift;
    };
    static const Row kTable[] = {{14, {1, 1}}, {26, {1, 2}}, {34, {1, 3}}, {49, {2, 1}}, {61, {2, 2}},
                                 {69, {2, 3}}, {81, {3, 1}}, {89, {3, 2}}, {94, {3, 3}}, {97, {4, 1}}};
    for (const Row& row : kTable)
        if (draw <= row.last) return row.gift;
    return {4, 2};
}

CooklibaoLayer* CooklibaoLayer::create() {
    auto* layer = new CooklibaoLayer;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

// Returns null when no scene is running, when a box is already up, or when the new box cannot be
// set up. The tag given to the added layer is what the next call checks.
CooklibaoLayer* CooklibaoLayer::show() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running || running->getChildByTag(kTag)) return nullptr;
    CooklibaoLayer* box = create();
    if (box) running->addChild(box, kZOrder, kTag);
    return box;
}

bool CooklibaoLayer::init() {
    m_level = CookUserData::sharedUserData()->currentLevel;
    CookConfigData::isShowGiftLayer = false;
    CookConfigData::isShowGameOrLevel = true;

    // The piece kinds (read by the main menu already, unless the box came up some other way).
    CookGameObjData::SharedGameObjData()->initData();
    for (const OBJ& kind : CookGameObjData::SharedGameObjData()->GetOBJData())
        if (kind.key != "Z") CookMapLayer::registerArmatureFile(kind.armatureFile, "DocCSV/CookGameObj.csv");
    // Registered before any of these armatures is created: the chest is made further down in this
    // method, the sparkle and the gift's shine at a draw.
    for (const char* file : {kSkillFile, kLightFile, kChestFile})
        CookMapLayer::registerArmatureFile(file, "the gift box");
    // The level's fruit kinds, for the draw.
    CookLevelData::getInstance()->InitLveleData(m_level);

    if (!initDialog(Layout::kFile, false)) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Widget* panel = widget(Layout::kPanel.name);
    // The panel's position is relative to its parent, so it is converted to world space before the
    // chest is placed by it. Without a panel the middle of the screen serves. The gift later uses
    // the same height.
    const float panelY = panel && panel->getParent()
                             ? panel->getParent()->convertToWorldSpace(panel->getPosition()).y
                             : visible.height / 2;
    m_chestY = panelY + 20;

    // The chest is an empty sprite that serves as the touch area, with the armature as its child.
    // The touch test uses the sprite's size, not the armature scaled to 0.8, so an armature 300
    // wide is drawn 240 wide but can be touched across 300.
    m_chest = engine::Sprite::create();
    MyArmature* chest = MyArmature::create(kChest);
    m_chest->setContentSize(chest ? chest->getContentSize() : kChestSizeWithoutArt);
    m_chest->setPosition(visible.width / 2, m_chestY);
    if (chest) {
        chest->setScale(0.8f);
        chest->setPosition(m_chest->getContentSize().width / 2, m_chest->getContentSize().height / 2 - 10);
        m_chest->addChild(chest);
        MyArmature::playMovement(chest, kChestStatic);
    }
    addChild(m_chest, kZChest);

    // Both buttons share this callback, and toPlayGame tells them apart by tag.
    auto play = [this](engine::Widget* button) { toPlayGame(button); };
    if (engine::Widget* start = addButton(Layout::kPlay.name, Layout::kPlay.tag, play)) {
        start->setVisible(true);
        start->setEnabled(true);
    }
    if (engine::Widget* open = addButton(Layout::kOpen.name, Layout::kOpen.tag, play)) {
        open->setVisible(false);
        open->setEnabled(false);
    }
    addButton(Layout::kClose.name, Layout::kClose.tag, [this](engine::Widget*) { closegiftbox(); });
    if (auto* level = dynamic_cast<engine::AtlasLabel*>(widget(Layout::kLevel.name)))
        level->setStringValue(std::to_string(m_level));
    return true;
}

CookGameObj* CooklibaoLayer::getGift() const {
    return dynamic_cast<CookGameObj*>(getChildByTag(kTagGift));
}

bool CooklibaoLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // The base layer's answer is returned on every path, so opening the chest or drawing again
    // does not change whether the touch is claimed.
    const bool taken = CookDialogLayer::onTouchBegan(touch, event);
    // The base call can itself close the box through leaveWithoutLayout; after that neither chest
    // nor gift may react.
    if (m_closed) return taken;
    // The layout's buttons have the touch first.
    if (getLayoutRoot() && engine::Widget::pick(getLayoutRoot(), touch->getLocation())) return taken;
    const engine::Vec2 at = convertTouchToNodeSpace(touch);
    // While the chest is there, a touch beside it ends here and the gift is not looked for.
    if (m_chest) {
        if (m_chest->getBoundingBox().containsPoint(at)) openChest();
        return taken;
    }
    if (CookGameObj* gift = getGift()) {
        // Only the height is tested, so a touch counts across the whole width. The band reaches 20
        // below the scaled piece and 60 above it: a piece 70 high at scale 2 is 140 high, and
        // centred at 600 it answers from 510 to 730.
        const float height = gift->getContentSize().height * gift->getScaleY();
        const float bottom = gift->getPositionY() - height / 2 - 20;
        if (at.y >= bottom && at.y <= bottom + height + 80) refreshBtn();
    }
    return taken;
}

void CooklibaoLayer::openChest() {
    // The pointer does not own the sprite, so it is cleared as soon as the parent lets go. Null
    // also tells onTouchBegan that touches now belong to the gift.
    if (m_chest) {
        m_chest->removeFromParent();
        m_chest = nullptr;
    }
    palyGiftAnimation();
}

void CooklibaoLayer::palyGiftAnimation() {
    CookSoundController::shareSoundController()->effectSound("ui_open_chest");
    if (MyArmature* sparkle = MyArmature::create(kChest)) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        sparkle->setPosition(visible.width / 2, visible.height / 2);
        addChild(sparkle, kZSparkle);
        // The sparkle removes itself at the first event other than Start. If its movement cannot
        // be played, it is removed at once instead of waiting for such an event.
        sparkle->setMovementListener(
            [](engine::Armature* armature, engine::Armature::MovementEvent type, const std::string&) {
                if (type != engine::Armature::MovementEvent::Start) armature->removeFromParent();
            });
        if (!MyArmature::playMovement(sparkle, kChestOpen)) sparkle->removeFromParent();
    }
    CreateGift();
}

// The result is empty when the level data did not load or belongs to another level, since that
// data is shared and may have been replaced. Kinds come out in rising order, and the break keeps a
// key listed twice from being added twice.
std::vector<int> CooklibaoLayer::levelKinds() const {
    std::vector<int> kinds;
    const CookLevelData* level = CookLevelData::getInstance();
    if (!level->getLoadResult().ok || level->getLoadedLevel() != m_level) return kinds;
    for (int k = 0; k < 6; ++k)
        for (const ObjProb& weight : level->objProbs)
            if (weight.key == kKinds[k] && weight.prob > 0) {
                kinds.push_back(k);
                break;
            }
    return kinds;
}

void CooklibaoLayer::CreateGift() {
    OpJni::showGiftAd();
    const std::vector<int> kinds = levelKinds();
    // This has to come before the loop below, which would never end without an allowed kind.
    // Returning here leaves the pending gift fields untouched.
    if (kinds.empty()) {
        // Nothing the gift could be given to: no new piece of the level is of a fruit kind.
        engine::Log::warning("%s: no fruit kind A to F has a spawn weight; the gift box gives nothing",
                             CookLevelData::levelPath(m_level).c_str());
        return;
    }
    // Drawing again until the kind is allowed gives the allowed kinds equal chances, whatever
    // their spawn weights. With kinds {0, 2}, draws of 1, 3, 4 and 5 are thrown away and A and C
    // each get half.
    int kind = 0;
    do {
        kind = static_cast<int>(uniform() * 6);
    } while (std::find(kinds.begin(), kinds.end(), kind) == kinds.end());
    const Gift gift = giftOf(static_cast<int>(uniform() * 99));
    // These fields are set before the gift is shown, so the gift is pending even if its piece
    // cannot be created. The fruit kind is stored for colour balls too, though showGift does not
    // use it for them.
    CookConfigData::GameGiftSkillType = gift.skillType;
    CookConfigData::GameGiftCount = gift.count;
    CookConfigData::GameGiftCondType = kind;
    CookConfigData::GameCanGift = true;
    // A new gift starts over: nothing of an earlier one waits for new pieces.
    CookConfigData::GameInitGiftFinish = false;
    CookConfigData::GameGiftLevel = m_level;
    showGift(kind, gift);
    // Touches on the new gift are ignored until the timer fires: one after 0.3 s does nothing, one
    // after 0.6 s draws again.
    m_canRedraw = false;
    scheduleOnce([this](float) { m_canRedraw = true; }, kRedrawDelay, "giftBox.redraw");
}

void CooklibaoLayer::showGift(int kind, const Gift& gift) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const std::string code = gift.skillType == 4 ? CookGameObj::kColourBallKind : kKinds[kind];
    CookGameObj* piece = CookGameObj::create(0, 0, code, false);
    if (!piece) return;
    piece->setPosition(visible.width / 3 + 55, m_chestY);
    piece->ChangeObjSkillType(specialOf(gift.skillType));
    piece->setScale(2.0f);
    // The font image starts at '0', so the leading ';' picks the cell eleven places on, the second
    // after '9'.
    engine::LabelAtlas* count =
        engine::LabelAtlas::create(";" + std::to_string(gift.count), kCountFont, 54, 80, '0');
    count->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The label is a child of the piece and shares its scale of 2. On a screen 720 wide the offset
    // of 90 becomes 180, and the label's own 0.5 brings it back to full size.
    count->setPosition(visible.width / 8, 0);
    count->setScale(0.5f);
    piece->addChild(count, kZCount);
    if (MyArmature* shine = MyArmature::create(kChest)) {
        shine->setPosition(piece->getContentSize().width / 2, -20);
        piece->addChild(shine, kZShine);
        MyArmature::playMovement(shine, kGiftShine);
    }
    addChild(piece, kZGift, kTagGift);
    if (auto* tip = dynamic_cast<engine::ImageView*>(widget(Layout::kTip.name)))
        tip->loadTexture(Layout::kTipAgain);
}

void CooklibaoLayer::refreshBtn() {
    if (!m_canRedraw) return;
    // The old gift goes first, so that one child at most carries the gift tag and getGift finds
    // the new one.
    removeChildByTag(kTagGift);
    palyGiftAnimation();
}

void CooklibaoLayer::toPlayGame(engine::Widget* button) {
    if (button->getTag() == Layout::kPlay.tag)
        doplaygame();
    else if (button->getTag() == Layout::kOpen.tag)
        openChest();
}

void CooklibaoLayer::closegiftbox() {
    if (m_closed) return;
    // Set before anything else, so a second tap or button press returns early. The layer is then
    // held, because removal may drop its last reference.
    m_closed = true;
    CookSoundController::shareSoundController()->effectSound("btnClick");
    engine::Retained keep(this);
    setTouchEnabled(false);
    removeFromParent();
}

// The early return keeps the scene from being replaced twice. After closegiftbox the layer may
// already be destroyed, so the steps that follow use only shared state and no members.
void CooklibaoLayer::doplaygame() {
    if (m_closed) return;
    closegiftbox();
    CookConfigData::isShowGameOrLevel = true;
    engine::Director::getInstance()->replaceScene(CookloadingLayer::scene());
}
