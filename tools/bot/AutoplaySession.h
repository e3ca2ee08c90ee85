#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "tools/bot/InputScript.h"
#include "tools/bot/LessonBot.h"
#include "tools/bot/PlayBot.h"

namespace engine::headless {
class HeadlessRunner;
}
class CookGameScene;

// Plays one level headless, as fast as the machine allows: a bot choosing among the legal swaps, or
// the touches of an input script, always through the game's real touch path. It can write the
// state at given frames and record every touch for an exact replay. The game must have been
// launched (tables read); the session shows the level and runs it to its end.
class AutoplaySession {
public:
    struct Options {
        int level = 1;
        std::uint64_t seed = 1;
        bool bot = false;  // a bot plays; otherwise the script
        PlayBot::Kind botKind = PlayBot::Kind::Greedy;
        // The bot presses a tutorial's skip button as soon as it shows, instead of taking the lesson.
        bool skipTutorials = false;
        const InputScript* script = nullptr;
        std::string dumpPath;    // state dumps, one JSON object a line
        std::string recordPath;  // every touch, as an input script
        // Frames after which the session stops (the bot reports "stuck"); -1: no cap.
        long long frameLimit = -1;
        // Frames without a move or an ending after which the bot gives up: "stuck".
        long long idleLimit = 240 * 60;
        // Checks the board's invariants after every frame; problems go into the report.
        bool checkBoard = false;
    };

    struct Report {
        // "win", "lose", "stuck", "playing" (a script ended first), "left" (a script left the level
        // before it ended), "error"
        std::string result;
        std::string error;
        std::string bot;
        int level = 0;
        std::uint64_t seed = 0;
        int score = 0;
        int stars = 0;
        int movesUsed = 0;
        int limitLeft = 0;
        long long frames = 0;
        double simulatedSeconds = 0;
        double wallMs = 0;
        std::vector<std::string> problems;  // broken board invariants (first few)
        std::string jsonLine() const;
    };

    AutoplaySession(engine::headless::HeadlessRunner& runner, Options options);
    // Plays the level; false (with report.error) when it cannot start or the script cannot apply.
    bool run(Report& report);

private:
    struct Touch {
        long long frame;
        InputScript::Entry::Kind phase;
        engine::Vec2 point;
    };

    CookGameScene* gameScene() const;
    bool queueScript(Report& report);
    bool botMayMove(CookGameScene& scene) const;
    void botMove(CookGameScene& scene, long long frame);
    // Taps a tutorial's texts away or makes its lesson's swap; false when no lesson holds the bot.
    bool takeLesson(CookGameScene& scene, long long frame, bool boardReady);
    void queueSwap(CookGameScene& scene, int row, int col, int row2, int col2, long long frame);
    // The bot declines what a loss offers; true once the lose screen is up.
    bool declineOffers(CookGameScene& scene, long long frame);
    void tap(engine::Vec2 point, long long frame);
    void writeDump(CookGameScene& scene, long long frame);

    engine::headless::HeadlessRunner& m_runner;
    Options m_options;
    PlayBot m_bot;
    LessonBot m_lessons;
    bool m_overlaySeen = false;    // an overlay step was on screen in the last frame looked at
    std::vector<Touch> m_touches;  // in delivery order
    std::size_t m_nextTouch = 0;
    std::vector<long long> m_dumpFrames;
    std::string m_dumps;
    long long m_tapFrame = -1;  // the last tap on a dialog
};
