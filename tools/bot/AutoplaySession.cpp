#include "tools/bot/AutoplaySession.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "Classes/app/CookAnalyticsLog.h"
#include "Classes/app/CookUserData.h"
#include "Classes/board/CookBoardCheck.h"
#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/CookMoveMode.h"
#include "Classes/play/CookGameLayer.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/screens/CookDialogLayer.h"
#include "Classes/screens/CookLayouts.h"
#include "Classes/screens/CookNavigation.h"
#include "Classes/screens/CookRewardLayer.h"
#include "Classes/screens/CookSelevtLevelScene.h"
#include "Classes/screens/CooklevelRewardLayer.h"
#include "Classes/screens/CookloadingLayer.h"
#include "Classes/screens/CookmajorScene.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "engine/base/Log.h"
#include "engine/nodes/ScrollView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "platform/headless/HeadlessRunner.h"
#include "tools/bot/ObjectiveState.h"
#include "tools/bot/StateDump.h"
#include "tools/bot/SwapFinder.h"
#include "tools/bot/TouchRecorder.h"

namespace {

using Kind = InputScript::Entry::Kind;

// Frames the bot waits between taps on a dialog (its buttons ignore touches for 0.6 s after one).
constexpr long long kTapInterval = 45;
// Screens over the level that stop the bot from moving, and that can leave the level.
constexpr int kScreens[] = {CookGameScene::kTagWin,     CookGameScene::kTagLose,
                            CookGameScene::kTagPause,   CookGameScene::kTagContinue,
                            CookGameScene::kTagBuyProp, CookGameScene::kTagTutorial,
                            CookGameScene::kTagRating};
constexpr std::size_t kMaxProblems = 8;
// Frames a script's run waits on an offer a loss opened before it counts as the end.
constexpr long long kOfferWait = 60;
// Frame boundaries in a row at which the board must be quiet before it counts as at rest: the
// second quiet frame gave gravity and the scan their turn, so nothing was about to fall or match.
constexpr int kRestFrames = 2;

std::string number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

engine::Director* director() {
    return engine::Director::getInstance();
}

long long framesRun() {
    return static_cast<long long>(director()->getTotalFrames());
}

// The topmost visible node tagged `tag` under `node`: children drawn later (higher z, then added
// later) are on top of earlier ones, and a node's children on top of the node.
engine::Node* topmostTagged(engine::Node* node, int tag) {
    if (!node) return nullptr;
    std::vector<engine::Node*> children = node->getChildren();
    std::stable_sort(children.begin(), children.end(), [](const engine::Node* a, const engine::Node* b) {
        return a->getZOrder() < b->getZOrder();
    });
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!(*it)->isVisible()) continue;
        if (engine::Node* found = topmostTagged(*it, tag)) return found;
        if ((*it)->getTag() == tag) return *it;
    }
    return nullptr;
}

bool screenShown(const CookGameScene& level) {
    for (int tag : kScreens)
        if (level.getChildByTag(tag)) return true;
    return false;
}

// A screen over the level has a pressed button whose action is still to come.
bool dialogBusy(const CookGameScene& level) {
    for (engine::Node* child : level.getChildren())
        if (auto* dialog = dynamic_cast<CookDialogLayer*>(child); dialog && dialog->hasActionPending())
            return true;
    return false;
}

}  // namespace

const char* AutoplaySession::resultName(Result result) {
    switch (result) {
        case Result::Win:
            return "win";
        case Result::Lose:
            return "lose";
        case Result::Stuck:
            return "stuck";
        case Result::Playing:
            return "playing";
        case Result::Menu:
            return "menu";
        case Result::Levels:
            return "levels";
        case Result::Error:
            break;
    }
    return "error";
}

std::string AutoplaySession::Report::jsonLine() const {
    std::string line =
        "{\"level\":" + std::to_string(level) + ",\"seed\":" + std::to_string(seed) + ",\"bot\":\"" + bot +
        (think.empty() ? std::string() : "\",\"think\":\"" + think) + "\",\"result\":\"" +
        resultName(result) + "\",\"score\":" + std::to_string(score) + ",\"stars\":" + std::to_string(stars) +
        ",\"moves_used\":" + std::to_string(movesUsed) + ",\"limit_left\":" + std::to_string(limitLeft) +
        ",\"frames\":" + std::to_string(frames) + ",\"simulated_seconds\":" + number(simulatedSeconds, 3) +
        ",\"wall_ms\":" + number(wallMs, 1);
    if (!problems.empty()) line += ",\"board_problems\":" + std::to_string(problems.size());
    return line + "}";
}

AutoplaySession::AutoplaySession(engine::headless::HeadlessRunner& runner, Options options)
    : m_runner(runner),
      m_options(std::move(options)),
      m_bot(m_options.botKind, m_options.seed),
      m_lessons(m_options.skipTutorials) {
    // Apart from the game's sequence and the bot's for the same seed.
    m_thinkRandom.setSeed(m_options.seed ^ 0xc2b2ae3d27d4eb4full);
}

bool AutoplaySession::run(Report& report) {
    report.level = m_options.level;
    report.seed = m_options.seed;
    report.bot = m_options.bot ? PlayBot::kindName(m_options.botKind) : "input";
    if (m_options.bot && !m_options.think.none()) report.think = m_options.think.text();
    report.result = Result::Error;
    m_last.level = m_options.level;
    if (m_options.bot && m_options.botKind == PlayBot::Kind::Skilled && !mayPlayAhead(report.error))
        return false;

    applyStoreEntries();
    TouchRecorder recorder;
    if (!m_options.recordPath.empty() &&
        !recorder.start(m_options.recordPath, m_options.level, m_options.seed, report.error))
        return false;
    if (m_options.fromMenu)
        enterJourney();
    else if (!showLevel(report))
        return false;
    queueScript();

    // Nothing is looked at: frames are not drawn.
    const bool drew = director()->getDrawsScene();
    director()->setDrawsScene(false);
    const auto wallStart = std::chrono::steady_clock::now();
    m_lastProgress = framesRun();
    std::optional<Result> end;
    bool applied = true;
    while (!end) {
        const long long frame = framesRun();
        CookGameScene* level = gameScene();
        // State first, then the touches of this frame.
        if (level) observe(*level, frame);
        writeDueDumps(level, frame);
        end = endOfRun(level, frame);
        if (end) break;
        applied = deliverTouches(frame, report);
        if (!applied) break;
        m_runner.step();
        if (m_options.checkBoard) checkBoard(report);
    }
    const auto wallEnd = std::chrono::steady_clock::now();
    director()->setDrawsScene(drew);
    recorder.stop();
    if (!applied) return false;
    report.wallMs = std::chrono::duration<double, std::milli>(wallEnd - wallStart).count();
    return finish(report, *end);
}

// --- the steps of a run ---

void AutoplaySession::applyStoreEntries() {
    // Store entries the script asks for, before the level reads them.
    if (!m_options.script) return;
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    for (const InputScript::Entry& entry : m_options.script->getEntries())
        if (entry.kind == Kind::Set) store.setIntegerForKey(entry.key, entry.value);
}

bool AutoplaySession::showLevel(Report& report) {
    CookUserData::sharedUserData()->currentLevel = m_options.level;
    engine::Scene* scene = CookGameScene::scene();
    auto* game = dynamic_cast<CookGameScene*>(scene->getChildByTag(CookGameScene::kTag));
    if (!game || !game->getMapLayer()) {
        report.error = "level " + std::to_string(m_options.level) + " cannot be played (see the log above)";
        return false;
    }
    m_runner.run(scene);
    return true;
}

void AutoplaySession::enterJourney() {
    // The launch shows the main menu; a level given is picked as a player picks it.
    if (m_options.level >= 1) CookNavigation::enterLevel(m_options.level);
}

void AutoplaySession::queueScript() {
    if (!m_options.script) return;
    for (const InputScript::Entry& entry : m_options.script->getEntries()) {
        switch (entry.kind) {
            case Kind::Began:
            case Kind::Moved:
            case Kind::Ended:
                m_touches.push_back({entry.frame, entry.kind, entry.point});
                break;
            case Kind::Swap:
            case Kind::Prop:
            case Kind::Press:
            case Kind::Back:
                // Their points come from the screen shown when they are delivered.
                m_touches.push_back({entry.frame, entry.kind, engine::Vec2(), &entry});
                break;
            case Kind::Dump:
                m_dumpFrames.push_back(entry.frame);
                break;
            case Kind::Set:
                break;
        }
    }
    std::stable_sort(m_touches.begin(), m_touches.end(),
                     [](const Touch& a, const Touch& b) { return a.frame < b.frame; });
    std::sort(m_dumpFrames.begin(), m_dumpFrames.end());
    m_lastScripted = m_options.script->lastFrame();
}

void AutoplaySession::remember(CookGameScene& level) {
    CookGameLayer* layer = level.getGameLayer();
    if (!layer) return;
    m_last.level = level.getLevel();
    m_last.score = layer->getScore();
    m_last.stars = layer->getStarNum();
    m_last.movesUsed = layer->getMovesUsed();
    m_last.limitLeft = layer->getLimitLeftAtEnd();
}

void AutoplaySession::observe(CookGameScene& level, long long frame) {
    CookGameLayer* layer = level.getGameLayer();
    if (!layer) return;
    remember(level);
    // A screen over the level can leave it: keep its state for a run that ends elsewhere.
    if (!m_options.dumpPath.empty())
        m_last.dump = screenShown(level) ? StateDump::json(level, frame) : std::string();
    if (layer->getMovesUsed() != m_movesSeen) {
        m_movesSeen = layer->getMovesUsed();
        m_lastProgress = frame;
    }
    if (!thinking(frame)) m_quietFrames = boardQuiet(level) ? m_quietFrames + 1 : 0;
}

void AutoplaySession::writeDueDumps(CookGameScene* level, long long frame) {
    for (; m_nextDump < m_dumpFrames.size() && m_dumpFrames[m_nextDump] <= frame; ++m_nextDump) {
        if (m_dumpFrames[m_nextDump] != frame) continue;
        m_dumps += (level ? StateDump::json(*level, frame) : screenDump(frame)) + "\n";
    }
}

std::optional<AutoplaySession::Result> AutoplaySession::endOfRun(CookGameScene* level, long long frame) {
    // The game closes (the back key on the main menu), or the frame cap: the state says how it ended.
    if (director()->isEnding() || (m_options.frameLimit >= 0 && frame >= m_options.frameLimit)) {
        if (m_options.bot) return Result::Stuck;
        // A level whose board could not be built has no play layer.
        if (!level || !level->getGameLayer()) return shownMenu() ? Result::Menu : Result::Playing;
        switch (level->getGameLayer()->getOutcome()) {
            case CookGameLayer::Outcome::Won:
                return Result::Win;
            case CookGameLayer::Outcome::Lost:
                return Result::Lose;
            default:
                return Result::Playing;
        }
    }
    return m_options.bot ? botTurn(level, frame) : scriptEnd(level, frame);
}

std::optional<AutoplaySession::Result> AutoplaySession::botTurn(CookGameScene* level, long long frame) {
    if (level && level->getGameLayer()) {
        switch (level->getGameLayer()->getOutcome()) {
            case CookGameLayer::Outcome::Won:
                return Result::Win;
            case CookGameLayer::Outcome::Lost:
                m_lastProgress = std::max(m_lastProgress, frame - 1);
                if (declineOffers(*level, frame)) return Result::Lose;
                break;
            case CookGameLayer::Outcome::Playing:
                if (m_nextTouch >= m_touches.size() && !thinking(frame)) {
                    const bool ready = botMayMove(*level);
                    if (!takeLesson(*level, frame, ready) && ready) {
                        // The think time starts when the board comes to rest after the last move.
                        if (m_moveFrame < 0)
                            m_moveFrame =
                                frame + static_cast<long long>(std::llround(
                                            m_options.think.draw(m_thinkRandom) / m_runner.frameStep()));
                        if (frame >= m_moveFrame) {
                            botMove(*level, frame);
                            m_moveFrame = -1;
                        }
                    }
                }
                break;
        }
    }
    if (idle(frame)) return Result::Stuck;
    return std::nullopt;
}

std::optional<AutoplaySession::Result> AutoplaySession::scriptEnd(CookGameScene* level, long long frame) {
    // A button pressed last still has its action to run, and a scene asked for has yet to show.
    if (!scriptOver(frame) || director()->getNextScene()) return std::nullopt;
    if (!level || !level->getGameLayer()) {
        if (CookmajorScene* menu = shownMenu())
            return menu->isBusy() ? std::nullopt : std::optional(Result::Menu);
        if (CookSelevtLevelScene* levels = shownLevelSelection())
            if (levelSelectionAtRest(*levels)) return Result::Levels;
        return idle(frame) ? std::optional(Result::Stuck) : std::nullopt;
    }
    if (dialogBusy(*level)) return std::nullopt;
    CookGameLayer* layer = level->getGameLayer();
    switch (layer->getOutcome()) {
        case CookGameLayer::Outcome::Won:
            return Result::Win;
        case CookGameLayer::Outcome::Lost:
            // Ends on the lose screen, or after a while on an offer the script left open.
            if (m_lostFrame < 0) m_lostFrame = frame;
            if (level->getChildByTag(CookGameScene::kTagLose) ||
                frame - std::max(m_lastScripted, m_lostFrame) > kOfferWait)
                return Result::Lose;
            return std::nullopt;
        case CookGameLayer::Outcome::Playing:
            break;
    }
    // At rest, with nothing about to end the level (the periodic check would end it).
    if (m_quietFrames >= kRestFrames && !CookUserData::sharedUserData()->getisGameCompleted() &&
        !layer->isTargetMet() && !layer->getLimitReached())
        return Result::Playing;
    return idle(frame) ? std::optional(Result::Stuck) : std::nullopt;
}

bool AutoplaySession::deliverTouches(long long frame, Report& report) {
    while (m_nextTouch < m_touches.size() && m_touches[m_nextTouch].frame <= frame) {
        const Touch touch = m_touches[m_nextTouch++];
        switch (touch.phase) {
            case Kind::Swap:
            case Kind::Prop:
            case Kind::Press:
                if (!startGesture(touch, report)) return false;
                break;
            case Kind::Back:
                m_runner.backKey();
                break;
            case Kind::Began:
                m_runner.touchBegan(touch.point);
                break;
            case Kind::Moved:
                m_runner.touchMoved(touch.point);
                break;
            default:
                m_runner.touchEnded(touch.point);
                break;
        }
    }
    return true;
}

void AutoplaySession::checkBoard(Report& report) {
    if (report.problems.size() >= kMaxProblems) return;
    CookGameScene* checked = gameScene();
    if (!checked || !checked->getMapLayer()) return;
    for (const std::string& problem : CookBoardCheck::problems(*checked->getMapLayer()))
        if (report.problems.size() < kMaxProblems)
            report.problems.push_back("frame " + std::to_string(framesRun()) + ": " + problem);
}

bool AutoplaySession::finish(Report& report, Result result) {
    const long long frames = framesRun();
    report.result = result;
    report.frames = frames;
    report.simulatedSeconds = static_cast<double>(frames) * m_runner.frameStep();
    CookGameScene* shown = gameScene();
    if (shown) remember(*shown);
    report.level = m_last.level;
    report.score = m_last.score;
    report.stars = m_last.stars;
    report.movesUsed = m_last.movesUsed;
    report.limitLeft = m_last.limitLeft;
    if (m_options.dumpPath.empty()) return true;
    if (shown && shown->getGameLayer())
        m_dumps += StateDump::json(*shown, frames) + "\n";
    else if (!m_last.dump.empty())
        // The level was left: its last state, on the screen that left it.
        m_dumps += m_last.dump + "\n";
    std::ofstream out(m_options.dumpPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        report.error = m_options.dumpPath + ": cannot write the state dump";
        return false;
    }
    out << m_dumps;
    return true;
}

// --- helpers ---

CookGameScene* AutoplaySession::gameScene() const {
    engine::Scene* running = director()->getRunningScene();
    auto* scene =
        running ? dynamic_cast<CookGameScene*>(running->getChildByTag(CookGameScene::kTag)) : nullptr;
    // A level being left has given its objects up; the next scene takes over in the next frame.
    return scene && !scene->isLeaving() ? scene : nullptr;
}

CookmajorScene* AutoplaySession::shownMenu() const {
    engine::Scene* running = director()->getRunningScene();
    return running ? dynamic_cast<CookmajorScene*>(running->getChildByTag(CookmajorScene::kTag)) : nullptr;
}

CookSelevtLevelScene* AutoplaySession::shownLevelSelection() const {
    engine::Scene* running = director()->getRunningScene();
    return running ? dynamic_cast<CookSelevtLevelScene*>(running->getChildByTag(CookSelevtLevelScene::kTag))
                   : nullptr;
}

std::string AutoplaySession::screenDump(long long frame) const {
    if (shownMenu()) return StateDump::screen("menu", frame);
    if (CookSelevtLevelScene* levels = shownLevelSelection())
        return StateDump::levelSelection(*levels, frame);
    return StateDump::screen(!director()->getNextScene() && loadingShown() ? "loading" : "changing", frame);
}

bool AutoplaySession::loadingShown() const {
    engine::Scene* running = director()->getRunningScene();
    if (!running) return false;
    for (engine::Node* child : running->getChildren())
        if (dynamic_cast<CookloadingLayer*>(child)) return true;
    return false;
}

bool AutoplaySession::levelSelectionAtRest(const CookSelevtLevelScene& levels) const {
    if (levels.isBusy() || director()->getNextScene()) return false;
    engine::Scene* running = director()->getRunningScene();
    for (engine::Node* child : running->getChildren()) {
        // A coin popup still to pay or go, a reward still to show, a notice still to go, a box
        // whose pressed button has its action to come.
        if (dynamic_cast<CookRewardLayer*>(child) ||
            child->getTag() == CookSelevtLevelScene::kTagLockedNotice)
            return false;
        if (auto* reward = dynamic_cast<CooklevelRewardLayer*>(child); reward && !reward->isShown())
            return false;
        if (auto* dialog = dynamic_cast<CookDialogLayer*>(child); dialog && dialog->isBusy()) return false;
    }
    return !levels.getScrollView() || !levels.getScrollView()->isMoving();
}

bool AutoplaySession::scriptOver(long long frame) const {
    return frame > m_lastScripted && m_nextTouch >= m_touches.size();
}

bool AutoplaySession::idle(long long frame) const {
    return frame - std::max(m_lastScripted, m_lastProgress) > m_options.idleLimit;
}

bool AutoplaySession::boardQuiet(CookGameScene& level) {
    CookGameLayer* layer = level.getGameLayer();
    CookMapLayer* board = level.getMapLayer();
    if (!layer || !board || !level.isStarted()) return false;
    auto* mode = dynamic_cast<CookMoveMode*>(board->getRemoveLogic());
    if (!mode || !mode->getIsInputAllowed() || mode->getIsShuffle() || layer->isMove() ||
        board->getPropBusy())
        return false;
    for (CookGameObj* piece : board->getObjMatrix())
        if (piece && piece->getIsNeedRemove()) return false;
    // Pieces and cells flying to the objectives, and time bubbles, still change the counters.
    for (engine::Node* child : layer->getChildren())
        if (child->getActionByTag(CookGameLayer::kTagFlight)) return false;
    return true;
}

bool AutoplaySession::thinking(long long frame) const {
    return m_options.bot && m_moveFrame >= 0 && frame + kRestFrames + 1 < m_moveFrame && !m_overlaySeen &&
           CookTutorialManager::getInstance()->isTutorialEnd();
}

bool AutoplaySession::botMayMove(CookGameScene& level) const {
    CookGameLayer* layer = level.getGameLayer();
    CookMapLayer* board = level.getMapLayer();
    if (!layer || !board || !level.isStarted()) return false;
    if (layer->getOutcome() != CookGameLayer::Outcome::Playing) return false;
    if (CookUserData::sharedUserData()->getisGameCompleted() || layer->getLimitLeft() < 1) return false;
    if (screenShown(level)) return false;
    auto* mode = dynamic_cast<CookMoveMode*>(board->getRemoveLogic());
    if (!mode || !mode->getIsInputAllowed() || mode->getIsShuffle() || mode->getIsTouchDown()) return false;
    // The mode decides on input before its scan: in the frame a chain is found it still takes a touch,
    // though the move that follows would come too late. The bot waits for a board at rest, as a
    // player sees it: quiet at two frame boundaries in a row, so that gravity and the scan have had
    // their turn and the counters have settled.
    return m_quietFrames >= kRestFrames;
}

void AutoplaySession::botMove(CookGameScene& level, long long frame) {
    CookMapLayer* board = level.getMapLayer();
    const std::vector<SwapFinder::Swap> swaps =
        SwapFinder::find(*board, SwapFinder::Wanted::from(ObjectiveState::read(*level.getGameLayer())));
    PlayBot::Trial trial;
    if (m_bot.getKind() == PlayBot::Kind::Skilled)
        trial = [this, &level](const SwapFinder::Swap& swap) { return playAhead(level, swap); };
    const int chosen = m_bot.choose(swaps, trial);
    if (chosen < 0) return;  // a stuck board is shuffled by the game
    const SwapFinder::Swap& swap = swaps[chosen];
    queueSwap(level, swap.row, swap.col, swap.row2, swap.col2, frame);
}

void AutoplaySession::queueSwap(CookGameScene& level, int row, int col, int row2, int col2, long long frame) {
    CookMapLayer* board = level.getMapLayer();
    // Began on the piece, moved into its neighbour's square, ended there.
    const engine::Vec2 from = board->positionOfItem(row, col);
    const engine::Vec2 to = board->positionOfItem(row2, col2);
    m_touches.push_back({frame, Kind::Began, from});
    m_touches.push_back({frame + 1, Kind::Moved, to});
    m_touches.push_back({frame + 2, Kind::Ended, to});
}

bool AutoplaySession::takeLesson(CookGameScene& level, long long frame, bool boardReady) {
    const LessonBot::Action action = m_lessons.decide(level, boardReady);
    const bool overlay = level.getChildByTag(CookGameScene::kTagTutorial) != nullptr;
    // A text is read for a while before it is tapped away.
    if (overlay && !m_overlaySeen) m_tapFrame = frame;
    m_overlaySeen = overlay;
    switch (action.kind) {
        case LessonBot::Action::Kind::None:
            return false;
        case LessonBot::Action::Kind::Wait:
            return true;
        case LessonBot::Action::Kind::Tap:
            if (m_tapFrame < 0 || frame - m_tapFrame >= kTapInterval) tap(action.point, frame);
            return true;
        case LessonBot::Action::Kind::Swap:
            queueSwap(level, action.row, action.col, action.row2, action.col2, frame);
            return true;
    }
    return false;
}

void AutoplaySession::tap(engine::Vec2 point, long long frame) {
    m_touches.push_back({frame, Kind::Began, point});
    m_touches.push_back({frame + 1, Kind::Ended, point});
    m_tapFrame = frame;
}

bool AutoplaySession::declineOffers(CookGameScene& level, long long frame) {
    if (level.getChildByTag(CookGameScene::kTagLose)) return true;
    if (m_nextTouch < m_touches.size() || (m_tapFrame >= 0 && frame - m_tapFrame < kTapInterval))
        return false;
    if (auto* offer = dynamic_cast<CookDialogLayer*>(level.getChildByTag(CookGameScene::kTagContinue)))
        tap(offer->buttonCenter(CookLayouts::Reborn::kClose.tag), frame);
    else if (auto* rating = dynamic_cast<CookDialogLayer*>(level.getChildByTag(CookGameScene::kTagRating)))
        tap(rating->buttonCenter(CookLayouts::Rate::kClose.tag), frame);
    return false;
}

void AutoplaySession::enqueue(const Touch& touch) {
    auto at = std::upper_bound(m_touches.begin() + static_cast<std::ptrdiff_t>(m_nextTouch), m_touches.end(),
                               touch.frame, [](long long frame, const Touch& t) { return frame < t.frame; });
    m_touches.insert(at, touch);
}

bool AutoplaySession::startGesture(const Touch& gesture, Report& report) {
    const InputScript::Entry& entry = *gesture.entry;
    const long long frame = gesture.frame;
    // "FILE:LINE: swap 0 6 0 7 at frame 140 is off the board of level 1"
    auto fail = [&](const std::string& what, const std::string& why) {
        report.error = m_options.script->getFile() + ":" + std::to_string(entry.line) + ": " + what +
                       " at frame " + std::to_string(frame) + why;
        return false;
    };
    if (entry.kind == Kind::Press) {
        const std::string what = "press " + std::to_string(entry.tag);
        engine::Node* button = topmostTagged(director()->getRunningScene(), entry.tag);
        if (!button) return fail(what, ": no button tagged " + std::to_string(entry.tag) + " is shown");
        const engine::Size size = button->getContentSize();
        const engine::Vec2 middle =
            button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        m_runner.touchBegan(middle);
        enqueue({frame + 1, Kind::Ended, middle});
        return true;
    }
    const std::string what = entry.kind == Kind::Swap
                                 ? "swap " + std::to_string(entry.row) + " " + std::to_string(entry.col) +
                                       " " + std::to_string(entry.row2) + " " + std::to_string(entry.col2)
                                 : "prop " + std::to_string(entry.tag) + " " + std::to_string(entry.row) +
                                       " " + std::to_string(entry.col);
    CookGameScene* level = gameScene();
    CookMapLayer* board = level ? level->getMapLayer() : nullptr;
    if (!board) return fail(what, ": no level is being played");
    const std::string offBoard = " is off the board of level " + std::to_string(level->getLevel());
    if (!board->isInside(entry.row, entry.col) ||
        (entry.kind == Kind::Swap && !board->isInside(entry.row2, entry.col2)))
        return fail(what, offBoard);
    engine::Vec2 from, to;
    if (entry.kind == Kind::Swap) {
        from = board->positionOfItem(entry.row, entry.col);
        to = board->positionOfItem(entry.row2, entry.col2);
    } else {
        const std::optional<engine::Vec2> button = board->propButtonPoint(entry.tag);
        const std::optional<engine::Vec2> drop = board->propDropPoint(entry.tag, entry.row, entry.col);
        if (!button || !drop)
            return fail(what, ": level " + std::to_string(level->getLevel()) + " shows no prop button " +
                                  std::to_string(entry.tag));
        from = *button;
        to = *drop;
    }
    m_runner.touchBegan(from);
    enqueue({frame + 1, Kind::Moved, to});
    enqueue({frame + 2, Kind::Ended, to});
    return true;
}

// --- the skilled bot's look-ahead ---

bool AutoplaySession::mayPlayAhead(std::string& why) const {
    if (!m_options.recordPath.empty())
        why = "the skilled bot plays ahead in copies of the game, whose touches would go into " +
              m_options.recordPath + " too: record another bot's game";
    else if (engine::KeyValueStore::getInstance().isPersistent() &&
             engine::KeyValueStore::getInstance().getPath() != ":memory:")
        why = "the skilled bot plays ahead in copies of the game, which would write to the save " +
              engine::KeyValueStore::getInstance().getPath() + " too: let it play on a save of its own";
    return why.empty();
}

namespace {

// What a copy says about the swap it played: the objectives' progress it made (0 to 1, far the most),
// a win, the specials it left for later and, least, the points it scored.
double aheadValue(CookGameLayer& layer, CookMapLayer& board, double progressBefore, int scoreBefore) {
    if (layer.getOutcome() == CookGameLayer::Outcome::Won ||
        CookUserData::sharedUserData()->getisGameCompleted())
        return 1000.0 + layer.getLimitLeft();
    int specials = 0;
    for (CookGameObj* piece : board.getObjMatrix())
        if (piece && piece->getObjSkillType() != SkillNone) ++specials;
    return 100.0 * (ObjectiveState::progress(ObjectiveState::read(layer)) - progressBefore) + 2.0 * specials +
           (layer.getScore() - scoreBefore) / 1000.0;
}

}  // namespace

double AutoplaySession::playAhead(CookGameScene& level, const SwapFinder::Swap& swap) {
    CookGameLayer* layer = level.getGameLayer();
    CookMapLayer* board = level.getMapLayer();
    const double progressBefore = ObjectiveState::progress(ObjectiveState::read(*layer));
    const int scoreBefore = layer->getScore();
    const int movesBefore = layer->getMovesUsed();
    int fds[2];
    if (pipe(fds) != 0) return swap.value();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return swap.value();
    }
    if (pid == 0) {
        // The copy: silent, with its own future, gone without a trace when it has answered.
        close(fds[0]);
        engine::Log::setSink([](engine::LogLevel, const std::string&) {});
        CookAnalyticsLog::getInstance().setPath("");
        director()->getRandom().setSeed(m_options.seed * 0x9e3779b97f4a7c15ull +
                                        static_cast<std::uint64_t>(movesBefore));
        const engine::Vec2 from = board->positionOfItem(swap.row, swap.col);
        const engine::Vec2 to = board->positionOfItem(swap.row2, swap.col2);
        m_runner.touchBegan(from);
        m_runner.step();
        m_runner.touchMoved(to);
        m_runner.step();
        m_runner.touchEnded(to);
        // Until the board is at rest again (its counters settled), the level is won, or a long while.
        for (int frame = 0, quiet = 0; frame < 20 * 60 && quiet < kRestFrames; ++frame) {
            m_runner.step();
            if (layer->getOutcome() != CookGameLayer::Outcome::Playing ||
                CookUserData::sharedUserData()->getisGameCompleted())
                break;
            quiet = layer->getMovesUsed() != movesBefore && boardQuiet(level) ? quiet + 1 : 0;
        }
        const double value = aheadValue(*layer, *board, progressBefore, scoreBefore);
        const ssize_t written = write(fds[1], &value, sizeof value);
        _exit(written == sizeof value ? 0 : 1);
    }
    close(fds[1]);
    double value = 0;
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fds[0], reinterpret_cast<char*>(&value) + got, sizeof value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return got == sizeof value ? value : swap.value();
}
