#pragma once

#include <vector>

#include "Classes/screens/CookDialogLayer.h"
#include "engine/nodes/Sprite.h"

class CookGameObj;

// The gift box shown before every level from level 6 on: a chest that opens when touched and draws
// a gift of special pieces for the coming level (a row, column or diagonal special of one of the
// level's fruit kinds, or colour balls, one to three of them), shown with its count. Touching the
// gift draws again. Play starts the level through the loading screen with the gift pending; the
// board places it when the level starts. Closing keeps a drawn gift pending for that level.
class CooklibaoLayer : public CookDialogLayer {
public:
    static constexpr int kTag = 5001;
    static constexpr int kZOrder = 500;
    static constexpr int kTagGift = 888;
    static constexpr const char* kChestFile = "UI/CookADplay/Cookgift/tx_libaohe1.ExportJson";
    static constexpr const char* kChest = "tx_libaohe1";
    static constexpr const char* kChestStatic = "tx_libaohe_Static";
    static constexpr const char* kChestOpen = "tx_libaohe_Lizi";
    static constexpr const char* kGiftShine = "tx_libaohe_Shuaxin";
    static constexpr const char* kCountFont = "UI/Cookfont/font_game.png";
    // After a gift shows, this long passes before a touch on it draws again.
    static constexpr float kRedrawDelay = 0.5f;

    // A row of the gift table: the special (1 row, 2 column, 3 diagonals, 4 colour ball) and how
    // many, for a draw d of 0 … 99.
    struct Gift {
        int skillType = 0;
        int count = 0;
    };
    static Gift giftOf(int draw);

    // For currentLevel.
    static CooklibaoLayer* create();
    // A new gift box on the running scene (none when one is up already).
    static CooklibaoLayer* show();

    // Closes the box; a drawn gift stays pending.
    void closegiftbox();
    // Play: the level, through the loading screen.
    void doplaygame();

    // Opens the chest: its sound and sparkle, then the draw.
    void palyGiftAnimation();
    // Draws the gift (and shows it).
    void CreateGift();
    // A touch on the gift: another draw, once the gift has been shown long enough.
    void refreshBtn();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // --- what the box shows (tests and tools) ---
    int getLevel() const { return m_level; }
    engine::Node* getChest() const { return m_chest; }
    CookGameObj* getGift() const;
    bool canRedraw() const { return m_canRedraw; }

protected:
    CooklibaoLayer() : CookDialogLayer(CookLayoutButtons::Style::giftBox()) {}
    bool init();
    // Without its layout a tap closes the box.
    void leaveWithoutLayout() override { closegiftbox(); }

private:
    void toPlayGame(engine::Widget* button);
    void openChest();
    // The fruit kinds (0 "A" … 5 "F") the level's new pieces are drawn from.
    std::vector<int> levelKinds() const;
    void showGift(int kind, const Gift& gift);

    int m_level = 0;
    float m_chestY = 0;
    engine::Sprite* m_chest = nullptr;
    bool m_canRedraw = true;
    bool m_closed = false;
};
