/*
 * Runs the checkers over one data folder in a fixed order, while the process-wide file lookup, log
 * and data singletons are turned to that folder. The checkers share one CheckContext, which writes
 * into report_ and carries what one check found to the next. The status comes from the error count
 * alone, so warnings do not change it.
 */
#include "tools/cook-check/ContentChecker.h"

#include <filesystem>

#include "Classes/data/ActionData.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/data/CookGameObjData.h"
#include "Classes/data/CookGameSubjoinData.h"
#include "Classes/data/CookGridData.h"
#include "Classes/data/CookLevelData.h"
#include "Classes/data/UINameUtil.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "tools/cook-check/ArtChecker.h"
#include "tools/cook-check/CheckContext.h"
#include "tools/cook-check/LevelChecker.h"
#include "tools/cook-check/SoundListChecker.h"
#include "tools/cook-check/TableChecker.h"
#include "tools/cook-check/TutorialChecker.h"

namespace {

// Called on entering and on leaving the scope, so that tables of one folder are never taken for
// those of another.
void dropLoadedData() {
    CookGameObjData::destroyInstance();
    CookGridData::destroyInstance();
    CookGameSubjoinData::destroyInstance();
    ActionData::destroyInstance();
    CookConfigData::destroyInstance();
    UINameUtil::destroyInstance();
    CookLevelData::destroyInstance();
}

// Points the game's file lookup at the data folder while the checks run.
class ResourceRootScope {
public:
    explicit ResourceRootScope(const std::string& root) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        oldRoot_ = files.getResourceRoot();
        oldSearchPaths_ = files.getSearchPaths();
        // With search paths left in place, a file missing from the checked folder could be found
        // elsewhere and pass.
        files.setSearchPaths({});
        files.setResourceRoot(root);
        dropLoadedData();
        // The loaders log what they find; the report says it once, with the position.
        oldLevel_ = engine::Log::minimumLevel();
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        engine::Log::setSink([](engine::LogLevel, const std::string&) {});
    }
    ~ResourceRootScope() {
        dropLoadedData();
        engine::Log::resetSink();
        engine::Log::setMinimumLevel(oldLevel_);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(oldRoot_);
        files.setSearchPaths(oldSearchPaths_);
    }
    // A copy would restore the lookup and drop the loaded data a second time, perhaps while checks
    // still run.
    ResourceRootScope(const ResourceRootScope&) = delete;
    ResourceRootScope& operator=(const ResourceRootScope&) = delete;

private:
    std::string oldRoot_;
    std::vector<std::string> oldSearchPaths_;
    engine::LogLevel oldLevel_;
};

}  // namespace

ContentChecker::Status ContentChecker::run() {
    report_ = CheckReport();
    std::error_code ec;
    // Opening an iterator shows that the folder can be listed, which its mere existence does not.
    std::filesystem::directory_iterator probe(options_.dataDir, ec);
    if (ec || !std::filesystem::is_directory(options_.dataDir, ec)) {
        report_.error(options_.dataDir, "", "cannot read the data folder");
        return kUnreadable;
    }
    // Must outlive the checkers below, as its destructor drops the tables they read and points the
    // lookup back.
    ResourceRootScope scope(options_.dataDir);
    CheckContext context(report_);
    context.dataDir = options_.dataDir;
    context.checkArt = options_.checkArt;
    SoundListChecker(context).check();
    TableChecker(context).checkAll();
    LevelChecker(context).checkAll();
    TutorialChecker(context).check();
    if (options_.checkArt && options_.checkPlayedArt) ArtChecker(context).check();
    return report_.errorCount() > 0 ? kErrors : kClean;
}
