#pragma once

#include "Classes/screens/CookDialogLayer.h"

class CookGameScene;

// The lose screen ("Lose_UI.ExportJson"): the level number, Retry and a way back to level
// selection, both through the loading screen. The music stops while it is up.
class CookLoseLayer : public CookDialogLayer {
public:
    // Pending actions, by the button pressed.
    static constexpr int kActionMenu = 1;
    static constexpr int kActionRetry = 2;

    static CookLoseLayer* create();
    // A new lose screen over the level (CookGameScene::kTagLose; none when one is up already).
    static CookLoseLayer* show(CookGameScene* scene);

    void setCookGameScene(CookGameScene* scene) { m_gameScene = scene; }
    CookGameScene* getCookGameScene() const { return m_gameScene; }

    void normalCallback(engine::Widget* widget);
    void removecallBack2();
    void onRetry();
    void onMenu();
    int getPendingAction() const { return m_pending; }

    void onEnter() override;
    void onExit() override;

protected:
    CookLoseLayer() : CookDialogLayer(CookLayoutButtons::Style::dialog()) {}
    bool init();
    void leaveWithoutLayout() override { onMenu(); }

private:
    CookGameScene* m_gameScene = nullptr;
    int m_pending = 0;
    bool m_musicWasOn = false;
};
