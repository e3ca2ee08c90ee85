#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Vec2.h"
#include "tools/bot/InputScript.h"
#include "tools/bot/LessonBot.h"
#include "tools/bot/PlayBot.h"
#include "tools/bot/ThinkTime.h"

namespace engine::headless {
class HeadlessRunner;
}
class CookGameScene;
class CookmajorScene;
class CookSelevtLevelScene;

// Plays a level headless, as fast as the machine allows: a bot choosing among the legal swaps, or
// the touches of an input script, always through the game's real touch path. It can write the
// state at given frames and record every touch for an exact replay. The game must have been
// launched (tables read); the session shows the level and runs it to its end.
//
// The bot plays one level once: its run ends with the win, the loss (offers turned down) or when it
// gets stuck. A script is followed wherever its touches lead the game (a retry, the next level, the
// main menu, level selection and its boxes): its run ends once the script is over and the game has
// come to rest (the level won, lost, or its board at rest with nothing about to end it; the main
// menu or level selection up), or at the frame cap. A script may start in its level or, from the
// menus, the way a player goes.
class AutoplaySession {
public:
    // How a run ended; written as text only in the report's line.
    enum class Result {
        Win,      // the level was won
        Lose,     // the level was lost (its offers turned down or left open)
        Stuck,    // no move and no ending for too long, or the bot reached the frame cap
        Playing,  // the script is over and the level's board at rest, or a script reached the cap
        Menu,     // the script is over and the main menu is up
        Levels,   // the script is over and level selection is up (whatever box it shows), at rest
        Error,    // the run could not start or its script could not apply
    };
    static const char* resultName(Result result);

    struct Options {
        int level = 1;
        std::uint64_t seed = 1;
        bool bot = false;  // a bot plays; otherwise the script
        PlayBot::Kind botKind = PlayBot::Kind::Greedy;
        // The bot presses a tutorial's skip button as soon as it shows, instead of taking the lesson.
        bool skipTutorials = false;
        // How long the bot thinks before each move; none: it moves the instant the board is at rest.
        ThinkTime think;
        const InputScript* script = nullptr;
        // The script starts where the game opens (the main menu), or with `level` given, at that
        // level's way in (as a player picks it), instead of in the level.
        bool fromMenu = false;
        std::string dumpPath;    // state dumps, one JSON object a line
        std::string recordPath;  // every touch, as an input script
        // Frames after which the session stops; -1: no cap.
        long long frameLimit = -1;
        // Frames without a move or an ending after which the run gives up: "stuck".
        long long idleLimit = 240 * 60;
        // Checks the board's invariants after every frame; problems go into the report.
        bool checkBoard = false;
    };

    struct Report {
        Result result = Result::Error;
        std::string error;
        std::string bot;
        std::string think;  // the bot's think time when it had one
        int level = 0;      // the level played last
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
    // Plays; false (with report.error) when the level cannot start or the script cannot apply.
    bool run(Report& report);

    // Nothing on the board moves, is removed or replaced, no prop is at work, and nothing the HUD
    // counts is under way (the browser build's page asks it too).
    static bool boardQuiet(CookGameScene& level);

private:
    struct Touch {
        long long frame;
        InputScript::Entry::Kind phase;
        engine::Vec2 point;
        // A swap, prop, press or back key: its points are found when it is delivered.
        const InputScript::Entry* entry = nullptr;
    };
    // The last state seen of the level being played, for the report once it is gone.
    struct Seen {
        int level = 0, score = 0, stars = 0, movesUsed = 0, limitLeft = 0;
        std::string dump;  // its state while a screen that can leave it was up
    };

    // --- the steps of a run ---
    void applyStoreEntries();
    bool showLevel(Report& report);
    void enterJourney();
    void queueScript();
    // What the running level shows: its score and limit, for the report.
    void remember(CookGameScene& level);
    // What the running level shows this frame: the last state, progress, rest.
    void observe(CookGameScene& level, long long frame);
    void writeDueDumps(CookGameScene* level, long long frame);
    std::optional<Result> endOfRun(CookGameScene* level, long long frame);
    std::optional<Result> botTurn(CookGameScene* level, long long frame);
    std::optional<Result> scriptEnd(CookGameScene* level, long long frame);
    bool deliverTouches(long long frame, Report& report);
    void checkBoard(Report& report);
    bool finish(Report& report, Result result);

    // --- helpers ---
    // The level running now (null on another screen or while a level is being left).
    CookGameScene* gameScene() const;
    CookmajorScene* shownMenu() const;
    CookSelevtLevelScene* shownLevelSelection() const;
    // The dump of a screen that is not a level.
    std::string screenDump(long long frame) const;
    bool loadingShown() const;
    // Nothing on level selection is under way: no press, popup, reward, notice or scrolling.
    bool levelSelectionAtRest(const CookSelevtLevelScene& levels) const;
    bool scriptOver(long long frame) const;
    bool idle(long long frame) const;
    bool botMayMove(CookGameScene& level) const;
    // The bot is thinking and will not move for a few frames yet, with no tutorial left: what it
    // looks at (the board at rest, two frames in a row) matters from the last frames before its
    // move on, so the board is not examined until then.
    bool thinking(long long frame) const;
    void botMove(CookGameScene& level, long long frame);
    // Taps a tutorial's texts away or makes its lesson's swap; false when no lesson holds the bot.
    bool takeLesson(CookGameScene& level, long long frame, bool boardReady);
    void queueSwap(CookGameScene& level, int row, int col, int row2, int col2, long long frame);
    // The skilled bot's look-ahead: plays `swap` in a copy of this process until the board is at
    // rest again and says how much it did for the objectives; pieces that fall in are drawn from
    // another seed, so the copy does not know what will really come.
    double playAhead(CookGameScene& level, const SwapFinder::Swap& swap);
    // A copy may only run where nothing it does reaches a file: no record, a save in memory.
    bool mayPlayAhead(std::string& why) const;
    // The bot declines what a loss offers; true once the lose screen is up.
    bool declineOffers(CookGameScene& level, long long frame);
    void tap(engine::Vec2 point, long long frame);
    // Puts a touch in the queue after those of its frame and before later ones.
    void enqueue(const Touch& touch);
    // The first touch of a swap, a prop's drag or a press, on the screen shown; the others queued.
    bool startGesture(const Touch& gesture, Report& report);

    engine::headless::HeadlessRunner& m_runner;
    Options m_options;
    PlayBot m_bot;
    LessonBot m_lessons;
    bool m_overlaySeen = false;    // an overlay step was on screen in the last frame looked at
    engine::Random m_thinkRandom;  // the think times' own source, apart from the game's and the bot's
    long long m_moveFrame = -1;    // when the bot, thinking, will move
    std::vector<Touch> m_touches;  // in delivery order
    std::size_t m_nextTouch = 0;
    std::vector<long long> m_dumpFrames;
    std::size_t m_nextDump = 0;
    std::string m_dumps;
    long long m_lastScripted = -1;
    long long m_tapFrame = -1;  // the last tap on a dialog
    long long m_lastProgress = 0;
    long long m_lostFrame = -1;
    int m_movesSeen = 0;
    int m_quietFrames = 0;
    Seen m_last;
};
