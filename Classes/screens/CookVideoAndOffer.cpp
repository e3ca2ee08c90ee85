/*
 * Puts the free-coins dialog on the running scene and passes its two main buttons on to OpJni.
 * show() allows one dialog per tag, and RefreshOffer() sets which buttons are enabled. Closing
 * takes two steps: closeLayer() starts the pop-out, and its end calls removecallBack(), which
 * removes the dialog and hides the icon. The level selection's back key calls removecallBack()
 * directly, without the animation.
 */
#include "Classes/screens/CookVideoAndOffer.h"

#include "Classes/app/OpJni.h"
#include "Classes/screens/CookLayouts.h"
#include "engine/base/Retained.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace Layout = CookLayouts::FreeCoins;

CookVideoAndOffer* CookVideoAndOffer::create() {
    auto* layer = new CookVideoAndOffer;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

CookVideoAndOffer* CookVideoAndOffer::show(int tag) {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running || running->getChildByTag(tag)) return nullptr;
    CookVideoAndOffer* dialog = create();
    if (!dialog) return nullptr;
    running->addChild(dialog, kZOrder, tag);
    return dialog;
}

bool CookVideoAndOffer::init() {
    if (!initDialog(Layout::kFile, true)) return false;
    addButton(Layout::kClose.name, Layout::kClose.tag, [this](engine::Widget*) { closeLayer(); });
    addButton(Layout::kFree.name, Layout::kFree.tag, [](engine::Widget*) { OpJni::callVideoPlay(); });
    addButton(Layout::kOffer.name, Layout::kOffer.tag, [](engine::Widget*) { OpJni::callOfferWall(); });
    RefreshOffer();
    return true;
}

void CookVideoAndOffer::RefreshOffer() {
    if (engine::Widget* free = getButton(Layout::kFree.tag)) free->setEnabled(OpJni::callIsVideoReady());
    if (engine::Widget* offer = getButton(Layout::kOffer.tag)) offer->setEnabled(OpJni::hasOffer());
}

void CookVideoAndOffer::closeLayer() {
    // Further presses during the pop-out are ignored; the flag stays set because the dialog is
    // removed at the end.
    if (m_closing) return;
    m_closing = true;
    popOut([this] { removecallBack(); });
}

void CookVideoAndOffer::removecallBack() {
    // removeFromParent() may drop the last reference, so this one keeps the dialog alive until the
    // function returns.
    engine::Retained keep(this);
    removeFromParent();
    OpJni::hiddenIcon();
}
