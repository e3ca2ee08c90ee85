// The program: the desktop start-up of the game, in a window or headless. It does what the phone's
// native entries do: set the frame size, create the application, launch it, run the loop, and
// pass focus changes on as background and foreground.
#include <chrono>
#include <cstdio>
#include <string>

#include "Classes/app/AppDelegate.h"
#include "Classes/app/CookAnalyticsLog.h"
#include "Classes/app/CookCalendar.h"
#include "Classes/app/CookGameInfo.h"
#include "Classes/app/CookSettings.h"
#include "Classes/app/CookUserData.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/data/CookLevelData.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/screens/CookNavigation.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "launcher/CommandLine.h"
#include "platform/headless/HeadlessRunner.h"
#include "tools/bot/AutoplaySession.h"
#include "tools/bot/InputScript.h"
#include "tools/bot/TouchRecorder.h"
#ifdef COOK_HAVE_SDL
#include "platform/sdl/DesktopApp.h"
#endif
#ifdef COOK_HAVE_WEB
#include <utility>
#include <vector>

#include "engine/base/NumberText.h"
#include "platform/web/UrlQuery.h"
#include "platform/web/WebApp.h"
#include "platform/web/WebPage.h"
#endif

namespace {

// Analytics go to the file asked for; a run on a save of its own in memory (the bot, a script)
// records none unless asked, so that such runs leave the player's log alone.
void configureAnalytics(const CommandLine& options) {
    if (!options.analytics.empty())
        CookAnalyticsLog::getInstance().setPath(options.analytics);
    else if (engine::KeyValueStore::getDatabasePath() == ":memory:")
        CookAnalyticsLog::getInstance().setPath("");
}

// After the normal launch: with --level, that level is played, from its objectives intro or, with
// `journey`, the way a player picks it on level selection. False when it cannot be played (the
// reason is logged).
bool showLevel(const CommandLine& options, bool journey) {
    if (options.level < 1) return true;
    const int levels = CookConfigData::SharedConfigData()->getMaxLevel();
    if (levels > 0 && options.level > levels) {
        if (levels == 1)
            std::fprintf(stderr, "%s: level %d cannot be played: there is 1 level\n", options.program.c_str(),
                         options.level);
        else
            std::fprintf(stderr, "%s: level %d cannot be played: there are %d levels (1 to %d)\n",
                         options.program.c_str(), options.level, levels, levels);
        return false;
    }
    CookUserData::sharedUserData()->currentLevel = options.level;
    if (journey) {
        // Its file is read now, so that a level that cannot be played is said at once.
        if (!CookLevelData::getInstance()->InitLveleData(options.level)) {
            std::fprintf(stderr, "%s: level %d cannot be played (see the log above)\n",
                         options.program.c_str(), options.level);
            return false;
        }
        CookNavigation::enterLevel(options.level);
        return true;
    }
    engine::Scene* scene = CookGameScene::scene();
    auto* game = static_cast<CookGameScene*>(scene->getChildByTag(CookGameScene::kTag));
    if (!game || !game->getMapLayer()) {
        std::fprintf(stderr, "%s: level %d cannot be played (see the log above)\n", options.program.c_str(),
                     options.level);
        return false;
    }
    engine::Director::getInstance()->replaceScene(scene);
    return true;
}

// A level played headless by the bot or by a script; prints the result as one JSON line.
int runAutoplay(const CommandLine& options, std::uint64_t seed) {
    InputScript script;
    if (!options.input.empty()) {
        std::string error;
        if (!InputScript::load(options.input, script, error)) {
            std::fprintf(stderr, "%s: %s\n", options.program.c_str(), error.c_str());
            return 2;
        }
    }
    AutoplaySession::Options play;
    play.level = options.level;
    play.seed = seed;
    play.bot = options.autoplay;
    PlayBot::parseKind(options.bot, play.botKind);
    play.skipTutorials = options.skipTutorials;
    play.think = options.think;
    play.script = options.input.empty() ? nullptr : &script;
    play.dumpPath = options.dump;
    play.recordPath = options.record;
    play.frameLimit = options.frames;
    play.fromMenu = options.fromMenu;
    AutoplaySession::Report report;
    bool ok = false;
    {
        // Nothing is drawn, from the start: pictures are not decoded.
        engine::headless::HeadlessRunner runner(1.0 / 60.0, seed,
                                                engine::headless::HeadlessRunner::Drawing::None);
        AppDelegate app;
        if (!app.applicationDidFinishLaunching()) return 1;
        AutoplaySession session(runner, play);
        ok = session.run(report);
        // The scenes leave while the singletons they use still exist.
        engine::Director::destroyInstance();
    }
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", options.program.c_str(), report.error.c_str());
        return 1;
    }
    std::printf("%s\n", report.jsonLine().c_str());
    std::fflush(stdout);
    return report.result == AutoplaySession::Result::Stuck ? 3 : 0;
}

int runHeadless(const CommandLine& options, std::uint64_t seed) {
    if (options.autoplay || !options.input.empty()) return runAutoplay(options, seed);
    engine::headless::HeadlessRunner runner(1.0 / 60.0, seed);
    long long frames = options.frames < 0 ? 60 : options.frames;
    {
        AppDelegate app;
        if (!app.applicationDidFinishLaunching()) return 1;
        if (!showLevel(options, options.fromMenu)) {
            engine::Director::destroyInstance();
            return 1;
        }
        engine::Director* director = engine::Director::getInstance();
        for (long long i = 0; i < frames && !director->isEnding(); ++i) runner.step();
        // The scenes leave while the singletons they use still exist.
        engine::Director::destroyInstance();
    }
    std::printf("%s: ran %lld frames headless\n", CookGameInfo::name(), frames);
    return 0;
}

int runWindow(const CommandLine& options, std::uint64_t seed) {
#ifdef COOK_HAVE_SDL
    engine::Director* director = engine::Director::getInstance();
    director->getRandom().setSeed(seed);
    // A screenshot is taken at the design size whatever the display, so that it is repeatable.
    if (!options.screenshot.empty())
        director->setDesignResolutionSize(AppDelegate::kDesignWidth, AppDelegate::kDesignHeight,
                                          engine::ResolutionPolicy::FixedWidth);
    engine::sdl::DesktopApp window;
    std::string error;
    if (!window.open({CookGameInfo::name(), static_cast<long>(options.frames), options.screenshot}, error)) {
        std::fprintf(stderr,
                     "%s: no display available (%s).\n"
                     "Run it on a desktop, under Xvfb, or with --headless.\n",
                     options.program.c_str(), error.c_str());
        return 1;
    }
    int status = 1;
    {
        AppDelegate app;
        window.setBackgroundHandler([&app] { app.applicationDidEnterBackground(); });
        window.setForegroundHandler([&app] { app.applicationWillEnterForeground(); });
        TouchRecorder recorder;
        bool ready = app.applicationDidFinishLaunching() && showLevel(options, true);
        if (ready && !options.record.empty()) {
            std::string error;
            if (!recorder.start(options.record, {options.level, seed, true, options.date}, error)) {
                std::fprintf(stderr, "%s: %s\n", options.program.c_str(), error.c_str());
                ready = false;
            }
        }
        if (ready) status = window.run();
        recorder.stop();
        // The scenes leave while the singletons they use still exist.
        window.close();
    }
    return status;
#elif defined(COOK_HAVE_WEB)
    (void)seed;
    std::fprintf(stderr, "%s: the browser build opens a window only in a page; under Node use --headless.\n",
                 options.program.c_str());
    return 1;
#else
    (void)seed;
    std::fprintf(stderr, "%s: built without the desktop backend (SDL2); use --headless.\n",
                 options.program.c_str());
    return 1;
#endif
}

#ifdef COOK_HAVE_WEB
// Under Node the browser build sees its own packaged files and an in-memory data folder only, so an
// option naming a file of the machine cannot mean what it says there.
bool refuseHostFiles(const CommandLine& options) {
    const std::pair<const char*, const std::string*> files[] = {
        {"--data", &options.dataDir},         {"--save", &options.savePath},
        {"--input", &options.input},          {"--dump", &options.dump},
        {"--record", &options.record},        {"--analytics", &options.analytics},
        {"--screenshot", &options.screenshot}};
    for (const auto& [option, file] : files) {
        if (file->empty()) continue;
        std::fprintf(stderr,
                     "%s: %s is not available in the browser build (it sees no files of this machine)\n",
                     options.program.c_str(), option);
        return false;
    }
    return true;
}

// The game in a page. What a command line would say comes from the URL's query (level, seed and
// the settings); the save lives in the folder the page keeps in IndexedDB; the frames run after
// main() has returned, until the game closes.
struct BrowserGame {
    engine::web::WebApp window;
    AppDelegate app;
};
BrowserGame* g_browser = nullptr;

void endBrowserGame() {
    if (!g_browser) return;
    // The scenes leave while the singletons they use still exist.
    g_browser->window.close();
    delete g_browser;
    g_browser = nullptr;
    engine::KeyValueStore::destroyInstance();
    CookSettings::destroyInstance();
    engine::web::WebPage::ended();
}

int runBrowser() {
    using engine::web::WebPage;
    const char* source = "URL query";
    CommandLine options;
    options.program = CookGameInfo::name();
    std::optional<std::uint64_t> givenSeed;
    engine::web::WebApp::Options windowOptions;
    std::vector<std::string> problems;
    std::vector<std::pair<std::string, std::string>> settingPairs;
    for (auto& [name, value] : engine::web::UrlQuery::parse(WebPage::query(), &problems)) {
        if (name == "level") {
            if (!engine::parseNumber(value, options.level) || options.level < 1) {
                problems.push_back("level must be a whole number from 1");
                options.level = 0;
            }
        } else if (name == "seed") {
            std::uint64_t seed = 0;
            if (engine::parseNumber(value, seed))
                givenSeed = seed;
            else
                problems.push_back("seed must be a whole number from 0");
        } else if (name == "frame_timing") {
            windowOptions.timeFrames = value == "1" || value == "true";
        } else {
            settingPairs.emplace_back(name, value);
        }
    }
    for (const std::string& problem : problems)
        engine::Log::warning("%s: %s; ignored", source, problem.c_str());

    engine::FileUtils::getInstance().setWritablePath(WebPage::dataFolder());
    // No analytics log: it would only grow in the browser's storage.
    CookAnalyticsLog::getInstance().setPath("");
    engine::KeyValueStore::setCommitObserver([](const std::string&) { WebPage::persist(); });
    const std::string notKept = WebPage::saveNotKeptReason();
    if (!notKept.empty())
        engine::Log::warning("%s: %s; the save is read, but progress made in this tab is not kept",
                             engine::KeyValueStore::getDatabasePath().c_str(), notKept.c_str());
    CookSettings::getInstance().loadUntrusted(source, settingPairs);

    const std::uint64_t seed =
        givenSeed ? *givenSeed
                  : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    engine::Log::info("random seed %llu (repeat with ?seed=%llu)", static_cast<unsigned long long>(seed),
                      static_cast<unsigned long long>(seed));
    engine::Director::getInstance()->getRandom().setSeed(seed);

    g_browser = new BrowserGame;
    std::string error;
    if (!g_browser->window.open(windowOptions, error)) {
        WebPage::notice(std::string(CookGameInfo::name()) + " cannot start: " + error + ".");
        endBrowserGame();
        return 1;
    }
    AppDelegate& app = g_browser->app;
    g_browser->window.setBackgroundHandler([&app] { app.applicationDidEnterBackground(); });
    g_browser->window.setForegroundHandler([&app] { app.applicationWillEnterForeground(); });
    g_browser->window.setEndedHandler(&endBrowserGame);
    if (!app.applicationDidFinishLaunching()) {
        WebPage::notice(std::string(CookGameInfo::name()) + " cannot start (see the browser's console).");
        endBrowserGame();
        return 1;
    }
    // ?level=N opens the level itself, from its objectives intro, as a headless --level does (a link
    // to a level is for trying that level). One that cannot be played leaves the main menu up; the
    // reason is in the log.
    if (!showLevel(options, false))
        WebPage::notice("Level " + std::to_string(options.level) +
                        " cannot be played; here is the main menu.");
    g_browser->window.run();
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef COOK_HAVE_WEB
    if (engine::web::WebPage::inBrowser()) return runBrowser();
#endif
    CommandLine options;
    std::string error;
    switch (CommandLine::parse(argc, argv, options, error)) {
        case CommandLine::Outcome::Help:
            CommandLine::printUsage(stdout, options.program);
            return 0;
        case CommandLine::Outcome::Error:
            std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", options.program.c_str(), error.c_str(),
                         options.program.c_str());
            return 2;
        case CommandLine::Outcome::Run:
            break;
    }
#ifdef COOK_HAVE_WEB
    if (!refuseHostFiles(options)) return 2;
#endif

    if (!options.dataDir.empty()) engine::FileUtils::getInstance().setResourceRoot(options.dataDir);
    if (!options.savePath.empty()) {
        engine::KeyValueStore::setDatabasePath(options.savePath);
    } else if (options.autoplay || !options.input.empty()) {
        // A bot or a script plays from a fresh save of its own: repeatable, and the player's is untouched.
        engine::KeyValueStore::setDatabasePath(":memory:");
    }
    configureAnalytics(options);
    CookSettings& settings = CookSettings::getInstance();
    settings.load(CookSettings::defaultPath());
    if (options.videoReady) settings.setVideoReady(true);
    if (options.offerWall) settings.setOfferWall(true);
    if (!options.date.empty()) {
        CookCalendar::Date today;
        CookCalendar::parse(options.date, today);
        CookCalendar::setToday(today);
    }

    std::uint64_t seed =
        options.seed
            ? *options.seed
            : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    engine::Log::info("random seed %llu (repeat with --seed %llu)", static_cast<unsigned long long>(seed),
                      static_cast<unsigned long long>(seed));

    int status = options.headless ? runHeadless(options, seed) : runWindow(options, seed);
    // Commits what is still pending before the program ends.
    engine::KeyValueStore::destroyInstance();
    CookSettings::destroyInstance();
    return status;
}
