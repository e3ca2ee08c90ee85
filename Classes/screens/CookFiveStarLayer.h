#pragma once

#include "Classes/screens/CookDialogLayer.h"

class CookGameScene;

// The rating prompt ("Rate_UI.ExportJson"). After a won level (from the threshold "HAVE_RATE_LEVEL"
// on, until the player has rated) the win screen follows whatever the answer; after a lost level
// ("IS_FUHUO") rating grants a free continue and closing leads to the lose screen. Rating raises
// the threshold by 10 (and asks no more), closing by 5.
class CookFiveStarLayer : public CookDialogLayer {
public:
    // The store page is in front for this long before the prompt goes on.
    static constexpr float kRateDelay = 1.0f;

    static CookFiveStarLayer* create();
    // A new prompt over the level (CookGameScene::kTagRating; none when one is up already).
    static CookFiveStarLayer* show(CookGameScene* scene);

    void setCookGameScene(CookGameScene* scene) { m_gameScene = scene; }
    CookGameScene* getCookGameScene() const { return m_gameScene; }

    void normalCallback(engine::Widget* widget);
    void toRateNoGold();
    void CloseRate(float dt);
    void CloseRateB();
    // The free continue of a lost level, granted by rating.
    void fuhuo();

protected:
    CookFiveStarLayer() : CookDialogLayer(CookLayoutButtons::Style::dialog()) {}
    bool init();
    void leaveWithoutLayout() override { CloseRateB(); }

private:
    void toWinScreen();

    CookGameScene* m_gameScene = nullptr;
    bool m_continueVariant = false;  // "IS_FUHUO" when the prompt opened
    bool m_answered = false;
};
