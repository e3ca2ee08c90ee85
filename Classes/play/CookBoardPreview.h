#pragma once

namespace engine {
class Scene;
}

// The board of one level alone on the screen, as it starts: for looking at a level and its art
// before the rest of the level-play screen exists. The board runs its frames; no moves are made.
class CookBoardPreview {
public:
    // Null, with the reason in the log, when the level's board cannot be built.
    static engine::Scene* scene(int level);
};
