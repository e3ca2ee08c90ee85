#pragma once

namespace engine {
class Scene;
}

// The board of one level alone on the screen: for playing a level's board and looking at its art
// before the rest of the level-play screen exists (no objectives, limits or end yet).
class CookBoardPreview {
public:
    // Null, with the reason in the log, when the level's board cannot be built.
    static engine::Scene* scene(int level);
};
