#pragma once

#include "Classes/screens/CookDialogLayer.h"

class CookGameScene;
class CookPropsSprite;

// The buy-prop dialog ("Item_UI.ExportJson"), opened over a paused level by a touch on a prop
// whose stock is empty: the prop's title, picture and text, its price, and one more of it for
// coins. Short of coins, the free-coins dialog opens when the phone side has a video or an offer.
// Buying or closing resumes the level.
class CookBuyToolLayer : public CookDialogLayer {
public:
    // What a price of 0 in the configuration is charged.
    static constexpr int kPriceWhenFree = 10;

    // The prop button the dialog serves (the one that opened it).
    static CookPropsSprite* m_propSprite;
    // Remembers `prop` and makes the dialog for it.
    static CookBuyToolLayer* scene(CookPropsSprite* prop);
    void setGameScene(CookGameScene* scene) { m_gameScene = scene; }

    // What the dialog shows, by stock id 1..4.
    static const char* titleImageOf(int stockId);
    static const char* iconOf(int stockId);
    // The price listed for the stock id, and what a purchase charges.
    static int listedPrice(int stockId);
    static int chargedPrice(int stockId);

    int getStockId() const { return m_stockId; }
    void butTools();
    void colseLayer();
    void toGoldLayer();
    // The coin label and the buy button, from the coins now.
    void refreshGold();

protected:
    CookBuyToolLayer() : CookDialogLayer(CookLayoutButtons::Style::dialog()) {}
    ~CookBuyToolLayer() override;
    bool init();
    void leaveWithoutLayout() override { colseLayer(); }

private:
    static bool canEarnCoins();

    CookGameScene* m_gameScene = nullptr;
    CookPropsSprite* m_prop = nullptr;  // lives as long as the board, which outlives the dialog
    int m_stockId = 1;
};
