#pragma once

#include <string>

#include "Classes/screens/CookLayoutButtons.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Node;
class Scene;
class UILayer;
}  // namespace engine

// The main menu: the kitchen background, the "Main_UI.ExportJson" layout with Play (to level
// selection), Like, Share and the sound and music switches.
class CookmajorScene : public engine::Layer {
public:
    static constexpr int kTag = 963858;

    // A scene holding one CookmajorScene tagged kTag (null when the menu cannot be made); the
    // argument is kept in toLanch.
    static engine::Scene* scene(int toLanch);
    static CookmajorScene* create();
    static int toLanch;

    void onEnter() override;
    // The phone side decides what the back key does (it may close the app).
    void keyBackClicked() override;

    // Makes the cell, piece, overlay and action tables load their files.
    void InitData();
    // Background and layout; false when the layout cannot be loaded.
    bool InitBG();
    // The action of a released button, by its tag.
    void normalCallback(engine::Widget* widget);
    void onPlay();
    void onLike();
    void onShare();
    void onSound();
    void onMusic();

    bool isBusy() const { return buttons_.isBusy(); }

protected:
    CookmajorScene() : buttons_(this, CookLayoutButtons::Style::menu()) {}
    bool init();

private:
    engine::UILayer* ui_ = nullptr;
    // Play, Like and Share take the next press at once; the switches 0.2 s after.
    CookLayoutButtons buttons_;
};
