/*
 * Runs the dialog that sells one prop for coins. The button that opened it is handed over through
 * a class-wide pointer, which init() copies before filling in title, icon, text and price for that
 * prop's stock number. The coin balance, together with whether a video or an offer is available,
 * decides which buttons work. A purchase takes the coins first and then updates the prop's count;
 * buying and closing both resume the game scene and remove the dialog.
 */
#include "Classes/play/CookBuyToolLayer.h"

#include <string>

#include "Classes/app/CookKeys.h"
#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/app/OpJni.h"
#include "Classes/board/CookPropsSprite.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/screens/CookLayouts.h"
#include "Classes/screens/CookVideoAndOffer.h"
#include "engine/base/Retained.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"

namespace Layout = CookLayouts::Item;

CookPropsSprite* CookBuyToolLayer::m_propSprite = nullptr;

namespace {

CookSoundController* sound() {
    return CookSoundController::shareSoundController();
}

}  // namespace

CookBuyToolLayer* CookBuyToolLayer::scene(CookPropsSprite* prop) {
    // Has to be set before init(), which takes no argument and reads the prop from here.
    m_propSprite = prop;
    auto* layer = new CookBuyToolLayer;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

const char* CookBuyToolLayer::titleImageOf(int stockId) {
    static const char* const kTitles[4] = {"UI/Cookyitem/words_item_a.png", "UI/Cookyitem/words_item_b&c.png",
                                           "UI/Cookyitem/words_item_b&c.png",
                                           "UI/Cookyitem/words_item_d.png"};
    // Stock numbers run from 1 to 4, so 4 reads index 3; any other number falls back to the first
    // image.
    return stockId >= 1 && stockId <= 4 ? kTitles[stockId - 1] : kTitles[0];
}

const char* CookBuyToolLayer::iconOf(int stockId) {
    static const char* const kIcons[4] = {"UI/Cookyitem/Cook_item_a.png", "UI/Cookyitem/Cook_item_c.png",
                                          "UI/Cookyitem/Cook_item_b.png", "UI/Cookyitem/Cook_item_d.png"};
    return stockId >= 1 && stockId <= 4 ? kIcons[stockId - 1] : kIcons[0];
}

int CookBuyToolLayer::listedPrice(int stockId) {
    return stockId >= 1 && stockId <= 4 ? CookConfigData::gold[stockId - 1] : 0;
}

// The dialog displays the listed price, while butTools() charges this one. The two can differ only
// when the listed price is 0, where kPriceWhenFree applies.
int CookBuyToolLayer::chargedPrice(int stockId) {
    const int listed = listedPrice(stockId);
    return listed == 0 ? kPriceWhenFree : listed;
}

// The pointer is cleared only while it still names this dialog's prop; one already replaced by
// another dialog's prop is left alone.
CookBuyToolLayer::~CookBuyToolLayer() {
    // The class-wide pointer must not outlive the board the button is on.
    if (m_propSprite == m_prop) m_propSprite = nullptr;
}

bool CookBuyToolLayer::canEarnCoins() {
    return OpJni::callIsVideoReady() || OpJni::hasOffer();
}

bool CookBuyToolLayer::init() {
    // Copied so that this dialog keeps its own prop when the class-wide pointer changes. Without a
    // prop, the dialog shows stock number 1.
    m_prop = m_propSprite;
    m_stockId = m_prop ? m_prop->getStockId() : 1;
    if (!initDialog(Layout::kFile, false)) return false;
    addButton(Layout::kClose.name, Layout::kClose.tag, [this](engine::Widget*) { colseLayer(); });
    addButton(Layout::kBuy.name, Layout::kBuy.tag, [this](engine::Widget*) { butTools(); });
    addButton(Layout::kCoins.name, Layout::kCoins.tag, [this](engine::Widget*) { toGoldLayer(); });
    // Stays disabled until refreshGold(), at the end of this method, decides from the coin
    // balance.
    if (engine::Widget* buy = getButton(Layout::kBuy.tag)) buy->setEnabled(false);
    if (!canEarnCoins()) {
        if (engine::Widget* coins = getButton(Layout::kCoins.tag)) coins->setEnabled(false);
        if (engine::Widget* plus = widget(Layout::kPlus.name)) plus->setVisible(false);
    }
    // The prop of the button that opened the dialog.
    if (auto* title = dynamic_cast<engine::ImageView*>(widget(Layout::kTitle.name)))
        title->loadTexture(titleImageOf(m_stockId));
    // The cast gives null for a widget that is absent or of another type, and that part of the
    // dialog is then left as the layout has it.
    if (auto* icon = dynamic_cast<engine::ImageView*>(widget(Layout::kIcon.name)))
        icon->loadTexture(iconOf(m_stockId));
    if (auto* text = dynamic_cast<engine::TextLabel*>(widget(Layout::kText.name)))
        text->setText(CookConfigData::SharedConfigData()->getValueByKey(CookConfigData::propKey(m_stockId)));
    if (auto* price = dynamic_cast<engine::AtlasLabel*>(widget(Layout::kPrice.name)))
        price->setStringValue(std::to_string(listedPrice(m_stockId)));
    refreshGold();
    return true;
}

void CookBuyToolLayer::refreshGold() {
    const int coins = CookUserData::sharedUserData()->GetCoins();
    if (auto* label = dynamic_cast<engine::AtlasLabel*>(widget(Layout::kCoinLabel.name)))
        label->setStringValue(std::to_string(coins));
    // The button stays enabled when coins are short but can be earned, because butTools() then
    // opens the earning dialog. With 50 coins and a listed price of 100, it is disabled only when
    // there is neither a video nor an offer.
    if (engine::Widget* buy = getButton(Layout::kBuy.tag))
        buy->setEnabled(!(coins < listedPrice(m_stockId) && !canEarnCoins()));
}

void CookBuyToolLayer::butTools() {
    sound()->effectSound("btnClick");
    CookUserData* user = CookUserData::sharedUserData();
    const int price = chargedPrice(m_stockId);
    // When coins are short, nothing is charged and this dialog stays open beneath the path to
    // earning more.
    if (user->GetCoins() < price) {
        if (!canEarnCoins()) return;
        engine::KeyValueStore::getInstance().setBoolForKey(CookKeys::kBuyGoldLayerColor, false);
        CookVideoAndOffer::show(CookVideoAndOffer::kTagInGame);
        return;
    }
    sound()->effectSound("goldDeduction");
    // The prop's count is touched only after the coins have been taken; a refusal leaves the count
    // and the dialog unchanged.
    if (!user->SpendCoins(price)) return;
    if (m_prop) m_prop->updatePropCnt(1);
    // Keeps this object alive until the method returns, since leaving the parent can drop the last
    // other reference to it.
    engine::Retained keep(this);
    CookGameScene* scene = m_gameScene;
    if (scene) scene->resumeGame();
    removeFromParent();
}

void CookBuyToolLayer::colseLayer() {
    sound()->effectSound("btnClick");
    engine::Retained keep(this);
    CookGameScene* scene = m_gameScene;
    if (scene) scene->resumeGame();
    removeFromParent();
}

void CookBuyToolLayer::toGoldLayer() {
    // Asked again at the click, because availability can have changed since init() set up the
    // button.
    if (canEarnCoins()) CookVideoAndOffer::show(CookVideoAndOffer::kTagInGame);
}
