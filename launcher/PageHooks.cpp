// What the browser build's tests read from the page (web/tests): the state of the game as JSON and
// where to touch. Read-only: they look at the game and change nothing, so a page that exposes them
// plays as any other; the touches themselves go through the page's real input.
#include <emscripten.h>

#include <string>

#include "Classes/app/CookUserData.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/play/CookGameLayer.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/screens/CookDialogLayer.h"
#include "Classes/screens/CookLevelMenu.h"
#include "Classes/screens/CookSelevtLevelScene.h"
#include "Classes/screens/CookmajorScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/nodes/MenuItemSprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/RepeatForever.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/Widget.h"
#include "platform/web/WebApp.h"
#include "platform/web/WebAudioDevice.h"
#include "tools/bot/AutoplaySession.h"
#include "tools/bot/LessonBot.h"
#include "tools/bot/PlayBot.h"
#include "tools/bot/StateDump.h"
#include "tools/bot/SwapFinder.h"

namespace {

std::string g_reply;

// The screens that open over a level.
constexpr int kScreensOver[] = {CookGameScene::kTagWin,     CookGameScene::kTagLose,
                                CookGameScene::kTagPause,   CookGameScene::kTagContinue,
                                CookGameScene::kTagBuyProp, CookGameScene::kTagRating};

engine::Scene* runningScene() {
    return engine::Director::hasInstance() ? engine::Director::getInstance()->getRunningScene() : nullptr;
}

CookGameScene* gameScene() {
    engine::Scene* scene = runningScene();
    auto* game = scene ? dynamic_cast<CookGameScene*>(scene->getChildByTag(CookGameScene::kTag)) : nullptr;
    return game && !game->isLeaving() ? game : nullptr;
}

bool shown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The top-most shown node that `what` names, the last one met in drawing order: "tag:N" any node
// tagged N (the dialogs' buttons), "level:N" level selection's button of level N, otherwise a
// widget of that name.
const engine::Node* findShown(const engine::Node* node, const std::string& what) {
    const engine::Node* found = nullptr;
    bool match = false;
    if (what.rfind("tag:", 0) == 0) {
        match = std::to_string(node->getTag()) == what.substr(4);
    } else if (what.rfind("level:", 0) == 0) {
        auto* button = dynamic_cast<const CookLevelMenu*>(node);
        if (button && std::to_string(button->getLevel()) == what.substr(6) && button->getItem()) {
            // The button's picture is where it is touched.
            node = button->getItem();
            match = true;
        }
    } else {
        match = dynamic_cast<const engine::Widget*>(node) && node->getName() == what;
    }
    if (match && shown(node)) found = node;
    for (const engine::Node* child : node->getChildren())
        if (const engine::Node* deeper = findShown(child, what)) found = deeper;
    return found;
}

// The dialog the node is on pops in or out: where it is drawn now is not where a player touches it.
// (A looping one, such as a screen's shine, never ends, and its buttons take touches as they move.)
bool moving(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (auto* dialog = dynamic_cast<const CookDialogLayer*>(node)) {
            const engine::Widget* root = dialog->getLayoutRoot();
            const engine::Action* animation =
                root ? root->getActionByTag(engine::LayoutAnimationManager::kActionTag) : nullptr;
            return animation && !dynamic_cast<const engine::RepeatForever*>(animation);
        }
    return false;
}

// A point of the design screen as fractions of the canvas from its top left corner, which the
// page turns into its own coordinates whatever the canvas's size.
std::string fractions(engine::Vec2 point) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    char text[64];
    std::snprintf(text, sizeof text, "[%.5f,%.5f]", point.x / visible.width, 1.0 - point.y / visible.height);
    return text;
}

}  // namespace

// {"scene": "menu" | "selection" | "level" | "other" (the loading screen, the gift box...), "level", "coins",
// "unlocked", "sound", "music" (the switches), "started" (the level's intro is over), "tutorial" (its overlay
// is up), "animating" (the game's loop runs), "musicPlaying", "mixedSeconds" (of sound mixed for Web Audio),
// "over": [tags of the screens over a level], "dump": the state dump of the level (null elsewhere)}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cook_page_state() {
    // After the game has closed nothing is left to look at (and nothing may be opened again).
    if (!engine::Director::hasInstance() || !engine::KeyValueStore::hasInstance())
        return "{\"scene\":\"closed\"}";
    engine::Scene* scene = runningScene();
    CookGameScene* game = gameScene();
    std::string kind = "other";
    if (game)
        kind = "level";
    else if (scene && scene->getChildByTag(CookmajorScene::kTag))
        kind = "menu";
    else if (scene && scene->getChildByTag(CookSelevtLevelScene::kTag))
        kind = "selection";
    CookUserData* user = CookUserData::sharedUserData();
    auto* audio = dynamic_cast<engine::web::WebAudioDevice*>(&engine::AudioEngine::device());
    std::string over = "[";
    if (game) {
        for (int tag : kScreensOver)
            if (game->getChildByTag(tag)) over += (over.size() > 1 ? "," : "") + std::to_string(tag);
    }
    over += "]";
    const long long frame = engine::Director::hasInstance()
                                ? static_cast<long long>(engine::Director::getInstance()->getTotalFrames())
                                : 0;
    g_reply =
        "{\"scene\":\"" + kind + "\",\"level\":" + std::to_string(user->currentLevel) +
        ",\"coins\":" + std::to_string(engine::KeyValueStore::getInstance().getIntegerForKey("USER_GOLD")) +
        ",\"unlocked\":" + std::to_string(user->GetUnlockLevel()) +
        ",\"sound\":" + (user->GetIsSoundOn() ? "true" : "false") +
        ",\"music\":" + (user->GetIsMusicOn() ? "true" : "false") +
        ",\"started\":" + (game && game->isStarted() ? "true" : "false") +
        ",\"tutorial\":" + (game && game->getChildByTag(CookGameScene::kTagTutorial) ? "true" : "false") +
        ",\"animating\":" + (engine::Director::getInstance()->isAnimating() ? "true" : "false") +
        ",\"musicPlaying\":" + (engine::AudioEngine::isBackgroundMusicPlaying() ? "true" : "false") +
        ",\"mixedSeconds\":" + std::to_string(audio ? audio->mixedSeconds() : 0.0) + ",\"over\":" + over +
        ",\"dump\":" + (game && game->getMapLayer() ? StateDump::json(*game, frame) : "null") + "}";
    return g_reply.c_str();
}

// Where the top-most shown widget named `name` (or node tagged N, for "tag:N") is, as canvas
// fractions ([x, y]), or null (also while a layout animation still moves it).
extern "C" EMSCRIPTEN_KEEPALIVE const char* cook_page_locate(const char* name) {
    engine::Scene* scene = runningScene();
    const engine::Node* node = scene && name ? findShown(scene, name) : nullptr;
    if (!node || moving(node)) return "null";
    const engine::Size size = node->getContentSize();
    g_reply = fractions(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    return g_reply.c_str();
}

// What the bot would do now, as a player would do it: {"kind": "swap", "from": [x, y], "to": [x, y]}
// (a lesson's swap, or else the greedy bot's), {"kind": "tap", "at": [x, y]} (a tutorial's text to
// tap away), {"kind": "wait"} (the level takes no move yet), or null outside a level.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cook_page_move() {
    CookGameScene* game = gameScene();
    CookMapLayer* board = game ? game->getMapLayer() : nullptr;
    if (!board) return "null";
    // As the bot moves: while the level is played, no screen is up and the board is quiet (seen at
    // this moment only; a swipe the board does not take yet is made again).
    CookGameLayer* layer = game->getGameLayer();
    bool screen = false;
    for (int tag : kScreensOver)
        if (game->getChildByTag(tag)) screen = true;
    const bool ready = layer && layer->getOutcome() == CookGameLayer::Outcome::Playing &&
                       layer->getLimitLeft() > 0 && !CookUserData::sharedUserData()->getisGameCompleted() &&
                       !screen && AutoplaySession::boardQuiet(*game);
    const LessonBot::Action lesson = LessonBot(false).decide(*game, ready);
    auto swap = [&](int row, int col, int row2, int col2) {
        // The bot touches the same points (the board's positions are the screen's).
        g_reply = "{\"kind\":\"swap\",\"from\":" + fractions(board->positionOfItem(row, col)) +
                  ",\"to\":" + fractions(board->positionOfItem(row2, col2)) + "}";
        return g_reply.c_str();
    };
    switch (lesson.kind) {
        case LessonBot::Action::Kind::Tap:
            g_reply = "{\"kind\":\"tap\",\"at\":" + fractions(lesson.point) + "}";
            return g_reply.c_str();
        case LessonBot::Action::Kind::Swap:
            return swap(lesson.row, lesson.col, lesson.row2, lesson.col2);
        case LessonBot::Action::Kind::Wait:
            return "{\"kind\":\"wait\"}";
        case LessonBot::Action::Kind::None:
            break;
    }
    if (!ready) return "{\"kind\":\"wait\"}";
    const std::vector<SwapFinder::Swap> swaps = SwapFinder::find(*board);
    // The greedy bot's choice depends on the board alone, not on a random source.
    PlayBot bot(PlayBot::Kind::Greedy, 1);
    const int chosen = bot.choose(swaps);
    if (chosen < 0) return "{\"kind\":\"wait\"}";
    const SwapFinder::Swap& best = swaps[static_cast<std::size_t>(chosen)];
    return swap(best.row, best.col, best.row2, best.col2);
}

// The drawn frames' times in milliseconds (pages opened with frame_timing=1), as a JSON array.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cook_page_frame_times() {
    g_reply = "[";
    if (engine::web::WebApp* app = engine::web::WebApp::current())
        for (double ms : app->frameTimes()) {
            char text[32];
            std::snprintf(text, sizeof text, "%s%.4f", g_reply.size() > 1 ? "," : "", ms);
            g_reply += text;
        }
    g_reply += "]";
    return g_reply.c_str();
}
