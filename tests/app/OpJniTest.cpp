/*
 * Exercises the calls the game makes to the phone through OpJni, and the Java_com_tarnwick_OpMain
 * callbacks that answer them, with a headless runner in place of the phone. A settings file can
 * pretend that a video or an offer wall exists; its delayed payout then arrives through the reward
 * callback while the runner steps. Results are read from OpJni's static state, the log, the
 * analytics lines and the children of the running scene. The payout tests count on _coinsReward
 * being 0 when they start.
 */
#include "Classes/app/OpJni.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "Classes/screens/CookRewardLayer.h"
#include "app/AppTestSupport.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

using cooktest::AppFixture;

class OpJniTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        runner = std::make_unique<engine::headless::HeadlessRunner>();
        scene = engine::Scene::create();
        runner->run(scene);
    }
    void TearDown() override {
        // The runner goes before the base fixture, the reverse of SetUp, so no frame can run on
        // app state that is already torn down.
        runner.reset();
        AppFixture::TearDown();
    }
    void pretendVideos(int coins, double delay) {
        // std::to_string writes a double with six decimals, so a delay of 0.5 is stored as
        // 0.500000.
        data.write("settings.conf", "video_ready = true\nvideo_reward_coins = " + std::to_string(coins) +
                                        "\nvideo_delay_seconds = " + std::to_string(delay) + "\n");
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but still
        // goes on.
        ASSERT_TRUE(CookSettings::getInstance().load(data.file("settings.conf")));
    }
    // Puts a node with the continue offer's tag inside a node with the game scene layer's tag.
    void openContinueOffer() {
        engine::Node* gameLayer = engine::Node::create();
        scene->addChild(gameLayer, 0, 963855);
        gameLayer->addChild(engine::Node::create(), 0, 88821);
    }

    std::unique_ptr<engine::headless::HeadlessRunner> runner;
    engine::Scene* scene = nullptr;
};

TEST_F(OpJniTest, ByDefaultItAnswersLikeAPhoneWithoutAds) {
    EXPECT_FALSE(OpJni::callIsVideoReady());
    EXPECT_FALSE(OpJni::hasOffer());
    EXPECT_FALSE(OpJni::hasIcon());
    OpJni::callVideoPlay();
    OpJni::callOfferWall();
    OpJni::callShare();
    OpJni::callToMarket();
    // Thirty seconds give a payout started by mistake time to arrive before the reward is read.
    runner->stepSeconds(30);
    EXPECT_EQ(OpJni::_coinsReward, 0);
    EXPECT_TRUE(logContains("callVideoPlay ignored"));
    EXPECT_TRUE(logContains("callShare ignored"));
}

TEST_F(OpJniTest, APretendVideoPaysThroughTheRewardCallbackAfterItsDelay) {
    pretendVideos(25, 1.0);
    EXPECT_TRUE(OpJni::callIsVideoReady());
    OpJni::callVideoPlay(nullptr);
    EXPECT_TRUE(OpJni::isVideoPlaying());
    // 0.9 s is short of the 1.0 s delay and the next step ends near 1.1 s, so rounding to whole
    // frames cannot move the payout across either check.
    runner->stepSeconds(0.9);
    EXPECT_EQ(OpJni::_coinsReward, 0);
    runner->stepSeconds(0.2);
    EXPECT_EQ(OpJni::_coinsReward, 25);
    EXPECT_FALSE(OpJni::isVideoPlaying());
}

TEST_F(OpJniTest, ASecondPlayWhileOneIsRunningIsIgnored) {
    pretendVideos(10, 0.5);
    OpJni::callVideoPlay();
    runner->step();
    OpJni::callVideoPlay();
    runner->stepSeconds(1);
    EXPECT_EQ(OpJni::_coinsReward, 10);
    // Clearing the field exposes a late second payout, which could otherwise leave the same 10
    // there unnoticed.
    OpJni::_coinsReward = 0;
    runner->stepSeconds(2);
    EXPECT_EQ(OpJni::_coinsReward, 0) << "only one payout";
}

TEST_F(OpJniTest, TheVideoPaysEvenWhenTheSceneChangesMeanwhile) {
    pretendVideos(10, 0.5);
    OpJni::callVideoPlay();
    // The scene is replaced before the 0.5 s are over, so a payout timed by the old scene would be
    // lost.
    runner->run(engine::Scene::create());
    runner->stepSeconds(1);
    EXPECT_EQ(OpJni::_coinsReward, 10);
}

TEST_F(OpJniTest, AnOpenContinueOfferTakesTheRewardInsteadOfTheCoins) {
    openContinueOffer();
    Java_com_tarnwick_OpMain_coinsReward(nullptr, nullptr, 30);
    EXPECT_EQ(OpJni::_coinsReward, 0);
    EXPECT_TRUE(logContains("continue offer"));
}

TEST_F(OpJniTest, APretendOfferWallPaysThroughTheRewardCallbackAfterItsDelay) {
    data.write("settings.conf", "offer_wall = true\noffer_wall_coins = 80\noffer_wall_delay_seconds = 1.5\n");
    ASSERT_TRUE(CookSettings::getInstance().load(data.file("settings.conf")));
    EXPECT_TRUE(OpJni::hasOffer());
    EXPECT_FALSE(OpJni::callIsVideoReady());
    OpJni::callOfferWall();
    OpJni::callOfferWall();  // once open, it is open
    EXPECT_TRUE(OpJni::isOfferWallOpen());
    runner->stepSeconds(1.4);
    EXPECT_EQ(OpJni::_coinsReward, 0);
    runner->stepSeconds(0.2);
    // The second call is counted as a command but opens nothing new, so the payout is 80 and not
    // 160.
    EXPECT_EQ(OpJni::_coinsReward, 80);
    EXPECT_FALSE(OpJni::isOfferWallOpen());
    EXPECT_EQ(OpJni::commandCount("callOfferWall"), 2);
}

TEST_F(OpJniTest, ACoinRewardOpensTheCoinPopupOverWhateverIsShowing) {
    Java_com_tarnwick_OpMain_coinsReward(nullptr, nullptr, 40);
    int popups = 0;
    // Only direct children of the scene are searched; the count afterwards catches both a missing
    // and a doubled popup.
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<CookRewardLayer*>(child)) {
            ++popups;
            EXPECT_EQ(child->getZOrder(), CookRewardLayer::kZOrder);
            EXPECT_EQ(static_cast<CookRewardLayer*>(child)->getAmount(), 40);
        }
    EXPECT_EQ(popups, 1);
}

TEST_F(OpJniTest, OnlyAPositiveAmountBecomesThePendingReward) {
    Java_com_tarnwick_OpMain_coinsReward(nullptr, nullptr, 0);
    Java_com_tarnwick_OpMain_coinsReward(nullptr, nullptr, -5);
    EXPECT_EQ(OpJni::_coinsReward, 0);
    // The positive call shows that the callback does set the field, so the 0 above comes from the
    // amounts.
    Java_com_tarnwick_OpMain_coinsReward(nullptr, nullptr, 40);
    EXPECT_EQ(OpJni::_coinsReward, 40);
}

TEST_F(OpJniTest, SignInAndExitCallbacks) {
    Java_com_tarnwick_OpMain_signSucc(nullptr, nullptr);
    EXPECT_TRUE(OpJni::_isConnSucc);
    // Analytics must be running first, or isStarted would be false after exitApp whatever exitApp
    // did.
    MobClickCpp::start("00112233445566778899aabb", "google");
    Java_com_tarnwick_OpMain_exitApp(nullptr, nullptr);
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
    EXPECT_FALSE(MobClickCpp::isStarted());
    EXPECT_NE(analyticsLines().back().find("\"name\":\"end\""), std::string::npos);
}

TEST_F(OpJniTest, TheBackKeyClosesTheGameThroughTheExitCallback) {
    MobClickCpp::start("00112233445566778899aabb", "google");
    EXPECT_TRUE(OpJni::callOnBackPressed());
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
    EXPECT_FALSE(MobClickCpp::isStarted()) << "analytics ended first, as exitApp does";
}

TEST_F(OpJniTest, EveryAnalyticsCallIsOneJsonLine) {
    // A fixed clock gives every line the same time to compare with.
    runner->clock().set(1234.5);
    OpJni::onEvent("into_level", "level_id", 3);
    // The quote, newline and backslash have to be escaped in the log: a raw newline would split
    // the line and a raw quote would end the JSON string early.
    OpJni::onEvent("odd \"name\"\n", "back\\slash", -1);
    MobClickCpp::startLevel("3");
    MobClickCpp::finishLevel("3");
    MobClickCpp::failLevel("4");
    MobClickCpp::setUserLevel(3);

    struct Expected {
        const char* name;
        const char* key;
    };
    // The texts are held unescaped, because rapidjson undoes the escapes when it parses.
    const Expected expected[] = {{"into_level", "level_id"}, {"odd \"name\"\n", "back\\slash"},
                                 {"startLevel", "level"},    {"finishLevel", "level"},
                                 {"failLevel", "level"},     {"setUserLevel", "level"}};
    std::vector<std::string> lines = analyticsLines();
    // The loop indexes expected by line number, so the counts must agree before it runs.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        rapidjson::Document doc;
        doc.Parse(lines[i].c_str());
        ASSERT_FALSE(doc.HasParseError()) << lines[i];
        EXPECT_DOUBLE_EQ(doc["time"].GetDouble(), 1234.5);
        EXPECT_STREQ(doc["name"].GetString(), expected[i].name);
        EXPECT_STREQ(doc["key"].GetString(), expected[i].key);
    }
    rapidjson::Document first, third;
    first.Parse(lines[0].c_str());
    third.Parse(lines[2].c_str());
    // An integer given to onEvent stays a JSON number, while the level text given to startLevel
    // stays a string.
    EXPECT_EQ(first["value"].GetInt(), 3);
    EXPECT_STREQ(third["value"].GetString(), "3");
}

TEST_F(OpJniTest, AnUnwritableAnalyticsLogIsReportedOnceAndPlayGoesOn) {
    CookAnalyticsLog::getInstance().setPath(data.file("no/such/folder/analytics.log"));
    OpJni::onEvent("into_level", "level_id", 1);
    OpJni::onEvent("into_level", "level_id", 2);
    int warnings = 0;
    for (const std::string& line : logLines)
        if (line.find("cannot open the analytics log") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
