#include "tools/estimate/WarmPlayer.h"

#include "Classes/app/AppDelegate.h"
#include "Classes/app/CookAnalyticsLog.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/data/CookLevelData.h"
#include "Classes/play/CookGameLayer.h"
#include "Classes/play/CookGameScene.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

// What a play leaves behind that the next one must not see. The application's own teardown
// releases the rest of the game's singletons.
void resetProcessState() {
    engine::Director::destroyInstance();
    engine::KeyValueStore::destroyInstance();
    CookConfigData::destroyInstance();
}

// The level's end state, read while its scene is still up.
void readLevelEnd(PlayRecord& record) {
    const CookLevelData* data = CookLevelData::getInstance();
    record.limitKind = data->levelTpye == kTimeLimit ? "seconds" : "moves";
    record.limit = data->levelCondition;
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    auto* level =
        running ? dynamic_cast<CookGameScene*>(running->getChildByTag(CookGameScene::kTag)) : nullptr;
    if (level && level->getGameLayer()) record.objectives = ObjectiveState::read(*level->getGameLayer());
    record.progress = record.won() ? 1.0 : ObjectiveState::progress(record.objectives);
}

}  // namespace

WarmPlayer::WarmPlayer() {
    resetProcessState();
    // Every play reads the same files: the tables, the level, the layouts, the pictures' headers.
    engine::FileUtils::getInstance().setKeepsContents(true);
}

WarmPlayer::~WarmPlayer() {
    resetProcessState();
    engine::FileUtils::getInstance().setKeepsContents(false);
    engine::KeyValueStore::setDatabasePath("");
}

bool WarmPlayer::play(const AutoplaySession::Options& options, PlayRecord& record, std::string& error) {
    // A fresh save of its own, as the launcher gives a bot: nothing of the last play's progress.
    engine::KeyValueStore::setDatabasePath(":memory:");
    bool ok = false;
    {
        engine::headless::HeadlessRunner runner(1.0 / 60.0, options.seed,
                                                engine::headless::HeadlessRunner::Drawing::None);
        AppDelegate app;
        // Runs on a save in memory record no analytics.
        CookAnalyticsLog::getInstance().setPath("");
        if (app.applicationDidFinishLaunching()) {
            AutoplaySession session(runner, options);
            AutoplaySession::Report report;
            ok = session.run(report);
            if (ok) {
                record = PlayRecord();
                record.botLine = report.jsonLine();
                record.level = report.level;
                record.seed = report.seed;
                record.bot = report.bot;
                record.result = AutoplaySession::resultName(report.result);
                record.score = report.score;
                record.stars = report.stars;
                record.movesUsed = report.movesUsed;
                record.limitLeft = report.limitLeft;
                record.frames = report.frames;
                record.simulatedSeconds = report.simulatedSeconds;
                readLevelEnd(record);
            } else {
                // A level file that was refused says best what is wrong with it, and where.
                const CookLevelLoadResult& load = CookLevelData::getInstance()->getLoadResult();
                error = !load.ok && !load.file.empty() ? load.describe() : report.error;
            }
        } else {
            error = "the game cannot start (see the log above)";
        }
        // The scenes leave while the singletons they use still exist.
        engine::Director::destroyInstance();
    }
    resetProcessState();
    return ok;
}
