// The game's own frame: the game launched as on the desktop and drawn off-screen at 720 × 1280
// through the GLES2 renderer (llvmpipe without a GPU), while the greedy bot plays level 3. Every
// iteration is one frame of the benchmark's kind, stepped with the frame's GL work finished:
//   GameFrame/Menu        the main menu
//   GameFrame/QuietBoard  level 3 (seed 1) at rest after its intro, nobody touching
//   GameFrame/Cascade     level 3 (seed 1) while the bot's moves clear, fall and refill
//   GameFrame/Bonus       level 3 (seed 3, then 2) from the objectives met to the win screen
// Frames that are not of the kind (the intro, the level's tutorial, taken as the autoplay bot
// takes it, the board at rest between moves) run untimed.
// Counters: the frame's median and 95th percentile in ms, the processor time of all threads per
// frame (cpu_ms, median: the work, which the machine's load changes less), and per frame (medians)
// the renderer's draw calls, texture binds, vertices, batch breaks and large quads left out under
// opaque ones (occluded_quads); at the end, the resident memory and the pixel memory the renderer
// holds (gl_texture_mb: textures, targets, stencils).
//   build/cook_bench --benchmark_filter=GameFrame
#ifdef COOK_HAVE_SDL

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Classes/app/AppDelegate.h"
#include "Classes/app/CookUserData.h"
#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/CookMoveMode.h"
#include "Classes/play/CookGameLayer.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/GlContext.h"
#include "tools/bot/LessonBot.h"
#include "tools/bot/PlayBot.h"
#include "tools/bot/SwapFinder.h"

using namespace engine;

namespace {

constexpr int kLevel = 3;
constexpr int kWide = 720, kHigh = 1280;
constexpr long long kFrames = 300;  // timed frames per benchmark

enum class FrameKind { Menu, Intro, Lesson, Quiet, Cascade, Bonus, Ended };

double processSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double residentMegabytes() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atof(line + 6);
    std::fclose(f);
    return kb / 1024.0;
}

// One launched game drawing into an off-screen image, with the greedy bot at hand.
class GameRig {
public:
    explicit GameRig(std::uint64_t seed) : bot_(PlayBot::Kind::Greedy, seed) {
        Log::setMinimumLevel(LogLevel::Error);
        KeyValueStore::setDatabasePath(":memory:");
        if (!context_.open("cook-bench", 64, 64, sdl::GlContext::Mode::Offscreen, error_)) return;
        renderer_ = std::make_unique<gles::GlesRenderer>();
        if (!renderer_->isReady()) {
            error_ = renderer_->error();
            renderer_.reset();
            return;
        }
        runner_ = std::make_unique<headless::HeadlessRunner>(1.0 / 60.0, seed);
        Director* director = Director::getInstance();
        director->setRenderer(renderer_.get());
        director->setFrameSize(kWide, kHigh);
        renderer_->beginCapture(kWide, kHigh);
        app_ = std::make_unique<AppDelegate>();
        if (!app_->applicationDidFinishLaunching()) {
            error_ = "the game did not launch";
            close();
        }
    }
    ~GameRig() { close(); }

    bool ready() const { return app_ != nullptr; }
    const std::string& error() const { return error_; }

    bool openLevel(int level) {
        CookUserData::sharedUserData()->currentLevel = level;
        Scene* scene = CookGameScene::scene();
        auto* game = dynamic_cast<CookGameScene*>(scene->getChildByTag(CookGameScene::kTag));
        if (!game || !game->getMapLayer()) return false;
        runner_->run(scene);
        return true;
    }

    CookGameScene* game() const {
        Scene* running = Director::getInstance()->getRunningScene();
        return running ? dynamic_cast<CookGameScene*>(running->getChildByTag(CookGameScene::kTag)) : nullptr;
    }

    // What the next frame shows.
    FrameKind kind() const {
        CookGameScene* scene = game();
        if (!scene) return FrameKind::Menu;
        CookGameLayer* layer = scene->getGameLayer();
        if (!layer || scene->getChildByTag(CookGameScene::kTagWin) ||
            scene->getChildByTag(CookGameScene::kTagLose) ||
            layer->getOutcome() != CookGameLayer::Outcome::Playing)
            return FrameKind::Ended;
        // The objectives are met: the bonus runs until the win is recorded.
        if (CookUserData::sharedUserData()->getisGameCompleted()) return FrameKind::Bonus;
        if (!scene->isStarted()) return FrameKind::Intro;
        // The level's tutorial is taken before the board's frames are timed.
        if (!CookTutorialManager::getInstance()->isTutorialEnd()) return FrameKind::Lesson;
        return atRest(*scene) && touches_.empty() ? FrameKind::Quiet : FrameKind::Cascade;
    }

    // The bot's next swap as three touches on three frames; false when it has none to make.
    bool botMove() {
        CookGameScene* scene = game();
        if (!scene || !atRest(*scene) || !touches_.empty()) return false;
        CookMapLayer* board = scene->getMapLayer();
        const std::vector<SwapFinder::Swap> swaps = SwapFinder::find(*board);
        const int chosen = bot_.choose(swaps);
        if (chosen < 0) return false;
        const SwapFinder::Swap& swap = swaps[chosen];
        const Vec2 from = board->positionOfItem(swap.row, swap.col);
        const Vec2 to = board->positionOfItem(swap.row2, swap.col2);
        touches_.push_back({0, from});
        touches_.push_back({1, to});
        touches_.push_back({2, to});
        return true;
    }

    // Taps a tutorial's text away or makes its lesson's swap, as the bot of the autoplay does.
    void takeLesson() {
        CookGameScene* scene = game();
        if (!scene || !touches_.empty()) return;
        const LessonBot::Action action = LessonBot(false).decide(*scene, atRest(*scene));
        if (action.kind == LessonBot::Action::Kind::Tap) {
            touches_.push_back({0, action.point});
            touches_.push_back({2, action.point});
        } else if (action.kind == LessonBot::Action::Kind::Swap) {
            CookMapLayer* board = scene->getMapLayer();
            touches_.push_back({0, board->positionOfItem(action.row, action.col)});
            touches_.push_back({1, board->positionOfItem(action.row2, action.col2)});
            touches_.push_back({2, board->positionOfItem(action.row2, action.col2)});
        }
    }

    // One frame drawn and finished; returns its wall time in seconds (and in `cpu` the processor
    // time of every thread, the GL's included: the work done, whatever else the machine runs).
    double frame(double* cpu = nullptr) {
        if (!touches_.empty()) {
            const Touch touch = touches_.front();
            touches_.pop_front();
            if (touch.phase == 0)
                runner_->touchBegan(touch.point);
            else if (touch.phase == 1)
                runner_->touchMoved(touch.point);
            else
                runner_->touchEnded(touch.point);
        }
        const double cpuStart = processSeconds();
        const auto start = std::chrono::steady_clock::now();
        runner_->step();
        renderer_->finish();
        const auto end = std::chrono::steady_clock::now();
        if (cpu) *cpu = processSeconds() - cpuStart;
        return std::chrono::duration<double>(end - start).count();
    }

    const RenderStats& stats() const { return renderer_->statsLastFrame(); }

private:
    struct Touch {
        int phase;  // 0 began, 1 moved, 2 ended
        Vec2 point;
    };

    // Nothing moves, falls or is removed, and the board takes a touch.
    static bool atRest(CookGameScene& scene) {
        CookGameLayer* layer = scene.getGameLayer();
        CookMapLayer* board = scene.getMapLayer();
        if (!layer || !board || !scene.isStarted() || layer->getLimitLeft() < 1) return false;
        auto* mode = dynamic_cast<CookMoveMode*>(board->getRemoveLogic());
        if (!mode || !mode->getIsInputAllowed() || mode->getIsShuffle() || mode->getIsTouchDown())
            return false;
        if (layer->isMove()) return false;
        for (CookGameObj* piece : board->getObjMatrix())
            if (piece && piece->getIsNeedRemove()) return false;
        return true;
    }

    void close() {
        if (runner_) Director::destroyInstance();  // the scenes leave while the game's singletons exist
        app_.reset();
        runner_.reset();
        renderer_.reset();
        KeyValueStore::destroyInstance();
    }

    sdl::GlContext context_;
    std::string error_;
    std::unique_ptr<gles::GlesRenderer> renderer_;
    std::unique_ptr<headless::HeadlessRunner> runner_;
    std::unique_ptr<AppDelegate> app_;
    PlayBot bot_;
    std::deque<Touch> touches_;
};

// Per-frame figures of one benchmark, reported as medians and the 95th percentile.
class FrameFigures {
public:
    void add(double seconds, double cpuSeconds, const RenderStats& stats) {
        ms_.push_back(seconds * 1000);
        cpuMs_.push_back(cpuSeconds * 1000);
        drawCalls_.push_back(stats.drawCalls);
        binds_.push_back(stats.textureBinds);
        vertices_.push_back(stats.vertices);
        breaks_.push_back(stats.breaks());
        occluded_.push_back(stats.occludedQuads);
        textureMb_ = static_cast<double>(stats.textureBytes) / (1024.0 * 1024.0);
    }
    void report(benchmark::State& state) const {
        state.counters["median_ms"] = quantile(ms_, 0.5);
        state.counters["p95_ms"] = quantile(ms_, 0.95);
        state.counters["cpu_ms"] = quantile(cpuMs_, 0.5);
        state.counters["draw_calls"] = quantile(drawCalls_, 0.5);
        state.counters["draw_calls_max"] = quantile(drawCalls_, 1.0);
        state.counters["texture_binds"] = quantile(binds_, 0.5);
        state.counters["vertices"] = quantile(vertices_, 0.5);
        state.counters["batch_breaks"] = quantile(breaks_, 0.5);
        state.counters["occluded_quads"] = quantile(occluded_, 0.5);
        state.counters["rss_mb"] = residentMegabytes();
        state.counters["gl_texture_mb"] = textureMb_;
    }

private:
    static double quantile(std::vector<double> values, double q) {
        if (values.empty()) return 0;
        std::sort(values.begin(), values.end());
        const std::size_t index = std::min(
            values.size() - 1, static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5));
        return values[index];
    }

    std::vector<double> ms_, cpuMs_, drawCalls_, binds_, vertices_, breaks_, occluded_;
    double textureMb_ = 0;  // at the last frame
};

// Times frames of the `wanted` kind, running the frames in between untimed (the bot moving when the
// board is at rest); when a game ends first, a new one starts with the next seed.
void timeFrames(benchmark::State& state, FrameKind wanted, const std::vector<std::uint64_t>& seeds) {
    std::size_t nextSeed = 0;
    auto start = [&](std::unique_ptr<GameRig>& rig) {
        rig.reset();
        rig = std::make_unique<GameRig>(seeds[nextSeed++ % seeds.size()]);
        if (!rig->ready()) return false;
        if (wanted == FrameKind::Menu) {
            for (int i = 0; i < 2; ++i) rig->frame();  // the first frames upload the menu's art
            return true;
        }
        return rig->openLevel(kLevel);
    };
    std::unique_ptr<GameRig> rig;
    if (!start(rig)) {
        state.SkipWithError(("cannot run the game: " + (rig ? rig->error() : std::string())).c_str());
        return;
    }
    FrameFigures figures;
    for (auto _ : state) {
        // Untimed frames until the next one is of the wanted kind.
        for (int guard = 0;; ++guard) {
            const FrameKind now = rig->kind();
            if (now == wanted) break;
            if (now == FrameKind::Ended || guard > 60 * 600) {
                if (!start(rig)) {
                    state.SkipWithError("cannot restart the game");
                    return;
                }
                continue;
            }
            if (now == FrameKind::Quiet) rig->botMove();
            if (now == FrameKind::Lesson) rig->takeLesson();
            rig->frame();
        }
        double cpu = 0;
        const double seconds = rig->frame(&cpu);
        state.SetIterationTime(seconds);
        figures.add(seconds, cpu, rig->stats());
    }
    figures.report(state);
}

void GameFrameMenu(benchmark::State& state) {
    timeFrames(state, FrameKind::Menu, {1});
}
void GameFrameQuietBoard(benchmark::State& state) {
    timeFrames(state, FrameKind::Quiet, {1});
}
void GameFrameCascade(benchmark::State& state) {
    timeFrames(state, FrameKind::Cascade, {1, 2, 3});
}
void GameFrameBonus(benchmark::State& state) {
    timeFrames(state, FrameKind::Bonus, {3, 2});
}

BENCHMARK(GameFrameMenu)
    ->Name("GameFrame/Menu")
    ->UseManualTime()
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GameFrameQuietBoard)
    ->Name("GameFrame/QuietBoard")
    ->UseManualTime()
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GameFrameCascade)
    ->Name("GameFrame/Cascade")
    ->UseManualTime()
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GameFrameBonus)
    ->Name("GameFrame/Bonus")
    ->UseManualTime()
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // COOK_HAVE_SDL
