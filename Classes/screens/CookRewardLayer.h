#pragma once

#include "engine/scene/Layer.h"

// The coin popup: credits a coin reward (the daily sign-in, a rewarded video, the offer wall) a
// second after it appears, with the coin animation and a panel showing the amount, refreshes every
// coin count on screen, and goes after 4 s. The amount is the pending reward OpJni::_coinsReward
// when the popup is made; it is credited once, also when the popup is taken away before its time
// (a scene change), so a reward is never lost nor paid twice.
class CookRewardLayer : public engine::Layer {
public:
    static constexpr const char* kArmatureFile = "tx_coin/Cookcoin.ExportJson";
    static constexpr const char* kArmature = "coin";
    static constexpr const char* kMovement = "coin_add";
    static constexpr const char* kPanel = "UI/Cookcoins_reward/Cook_reward_bottom.png";
    static constexpr const char* kCoin = "UI/Cookcoins_reward/Cook_coins.png";
    static constexpr const char* kFont = "UI/Cookcoins_reward/Cook_coins_font.png";
    static constexpr int kTouchPriority = -128;
    // On the running scene, above everything.
    static constexpr int kZOrder = 10000;
    static constexpr float kCreditDelay = 1.0f;
    static constexpr float kLifetime = 4.0f;

    static CookRewardLayer* create();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void keyBackClicked() override {}

    int getAmount() const { return m_amount; }
    bool isCredited() const { return m_credited; }

    // After a second: the coins, the animation and the panel.
    void load(float dt);

protected:
    CookRewardLayer() = default;
    bool init();

private:
    void credit();

    int m_amount = 0;
    bool m_credited = false;
};
