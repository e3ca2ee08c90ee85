#pragma once

#include "Classes/screens/CookDialogLayer.h"

class CookGameScene;

// The pause screen ("Paused_UI.ExportJson") over a paused level: Resume, Restart, Menu and the
// sound and music switches (a selected box means off). Restart and Menu leave through the loading
// screen.
class CooksuspendLayer : public CookDialogLayer {
public:
    // Pending actions, by the button pressed.
    static constexpr int kActionMenu = 1;
    static constexpr int kActionRestart = 2;
    static constexpr int kActionResume = 3;

    static CooksuspendLayer* create();

    void setCookGameScene(CookGameScene* scene) { m_gameScene = scene; }
    CookGameScene* getCookGameScene() const { return m_gameScene; }

    void normalCallback(engine::Widget* widget);
    void removecallBack2();
    void onResume();
    void onRetry();
    void onMenu();
    int getPendingAction() const { return m_pending; }

    void onEnter() override;

protected:
    CooksuspendLayer() : CookDialogLayer(CookLayoutButtons::Style::pause()) {}
    bool init();
    void leaveWithoutLayout() override { onResume(); }

private:
    // The boxes show the stored switches.
    void showSwitches();

    CookGameScene* m_gameScene = nullptr;
    int m_pending = 0;
};
