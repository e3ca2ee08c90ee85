#pragma once

#include "Classes/screens/CookDialogLayer.h"

class CookGameScene;

// The continue offer ("Reborn_UI.ExportJson") of a lost level: 3 more moves or 5 more seconds for
// coins, or for watching a rewarded video; closing it leads to the lose screen. The price rises
// with the continues already used in the attempt: 10, 15, 20 coins.
//
// A continue is granted once: a video that pays while a paid continue is on its way (or the other
// way round) neither grants a second continue nor charges the coins. The first of the two to
// arrive decides; once a video has paid, the buttons do nothing more.
class CookResurrection : public CookDialogLayer {
public:
    // The ways out, as chosen by the buttons.
    static constexpr int kExitLose = 1;
    static constexpr int kExitFreeCoins = 2;
    static constexpr int kExitPay = 3;
    // A video's continue comes this long after it has paid.
    static constexpr float kVideoDelay = 1.0f;

    static CookResurrection* create();
    // A new offer over the level (CookGameScene::kTagContinue; none when one is up already).
    static CookResurrection* show(CookGameScene* scene);

    void setCookGameScene(CookGameScene* scene) { m_gameScene = scene; }
    CookGameScene* getCookGameScene() const { return m_gameScene; }

    // The coin label, the price and the buttons, from the coins and the continues used so far.
    void refreshGold();
    // The price of the next continue.
    static int price();
    // The video of the offer has paid: the level continues after kVideoDelay, for free.
    void callvedioCallFunc();
    // Paying: the coins are charged (when they cover the price) and the level continues.
    void fuhuo();
    // The continue itself: the offer goes and the level-play layer grants the moves or seconds.
    void fuhuo2();
    void toLoseLayer();
    void toGoldLayer();
    // The end of "Remove": the chosen way out.
    void fuhuoCallFunc();
    bool isGranted() const { return m_granted; }

protected:
    CookResurrection() : CookDialogLayer(CookLayoutButtons::Style::clickingDialog()) {}
    bool init();
    void leaveWithoutLayout() override { toLoseLayer(); }

private:
    void choose(int exit);

    CookGameScene* m_gameScene = nullptr;
    int m_exit = 0;
    bool m_granted = false;  // a continue is on its way (paid or watched)
    bool m_continued = false;
};
