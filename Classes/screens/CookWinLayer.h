#pragma once

#include <string>

#include "Classes/screens/CookDialogLayer.h"
#include "engine/anim/Armature.h"

class CookGameScene;

// The win screen ("Win_UI.ExportJson"): the level number and the stars stored for the level, lit
// one after another with their effects and sounds once the screen has popped in; Next (the next
// level while there is one) and a way back to level selection, both through the loading screen.
// The music stops while it is up.
class CookWinLayer : public CookDialogLayer {
public:
    static constexpr const char* kStarEffectFile = "tx_Effects/tx_win_star/tx_win_star.ExportJson";
    static constexpr const char* kStarEffect = "tx_win_star";
    static constexpr const char* kStarEffectMovement = "tx_win_star_Light";
    static constexpr int kZStarEffect = 500;
    // Pending actions, by the button pressed.
    static constexpr int kActionNext = 1;
    static constexpr int kActionMenu = 3;

    static CookWinLayer* create();
    // A new win screen over the level (CookGameScene::kTagWin; none when one is up already).
    static CookWinLayer* show(CookGameScene* scene);

    void setCookGameScene(CookGameScene* scene) { m_gameScene = scene; }
    CookGameScene* getCookGameScene() const { return m_gameScene; }

    // The end of "Add": the stars of the level, then the "star" and "on" animations.
    void addCallBack();
    void starCallback();
    void playStar1(float dt);
    void playStar2(float dt);
    void playStar3(float dt);
    void playStarCallBack(engine::Armature* armature, engine::Armature::MovementEvent type,
                          const std::string& name);
    void normalCallback(engine::Widget* widget);
    void removecallBack2();
    void onNext();
    void onMenu();
    int getPendingAction() const { return m_pending; }

    void onEnter() override;
    void onExit() override;

protected:
    CookWinLayer() : CookDialogLayer(CookLayoutButtons::Style::ownScale()) {}
    bool init();
    void onAdded() override { addCallBack(); }
    void leaveWithoutLayout() override { onMenu(); }

private:
    void playStar(int star);
    void leave(bool again);

    CookGameScene* m_gameScene = nullptr;
    int m_pending = 0;
    bool m_musicWasOn = false;
};
