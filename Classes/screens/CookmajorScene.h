#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The first screen. Until the main menu is built this is an empty layer with the main menu's tag,
// so that start-up, navigation by tag and the menu's music already work.
class CookmajorScene : public engine::Layer {
public:
    static constexpr int kTag = 963858;

    // A scene holding one CookmajorScene tagged kTag; the argument is kept in toLanch.
    static engine::Scene* scene(int toLanch);
    static CookmajorScene* create();
    static int toLanch;

    void onEnter() override;
    // The phone side decides what the back key does (it may close the app).
    void keyBackClicked() override;

    // Makes the cell, piece, overlay and action tables load their files.
    void InitData();

protected:
    CookmajorScene() = default;
    bool init();
};
