/*
 * Runs the choice offered to the player of a lost level, from the buttons to the continue or the
 * next screen. A button press goes through choose, which records it in m_exit, plays the closing
 * animation and lets fuhuoCallFunc act on it afterwards. A video that has paid enters through
 * callvedioCallFunc instead. Both kinds of continue end in fuhuo2, where m_granted has already
 * ruled out a second grant and m_continued rules out a second run.
 */
#include "Classes/play/CookResurrection.h"

#include <string>

#include "Classes/app/CookUserData.h"
#include "Classes/app/OpJni.h"
#include "Classes/data/CookLevelData.h"
#include "Classes/play/CookGameLayer.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/screens/CookLayouts.h"
#include "Classes/screens/CookLoseLayer.h"
#include "Classes/screens/CookVideoAndOffer.h"
#include "engine/base/Log.h"
#include "engine/base/Retained.h"
#include "engine/scene/Director.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Widget.h"

namespace Layout = CookLayouts::Reborn;

CookResurrection* CookResurrection::create() {
    auto* layer = new CookResurrection;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

CookResurrection* CookResurrection::show(CookGameScene* scene) {
    // A null scene, an offer already up under this tag and a failed create all give null, so
    // callers must be ready for it.
    if (!scene || scene->getChildByTag(CookGameScene::kTagContinue)) return nullptr;
    CookResurrection* offer = create();
    if (!offer) return nullptr;
    offer->setCookGameScene(scene);
    scene->addChild(offer, CookGameScene::kZContinue, CookGameScene::kTagContinue);
    return offer;
}

bool CookResurrection::init() {
    if (!initDialog(Layout::kFile, true)) return false;
    // Only the width of the panel is fitted: a visible width of 640 gives a factor of 640 / 720,
    // about 0.89, and the height stays as drawn.
    if (engine::Widget* panel = widget(Layout::kPanel.name))
        panel->setScaleX(engine::Director::getInstance()->getVisibleSize().width / 720);
    addButton(Layout::kClose.name, Layout::kClose.tag, [this](engine::Widget*) { choose(kExitLose); });
    addButton(Layout::kCoins.name, Layout::kCoins.tag, [this](engine::Widget*) { choose(kExitFreeCoins); });
    addButton(Layout::kBuy.name, Layout::kBuy.tag, [this](engine::Widget*) { choose(kExitPay); });
    // The video does not go through choose: m_exit stays 0 and the dialog stays open, so the
    // player can still pay or close until the video has paid.
    addButton(Layout::kFree.name, Layout::kFree.tag, [this](engine::Widget*) {
        if (!m_granted && !m_exit) OpJni::callVideoPlay();
    });
    addButton(Layout::kOffer.name, Layout::kOffer.tag, [](engine::Widget*) { OpJni::callOfferWall(); });
    if (engine::Widget* coins = getButton(Layout::kCoins.tag)) coins->setEnabled(false);
    if (engine::Widget* plus = widget(Layout::kPlus.name)) plus->setVisible(false);
    const bool moves = CookLevelData::getInstance()->levelTpye == kMoveLimit;
    if (engine::Widget* word = widget(Layout::kMoves.name)) word->setVisible(moves);
    if (engine::Widget* word = widget(Layout::kTime.name)) word->setVisible(!moves);
    refreshGold();
    return true;
}

int CookResurrection::price() {
    switch (CookUserData::sharedUserData()->GetContinuesUsed()) {
        case 2:
            return 15;
        case 3:
            return 20;
        default:
            return 10;
    }
}

void CookResurrection::refreshGold() {
    const int coins = CookUserData::sharedUserData()->GetCoins();
    if (auto* label = dynamic_cast<engine::AtlasLabel*>(widget(Layout::kCoinLabel.name)))
        label->setStringValue(std::to_string(coins));
    // Readiness is asked at this moment only; the button does not change again before the next
    // refreshGold.
    const bool video = OpJni::callIsVideoReady();
    if (engine::Widget* free = getButton(Layout::kFree.tag)) {
        free->setVisible(video);
        free->setEnabled(video);
    }
    if (engine::Widget* offer = getButton(Layout::kOffer.tag)) {
        offer->setVisible(false);
        offer->setEnabled(false);
    }
    const int p = price();
    if (auto* label = dynamic_cast<engine::AtlasLabel*>(widget(Layout::kPrice.name)))
        label->setStringValue(std::to_string(p));
    // Equal is enough: at a price of 10, 10 coins enable the button and 9 do not.
    if (engine::Widget* buy = getButton(Layout::kBuy.tag)) buy->setEnabled(p <= coins);
}

void CookResurrection::choose(int exit) {
    // The first way out stands; a video that has paid already decided.
    if (m_exit || m_granted) return;
    // Zero means that nothing is chosen yet. The choice is stored before popOut because
    // fuhuoCallFunc reads it and may run before popOut returns.
    m_exit = exit;
    popOut([this] { fuhuoCallFunc(); });
}

void CookResurrection::fuhuoCallFunc() {
    switch (m_exit) {
        case kExitLose:
            toLoseLayer();
            break;
        case kExitFreeCoins:
            toGoldLayer();
            break;
        case kExitPay:
            fuhuo();
            break;
        default:
            break;
    }
}

void CookResurrection::toLoseLayer() {
    // A video that paid while the offer closed has granted the continue already.
    if (m_granted) return;
    // close takes the dialog from its parent, which may hold the last reference; this one keeps it
    // alive until the method returns.
    engine::Retained keep(this);
    close();
    if (CookGameScene* scene = CookGameScene::running()) CookLoseLayer::show(scene);
}

void CookResurrection::toGoldLayer() {
    CookVideoAndOffer::show(CookVideoAndOffer::kTagInGame);
}

void CookResurrection::fuhuo() {
    // A video may have paid during the closing animation. No coins are taken then, and the timer
    // started in callvedioCallFunc brings the continue.
    if (m_granted) return;
    if (!CookUserData::sharedUserData()->SpendCoins(price())) {
        // The way out was the buy button: without the coins the offer stays, as if it had not been
        // pressed (the button is disabled in that case, so only the coins spent meanwhile lead here).
        m_exit = 0;
        // The closing animation has already run by now, so the opening one brings the dialog back.
        playAnimation(CookLayouts::kAdd, nullptr);
        refreshGold();
        return;
    }
    // Set before the continue itself, so that a video paying from here on is only logged.
    m_granted = true;
    CookUserData::sharedUserData()->CountContinue();
    refreshGold();
    fuhuo2();
}

void CookResurrection::callvedioCallFunc() {
    if (m_granted) {
        engine::Log::info(
            "continue offer: a video paid after the continue was granted; nothing more to give");
        return;
    }
    // Set at once rather than after the delay: toLoseLayer and fuhuo return early in the meantime,
    // so the dialog that carries the timer stays on the stage.
    m_granted = true;
    m_buttons.setBusy(true);
    scheduleOnce([this](float) { fuhuo2(); }, kVideoDelay, "continue.video");
}

void CookResurrection::fuhuo2() {
    // The method is public and has two callers here, so a repeated call must not resume the level
    // again.
    if (m_continued) return;
    m_continued = true;
    CookUserData::sharedUserData()->CountContinue();
    engine::Retained keep(this);
    close();
    if (CookGameScene* scene = CookGameScene::running())
        if (CookGameLayer* layer = scene->getGameLayer()) layer->GameResurrection();
}
