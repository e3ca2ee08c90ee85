// The swap mode and gravity on a full 9 × 9 board: one scan for chains, one move search (a board
// with moves and a stuck one, the worst case), and one frame of the board while a cascade runs, each
// with the heap allocations it makes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AllocationCounter.h"
#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/CookMoveMode.h"
#include "Classes/board/MyArmaturePool.h"
#include "Classes/play/CookGameScene.h"
#include "engine/anim/ArmatureBuilder.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "platform/headless/HeadlessRunner.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A resource root with the game's tables and two 9 × 9 levels: 1 of random pieces (the board
// start-up leaves no line), 2 of fixed pieces on which no two neighbours share a colour (no move).
class MoveBenchContent {
public:
    MoveBenchContent() {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        const fs::path shipped = files.getResourceRoot();
        root_ = fs::temp_directory_path() / ("cook-move-bench-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "CookLevel");
        fs::copy(shipped / "DocCSV", root_ / "DocCSV", fs::copy_options::recursive);
        writeLevel(1, [](int, int) { return std::string("@"); });
        writeLevel(2, [](int r, int c) { return std::string(1, static_cast<char>('A' + (c + 2 * r) % 5)); });
        oldRoot_ = files.getResourceRoot();
        files.setResourceRoot(root_.string());
        engine::KeyValueStore::setDatabasePath((root_ / "store.sqlite3").string());
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        for (const char* kind : {"Cook_A", "Cook_B", "Cook_C", "Cook_D", "Cook_E"}) {
            engine::ArmatureBuilder b(kind);
            b.bone("body", "", engine::Size(84, 84));
            b.movement(std::string(kind) + "_Static", 1.0, true);
            for (const char* suffix : {"_MoveDown", "_MoveEnd", "_SelectMe"})
                b.movement(std::string(kind) + suffix, 0.2);
            b.movement(std::string(kind) + "_Remove", 0.5).event(0.3, "RemoveEnd");
            b.registerData();
        }
    }
    ~MoveBenchContent() {
        engine::KeyValueStore::destroyInstance();
        engine::KeyValueStore::setDatabasePath("");
        engine::FileUtils::getInstance().setResourceRoot(oldRoot_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

private:
    template <typename Code>
    void writeLevel(int number, Code code) {
        std::string tiles, pieces, overlays;
        for (int r = 0; r < 9; ++r) {
            std::string t, p, o;
            for (int c = 0; c < 9; ++c) {
                t += std::string(c ? ", " : "") + "\"X\"";
                p += std::string(c ? ", " : "") + "\"" + code(r, c) + "\"";
                o += std::string(c ? ", " : "") + "\"@\"";
            }
            tiles += std::string(r ? ", " : "") + "[" + t + "]";
            pieces += std::string(r ? ", " : "") + "[" + p + "]";
            overlays += std::string(r ? ", " : "") + "[" + o + "]";
        }
        std::ofstream(root_ / "CookLevel" / (std::to_string(number) + ".json"))
            << "{\"board\": {\"visibleSize\": {\"width\": 9, \"height\": 9}, \"tiles\": [" << tiles
            << "], \"pieces\": [" << pieces << "], \"subjoin\": [" << overlays
            << "]}, \"Objective\": {\"levelTpye\": 1, \"levelCondition\": 20, \"targetType\": 1, \"target\": "
               "500}, \"gemSpawnChance\": {\"A\": 10, \"B\": 10, \"C\": 10, \"D\": 10, \"E\": 10}, "
               "\"ActionChance\": {}, \"levelMasteryScore1\": 1, \"levelMasteryScore2\": 2, "
               "\"levelMasteryScore3\": 3}";
    }

    fs::path root_;
    std::string oldRoot_;
};

// A board of `level` on the stage of a headless runner, run until its first frames are over.
struct RunningBoard {
    explicit RunningBoard(int level) {
        board = CookMapLayer::create(level);
        engine::Scene* root = engine::Scene::create();
        CookGameScene* scene = CookGameScene::createForBoard();
        root->addChild(scene);
        scene->setMapLayer(board);
        runner.run(root);
        scene->gameStart();
        runner.step(2);
        mode = static_cast<CookMoveMode*>(board->getRemoveLogic());
    }
    ~RunningBoard() {
        MyArmaturePool::SharedArmaturePool()->deleteArmature();
        engine::Director::destroyInstance();
    }
    engine::headless::HeadlessRunner runner;
    CookMapLayer* board = nullptr;
    CookMoveMode* mode = nullptr;
};

void reportAllocations(benchmark::State& state, std::size_t before, std::size_t runs) {
    state.counters["allocs_per_run"] =
        static_cast<double>(cookbench::allocationCount() - before) / static_cast<double>(runs ? runs : 1);
}

void BM_ScanFullBoard(benchmark::State& state) {
    MoveBenchContent content;
    RunningBoard running(1);
    const std::size_t before = cookbench::allocationCount();
    std::size_t runs = 0;
    for (auto _ : state) {
        running.mode->CheckAndRemoveChain();
        ++runs;
    }
    reportAllocations(state, before, runs);
}
BENCHMARK(BM_ScanFullBoard);

void BM_MoveSearch(benchmark::State& state) {
    MoveBenchContent content;
    RunningBoard running(static_cast<int>(state.range(0)));
    const std::size_t before = cookbench::allocationCount();
    std::size_t runs = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(running.mode->CheckGameStalemate());
        ++runs;
    }
    reportAllocations(state, before, runs);
}
// 1: a board with moves (the search stops at the first); 2: a stuck board (it looks everywhere).
BENCHMARK(BM_MoveSearch)->Arg(1)->Arg(2);

// One board frame (gravity, the swap mode, the pool) while pieces fall: the world is advanced by
// whole frames outside the timing, and a new cascade is started whenever the last one is over.
void BM_CascadeBoardFrame(benchmark::State& state) {
    MoveBenchContent content;
    RunningBoard running(1);
    auto falling = [&] {
        for (CookGameObj* piece : running.board->getObjMatrix())
            if (piece && piece->getActionByTag(CookMoveMode::kMoveTag)) return true;
        return false;
    };
    int wave = 0;
    std::size_t frames = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        running.runner.step();
        while (!falling()) {
            // Clear two rows so that every column falls and refills.
            const int row = 2 + (wave++ % 5);
            for (int col = 0; col < 9; ++col)
                for (int r : {row, row + 2})
                    if (CookGameObj* piece = running.board->getObj(r, col)) piece->setIsNeedRemove(true);
            for (int step = 0; step < 120 && !falling(); ++step) running.runner.step();
        }
        const std::size_t before = cookbench::allocationCount();
        state.ResumeTiming();
        running.board->update(kFrame);
        state.PauseTiming();
        allocations += cookbench::allocationCount() - before;
        ++frames;
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_CascadeBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
