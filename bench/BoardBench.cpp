// The board: building a 9 × 9 board from its level file, and one quiet board frame (nothing being
// removed), with the heap allocations of that frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Classes/app/CookUserData.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/MyArmaturePool.h"
#include "Classes/play/CookGameScene.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "platform/headless/HeadlessRunner.h"

namespace fs = std::filesystem;

namespace {

// The game's own content (tables and art) with one extra 9 × 9 level of random pieces, a cell layer
// and a few overlays, found first through a search path.
class BoardBenchContent {
public:
    BoardBenchContent() {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        root_ = fs::temp_directory_path() / ("cook-board-bench-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "CookLevel");
        std::string tiles, pieces, overlays;
        for (int r = 0; r < 9; ++r) {
            std::string t, p, o;
            for (int c = 0; c < 9; ++c) {
                t += std::string(c ? ", " : "") + ((r + c) % 7 == 0 ? "\"1\"" : "\"X\"");
                p += std::string(c ? ", " : "") + "\"@\"";
                o += std::string(c ? ", " : "") + (r == 4 && c % 4 == 0 ? "\"C\"" : "\"@\"");
            }
            tiles += std::string(r ? ", " : "") + "[" + t + "]";
            pieces += std::string(r ? ", " : "") + "[" + p + "]";
            overlays += std::string(r ? ", " : "") + "[" + o + "]";
        }
        std::ofstream(root_ / "CookLevel" / "1.json")
            << "{\"board\": {\"visibleSize\": {\"width\": 9, \"height\": 9}, \"tiles\": [" << tiles
            << "], \"pieces\": [" << pieces << "], \"subjoin\": [" << overlays
            << "]}, \"Objective\": {\"levelTpye\": 1, \"levelCondition\": 20, \"targetType\": 1, \"target\": "
               "500},"
               " \"gemSpawnChance\": {\"A\": 10, \"B\": 10, \"C\": 10, \"D\": 10, \"E\": 10}, "
               "\"ActionChance\": {},"
               " \"levelMasteryScore1\": 1, \"levelMasteryScore2\": 2, \"levelMasteryScore3\": 3}";
        oldPaths_ = files.getSearchPaths();
        files.setSearchPaths({root_.string()});
        files.purgeCachedEntries();
        engine::KeyValueStore::setDatabasePath((root_ / "store.sqlite3").string());
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
    }
    ~BoardBenchContent() {
        engine::KeyValueStore::destroyInstance();
        engine::KeyValueStore::setDatabasePath("");
        engine::FileUtils::getInstance().setSearchPaths(oldPaths_);
        engine::FileUtils::getInstance().purgeCachedEntries();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

private:
    fs::path root_;
    std::vector<std::string> oldPaths_;
};

void BM_BuildBoard9x9(benchmark::State& state) {
    engine::headless::HeadlessRunner runner;
    BoardBenchContent content;
    CookMapLayer::create(1);  // the tables and the export files are read once, as at the first level
    engine::AutoreleasePool::current().drain();
    MyArmaturePool::SharedArmaturePool()->deleteArmature();
    for (auto _ : state) {
        CookMapLayer* board = CookMapLayer::create(1);
        benchmark::DoNotOptimize(board);
        state.PauseTiming();
        // Leaving the level: the pool lets go of the bodies, the board goes with the frame.
        engine::AutoreleasePool::current().drain();
        MyArmaturePool::SharedArmaturePool()->deleteArmature();
        state.ResumeTiming();
    }
    engine::Director::destroyInstance();
}
BENCHMARK(BM_BuildBoard9x9)->Unit(benchmark::kMicrosecond);

void BM_QuietBoardFrame(benchmark::State& state) {
    engine::headless::HeadlessRunner runner;
    BoardBenchContent content;
    CookMapLayer* board = CookMapLayer::create(1);
    engine::Scene* root = engine::Scene::create();
    CookGameScene* scene = CookGameScene::createForBoard();
    root->addChild(scene);
    scene->setMapLayer(board);
    runner.run(root);
    runner.step(10);  // fresh pieces settle into their first quiet frames
    const std::size_t before = cookbench::allocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        board->update(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(cookbench::allocationCount() - before) / static_cast<double>(frames);
    engine::Director::destroyInstance();
}
BENCHMARK(BM_QuietBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
