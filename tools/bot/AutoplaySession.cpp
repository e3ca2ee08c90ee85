#include "tools/bot/AutoplaySession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "Classes/app/CookUserData.h"
#include "Classes/board/CookBoardCheck.h"
#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/CookMoveMode.h"
#include "Classes/play/CookGameLayer.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/play/CookPlayDialog.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "platform/headless/HeadlessRunner.h"
#include "tools/bot/StateDump.h"
#include "tools/bot/SwapFinder.h"
#include "tools/bot/TouchRecorder.h"

namespace {

using Kind = InputScript::Entry::Kind;

// Frames the bot waits between taps on a dialog (its buttons ignore touches for 0.6 s after one).
constexpr long long kTapInterval = 45;
// Screens over the level that stop the bot from moving.
constexpr int kScreens[] = {CookGameScene::kTagWin,     CookGameScene::kTagLose,
                            CookGameScene::kTagPause,   CookGameScene::kTagContinue,
                            CookGameScene::kTagBuyProp, CookGameScene::kTagTutorial,
                            CookGameScene::kTagRating};
constexpr std::size_t kMaxProblems = 8;
// Frames a script's run waits on an offer a loss opened before it counts as the end.
constexpr long long kOfferWait = 60;

std::string number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

std::string AutoplaySession::Report::jsonLine() const {
    std::string line =
        "{\"level\":" + std::to_string(level) + ",\"seed\":" + std::to_string(seed) + ",\"bot\":\"" + bot +
        "\",\"result\":\"" + result + "\",\"score\":" + std::to_string(score) +
        ",\"stars\":" + std::to_string(stars) + ",\"moves_used\":" + std::to_string(movesUsed) +
        ",\"limit_left\":" + std::to_string(limitLeft) + ",\"frames\":" + std::to_string(frames) +
        ",\"simulated_seconds\":" + number(simulatedSeconds, 3) + ",\"wall_ms\":" + number(wallMs, 1);
    if (!problems.empty()) line += ",\"board_problems\":" + std::to_string(problems.size());
    return line + "}";
}

AutoplaySession::AutoplaySession(engine::headless::HeadlessRunner& runner, Options options)
    : m_runner(runner), m_options(std::move(options)), m_bot(m_options.botKind, m_options.seed) {}

CookGameScene* AutoplaySession::gameScene() const {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    auto* scene =
        running ? dynamic_cast<CookGameScene*>(running->getChildByTag(CookGameScene::kTag)) : nullptr;
    // A level being left has given its objects up; the next scene takes over in the next frame.
    return scene && !scene->isLeaving() ? scene : nullptr;
}

bool AutoplaySession::queueScript(Report& report) {
    if (!m_options.script) return true;
    CookMapLayer* board = nullptr;
    for (const InputScript::Entry& entry : m_options.script->getEntries()) {
        switch (entry.kind) {
            case Kind::Began:
            case Kind::Moved:
            case Kind::Ended:
                m_touches.push_back({entry.frame, entry.kind, entry.point});
                break;
            case Kind::Swap: {
                if (!board) {
                    CookGameScene* scene = gameScene();
                    board = scene ? scene->getMapLayer() : nullptr;
                }
                if (!board || !board->isInside(entry.row, entry.col) ||
                    !board->isInside(entry.row2, entry.col2)) {
                    report.error = m_options.script->getFile() + ":" + std::to_string(entry.line) +
                                   ": swap " + std::to_string(entry.row) + " " + std::to_string(entry.col) +
                                   " " + std::to_string(entry.row2) + " " + std::to_string(entry.col2) +
                                   " is off the board of level " + std::to_string(m_options.level);
                    return false;
                }
                const engine::Vec2 from = board->positionOfItem(entry.row, entry.col);
                const engine::Vec2 to = board->positionOfItem(entry.row2, entry.col2);
                m_touches.push_back({entry.frame, Kind::Began, from});
                m_touches.push_back({entry.frame + 1, Kind::Moved, to});
                m_touches.push_back({entry.frame + 2, Kind::Ended, to});
                break;
            }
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
    return true;
}

bool AutoplaySession::botMayMove(CookGameScene& scene) const {
    CookGameLayer* layer = scene.getGameLayer();
    CookMapLayer* board = scene.getMapLayer();
    if (!layer || !board || !scene.isStarted()) return false;
    if (layer->getOutcome() != CookGameLayer::Outcome::Playing) return false;
    if (CookUserData::sharedUserData()->getisGameCompleted() || layer->getLimitLeft() < 1) return false;
    for (int tag : kScreens)
        if (scene.getChildByTag(tag)) return false;
    auto* mode = dynamic_cast<CookMoveMode*>(board->getRemoveLogic());
    if (!mode || !mode->getIsInputAllowed() || mode->getIsShuffle() || mode->getIsTouchDown()) return false;
    // The mode decides on input before its scan: in the frame a chain is found it still takes a touch,
    // though the move that follows would come too late. The bot waits for a board at rest.
    if (layer->isMove()) return false;
    for (CookGameObj* piece : board->getObjMatrix())
        if (piece && piece->getIsNeedRemove()) return false;
    return true;
}

void AutoplaySession::botMove(CookGameScene& scene, long long frame) {
    CookMapLayer* board = scene.getMapLayer();
    const std::vector<SwapFinder::Swap> swaps = SwapFinder::find(*board);
    const int chosen = m_bot.choose(swaps);
    if (chosen < 0) return;  // a stuck board is shuffled by the game
    const SwapFinder::Swap& swap = swaps[chosen];
    // Began on the piece, moved into its neighbour's square, ended there.
    const engine::Vec2 from = board->positionOfItem(swap.row, swap.col);
    const engine::Vec2 to = board->positionOfItem(swap.row2, swap.col2);
    m_touches.push_back({frame, Kind::Began, from});
    m_touches.push_back({frame + 1, Kind::Moved, to});
    m_touches.push_back({frame + 2, Kind::Ended, to});
}

void AutoplaySession::tap(engine::Vec2 point, long long frame) {
    m_touches.push_back({frame, Kind::Began, point});
    m_touches.push_back({frame + 1, Kind::Ended, point});
    m_tapFrame = frame;
}

bool AutoplaySession::declineOffers(CookGameScene& scene, long long frame) {
    if (scene.getChildByTag(CookGameScene::kTagLose)) return true;
    if (m_nextTouch < m_touches.size() || (m_tapFrame >= 0 && frame - m_tapFrame < kTapInterval))
        return false;
    if (auto* offer = dynamic_cast<CookPlayDialog*>(scene.getChildByTag(CookGameScene::kTagContinue)))
        tap(offer->buttonCenter(CookGameScene::kButtonDecline), frame);
    else if (auto* rating = dynamic_cast<CookPlayDialog*>(scene.getChildByTag(CookGameScene::kTagRating)))
        tap(rating->buttonCenter(CookGameScene::kButtonRateClose), frame);
    return false;
}

void AutoplaySession::writeDump(CookGameScene& scene, long long frame) {
    m_dumps += StateDump::json(scene, frame) + "\n";
}

bool AutoplaySession::run(Report& report) {
    engine::Director* director = engine::Director::getInstance();
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    report.level = m_options.level;
    report.seed = m_options.seed;
    report.bot = m_options.bot ? PlayBot::kindName(m_options.botKind) : "input";
    report.result = "error";

    // Store entries the script asks for, before the level reads them.
    if (m_options.script)
        for (const InputScript::Entry& entry : m_options.script->getEntries())
            if (entry.kind == Kind::Set) store.setIntegerForKey(entry.key, entry.value);

    TouchRecorder recorder;
    if (!m_options.recordPath.empty()) {
        if (!recorder.start(m_options.recordPath, m_options.level, m_options.seed, report.error))
            return false;
    }

    CookUserData::sharedUserData()->currentLevel = m_options.level;
    engine::Scene* scene = CookGameScene::scene();
    auto* game = dynamic_cast<CookGameScene*>(scene->getChildByTag(CookGameScene::kTag));
    if (!game || !game->getMapLayer()) {
        report.error = "level " + std::to_string(m_options.level) + " cannot be played (see the log above)";
        return false;
    }
    m_runner.run(scene);
    if (!queueScript(report)) return false;

    // Nothing is looked at: frames are not drawn.
    engine::Renderer* renderer = director->getRenderer();
    director->setRenderer(nullptr);
    const auto wallStart = std::chrono::steady_clock::now();
    const long long lastScripted = m_options.script ? m_options.script->lastFrame() : -1;
    std::size_t nextDump = 0;
    long long lastProgress = static_cast<long long>(director->getTotalFrames());
    int movesSeen = 0;
    long long lostFrame = -1;
    bool sawLevel = false;
    struct Seen {
        int score = 0, stars = 0, movesUsed = 0, limitLeft = 0;
        long long frame = 0;
    } last;
    std::string lastDump;
    CookGameLayer::Outcome lastOutcome = CookGameLayer::Outcome::Playing;
    std::string result;

    for (;;) {
        const long long frame = static_cast<long long>(director->getTotalFrames());
        CookGameScene* current = gameScene();
        CookGameLayer* layer = current ? current->getGameLayer() : nullptr;

        // State first, then the touches of this frame.
        while (nextDump < m_dumpFrames.size() && m_dumpFrames[nextDump] <= frame) {
            if (current && m_dumpFrames[nextDump] == frame) writeDump(*current, frame);
            ++nextDump;
        }
        if (m_options.frameLimit >= 0 && frame >= m_options.frameLimit) {
            result = m_options.bot ? "stuck" : "playing";
            break;
        }
        if (!current || !layer) {
            // The level was left (a retry, the next level or the menu pressed on its screens).
            if (sawLevel) {
                result = lastOutcome == CookGameLayer::Outcome::Won    ? "win"
                         : lastOutcome == CookGameLayer::Outcome::Lost ? "lose"
                                                                       : "left";
                break;
            }
            if (frame - std::max(lastScripted, lastProgress) > m_options.idleLimit) {
                result = "stuck";
                break;
            }
        } else {
            sawLevel = true;
            lastOutcome = layer->getOutcome();
            last = {layer->getScore(), layer->getStarNum(), layer->getMovesUsed(), layer->getLimitLeftAtEnd(),
                    frame};
            // A screen over the level can leave it: keep its state for the end.
            if (!m_options.dumpPath.empty()) {
                bool screen = false;
                for (int tag : kScreens) screen = screen || current->getChildByTag(tag);
                lastDump = screen ? StateDump::json(*current, frame) : std::string();
            }
            if (layer->getMovesUsed() != movesSeen) {
                movesSeen = layer->getMovesUsed();
                lastProgress = frame;
            }
            const CookGameLayer::Outcome outcome = layer->getOutcome();
            if (m_options.bot) {
                if (outcome == CookGameLayer::Outcome::Won) {
                    result = "win";
                    break;
                }
                if (outcome == CookGameLayer::Outcome::Lost) {
                    lastProgress = std::max(lastProgress, frame - 1);
                    if (declineOffers(*current, frame)) {
                        result = "lose";
                        break;
                    }
                } else if (m_nextTouch >= m_touches.size() && botMayMove(*current)) {
                    botMove(*current, frame);
                }
                if (frame - lastProgress > m_options.idleLimit) {
                    result = "stuck";
                    break;
                }
            } else if (frame > lastScripted && m_nextTouch >= m_touches.size()) {
                // The script is done: stop once the level has ended or the board is at rest.
                CookMapLayer* board = current->getMapLayer();
                auto* mode = board ? dynamic_cast<CookMoveMode*>(board->getRemoveLogic()) : nullptr;
                const bool resting =
                    current->isStarted() && mode && mode->getIsInputAllowed() && !layer->isMove();
                if (outcome == CookGameLayer::Outcome::Won) {
                    result = "win";
                    break;
                }
                if (outcome == CookGameLayer::Outcome::Lost) {
                    // Ends on the lose screen, or after a while on an offer the script left open.
                    if (lostFrame < 0) lostFrame = frame;
                    if (current->getChildByTag(CookGameScene::kTagLose) ||
                        frame - std::max(lastScripted, lostFrame) > kOfferWait) {
                        result = "lose";
                        break;
                    }
                } else if (resting && !CookUserData::sharedUserData()->getisGameCompleted() &&
                           !layer->isTargetMet() && !layer->getLimitReached()) {
                    // At rest with nothing about to end the level (the periodic check would end it).
                    result = "playing";
                    break;
                } else if (frame - std::max(lastScripted, lastProgress) > m_options.idleLimit) {
                    result = "stuck";
                    break;
                }
            }
        }

        while (m_nextTouch < m_touches.size() && m_touches[m_nextTouch].frame <= frame) {
            const Touch& touch = m_touches[m_nextTouch++];
            switch (touch.phase) {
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

        m_runner.step();
        if (m_options.checkBoard && report.problems.size() < kMaxProblems) {
            if (CookGameScene* checked = gameScene(); checked && checked->getMapLayer())
                for (const std::string& problem : CookBoardCheck::problems(*checked->getMapLayer()))
                    if (report.problems.size() < kMaxProblems)
                        report.problems.push_back("frame " + std::to_string(director->getTotalFrames()) +
                                                  ": " + problem);
        }
    }

    const auto wallEnd = std::chrono::steady_clock::now();
    director->setRenderer(renderer);
    const long long frames = static_cast<long long>(director->getTotalFrames());
    report.result = result;
    report.frames = frames;
    report.simulatedSeconds = static_cast<double>(frames) * m_runner.frameStep();
    report.wallMs = std::chrono::duration<double, std::milli>(wallEnd - wallStart).count();
    report.score = last.score;
    report.stars = last.stars;
    report.movesUsed = last.movesUsed;
    report.limitLeft = last.limitLeft;
    if (CookGameScene* shown = gameScene(); shown && shown->getGameLayer()) {
        CookGameLayer* layer = shown->getGameLayer();
        report.score = layer->getScore();
        report.stars = layer->getStarNum();
        report.movesUsed = layer->getMovesUsed();
        report.limitLeft = layer->getLimitLeftAtEnd();
        if (!m_options.dumpPath.empty()) writeDump(*shown, frames);
    } else if (!lastDump.empty()) {
        // The level was left: its last state on the screen that left it.
        m_dumps += lastDump + "\n";
    }
    if (!m_options.dumpPath.empty()) {
        std::ofstream out(m_options.dumpPath, std::ios::binary | std::ios::trunc);
        if (!out) {
            report.error = m_options.dumpPath + ": cannot write the state dump";
            return false;
        }
        out << m_dumps;
    }
    recorder.stop();
    return true;
}
