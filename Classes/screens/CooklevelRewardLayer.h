#pragma once

#include "Classes/screens/CookDialogLayer.h"

// The reward of every tenth level, given once, before the level's gift box: after a second the
// screen darkens under a burst of light, half a second later the reward shows (a prop or coins, by
// (level / 10) mod 4) and is credited, and "RECEIVED_AWARD_LEVEL" records the level. Its button
// opens the gift box. It takes every touch while it is up.
class CooklevelRewardLayer : public CookDialogLayer {
public:
    static constexpr int kTag = 4444;
    static constexpr const char* kArmatureFile = "tx_Effects/tx_award/tx_award.ExportJson";
    static constexpr const char* kArmature = "tx_award";
    static constexpr const char* kMovement = "tx_Reward_light";
    static constexpr unsigned char kShadeOpacity = 220;
    static constexpr float kLightDelay = 1.0f;
    static constexpr float kRewardDelay = 1.5f;

    // What a tenth level gives: one of a prop (its stock id) or coins.
    struct Prize {
        int prop = 0;  // 1..4, or 0 for coins
        int amount = 0;
    };
    static Prize prizeOf(int level);
    // A tenth level whose reward has not been taken.
    static bool isDue(int level);

    // For currentLevel.
    static CooklevelRewardLayer* create();

    void keyBackClicked() override {}

    int getLevel() const { return m_level; }
    // The reward has been shown (and credited).
    bool isShown() const { return m_shown; }

protected:
    CooklevelRewardLayer() : CookDialogLayer(CookLayoutButtons::Style::dialog()) {}
    bool init();
    // Without its layout a tap goes on to the gift box, once the reward has been given.
    void leaveWithoutLayout() override;

private:
    void showLight(float dt);
    void showReward(float dt);
    void received();

    int m_level = 0;
    bool m_shown = false;
    bool m_leaving = false;
};
