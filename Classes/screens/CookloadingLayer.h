#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The loading screen between the menus and a level: the kitchen picture with a turning spinner for
// 1.5 s, taking every touch; then the level (currentLevel) or level selection, as the two navigation
// flags of CookConfigData say (see CookNavigation).
class CookloadingLayer : public engine::Layer {
public:
    static constexpr const char* kBackground = "mainBG/Main2.jpg";
    static constexpr const char* kWords = "UI/Cookother/Cook_loading.png";
    static constexpr const char* kSpinner = "UI/Cookother/Cook_load_imge.png";
    static constexpr int kTouchPriority = -128;
    // The counter ticks every 0.1 s; the screen leaves when it passes 14, after 1.5 s.
    static constexpr float kTick = 0.1f;
    static constexpr int kLastTick = 14;

    // A new scene holding one loading screen.
    static engine::Scene* scene();
    static CookloadingLayer* create();

    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // The back key waits for the screen to end.
    void keyBackClicked() override {}

    int getCounter() const { return m_counter; }

protected:
    CookloadingLayer() = default;
    bool init();

private:
    void tick(float dt);
    void leave();

    int m_counter = 0;
};
