#pragma once

namespace engine {
class Scene;
}

// The board of one level alone on the screen, in a bare game scene: the play mode without the
// level-play layer (no objectives, limits or end), for soak tests and for looking at a board.
class CookBoardPreview {
public:
    // Null, with the reason in the log, when the level's board cannot be built.
    static engine::Scene* scene(int level);
};
