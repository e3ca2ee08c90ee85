#pragma once

#include "engine/base/Vec2.h"

class CookGameScene;

// How the bot takes a tutorial's lessons: it taps an overlay's texts away, and on a board step that
// restricts the board it makes the swap the lesson allows (its two pieces marked "1"). Told to skip
// tutorials, it presses the skip button as soon as a board step shows it. A lesson whose swap cannot
// stand on the board as it is is skipped too, so that a scripted level never waits for ever.
// A board step that restricts nothing is ordinary play.
class LessonBot {
public:
    struct Action {
        enum class Kind { None, Wait, Tap, Swap };
        Kind kind = Kind::None;
        engine::Vec2 point;                        // Tap
        int row = 0, col = 0, row2 = 0, col2 = 0;  // Swap: from the first "1" onto the second
    };

    explicit LessonBot(bool skipTutorials) : m_skip(skipTutorials) {}

    // What to do about the step on screen. None: no lesson holds the bot back. Wait: a lesson is on
    // screen but the board is not ready for its move. `boardReady`: the bot could move now.
    Action decide(const CookGameScene& scene, bool boardReady) const;

private:
    bool m_skip;
};
