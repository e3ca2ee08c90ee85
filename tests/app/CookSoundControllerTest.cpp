/*
 * Drives the sound controller against a recording audio device and a clock moved by hand, so that
 * what is played, and when, can be compared exactly. InitSoundData reads a JSON list that maps
 * names to files; effectSound looks a name up and limits how often one file is restarted, while
 * backgroundSound picks a track by number and plays, resumes or pauses it. The device and the
 * clock belong to a HeadlessRunner, which has to exist before a sound is asked for. The later
 * tests feed broken lists and check the log as well as the silence that follows.
 */
#include "Classes/app/CookSoundController.h"

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

using cooktest::AppFixture;

// The entries are chosen for the tests below: btnClick is listed twice, elimate and tips share one
// file, and one element has a second member. Tracks 101 and 102 play the files of bgm1 and bgm2.
const char* const kSoundList = R"({"soundUrl": [
    {"btnClick": "sounds/click.ogg"},
    {"elimate": "sounds/pop.ogg", "comment": "ignored"},
    {"error": "sounds/buzz.ogg"},
    {"tips": "sounds/pop.ogg"},
    {"btnClick": "sounds/other.ogg"},
    {"bgm1": "sounds/menu.ogg"},
    {"bgm2": "sounds/play.ogg"}
]})";

class CookSoundControllerTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        runner = std::make_unique<engine::headless::HeadlessRunner>();
        content.write("DocJSON/voice.json", kSoundList);
        ASSERT_TRUE(sound().InitSoundData("DocJSON/voice.json"));
    }
    void TearDown() override {
        // The runner goes first, in the reverse order of SetUp, so it never outlives what the base
        // fixture set up.
        runner.reset();
        AppFixture::TearDown();
    }
    static CookSoundController& sound() { return *CookSoundController::shareSoundController(); }
    engine::RecordingAudioDevice& audio() { return runner->audio(); }
    // The clock counts in seconds: 5 ms becomes 0.005.
    void advanceMs(double ms) { runner->clock().advance(ms / 1000.0); }
    // Puts each recorded call, effects and music alike, into the form "operation path" in the
    // order made, so one comparison covers both which calls came and their order.
    std::vector<std::string> operations() {
        std::vector<std::string> out;
        for (const auto& call : audio().calls()) out.push_back(call.operation + " " + call.path);
        return out;
    }

    std::unique_ptr<engine::headless::HeadlessRunner> runner;
};

TEST_F(CookSoundControllerTest, FirstFileOfANameWinsAndExtraMembersAreIgnored) {
    EXPECT_EQ(sound().pathFor("btnClick"), "sounds/click.ogg");
    EXPECT_EQ(sound().pathFor("elimate"), "sounds/pop.ogg");
    // Only the first member of an element names a sound. A name that is not in the list gives an
    // empty path.
    EXPECT_EQ(sound().pathFor("comment"), "");
}

TEST_F(CookSoundControllerTest, TenCallsWithinFiftyMillisecondsPlayOnce) {
    // The calls fall at 0, 5, 10 and so on up to 45 ms, and only the one at 0 is played.
    for (int i = 0; i < 10; ++i) {
        sound().effectSound("btnClick");
        advanceMs(5);
    }
    EXPECT_EQ(audio().effectsPlayed(), std::vector<std::string>{"sounds/click.ogg"});
}

TEST_F(CookSoundControllerTest, TheSameFileIsRestartedAfterAtMost150Milliseconds) {
    sound().effectSound("btnClick");
    advanceMs(99);
    sound().effectSound("btnClick");
    EXPECT_EQ(audio().effectsPlayed().size(), 1u);
    // The call dropped at 99 ms must not start the wait again: at 150 ms it is only 51 ms old, and
    // the effect has to play because the time counts from the last one actually played.
    advanceMs(51);  // 150 ms after the first play
    sound().effectSound("btnClick");
    EXPECT_EQ(audio().effectsPlayed().size(), 2u);
}

TEST_F(CookSoundControllerTest, NamesSharingAFileShareTheThrottle) {
    sound().effectSound("elimate");
    advanceMs(10);
    // The limit goes by file and not by name: tips is dropped 10 ms after elimate since both are
    // pop.ogg, while error plays at that same moment from a file of its own.
    sound().effectSound("tips");
    sound().effectSound("error");
    EXPECT_EQ(audio().effectsPlayed(), (std::vector<std::string>{"sounds/pop.ogg", "sounds/buzz.ogg"}));
}

TEST_F(CookSoundControllerTest, WithSoundOffNothingPlaysAndNothingIsRecorded) {
    user().SetIsSoundOn(false);
    sound().effectSound("btnClick");
    EXPECT_TRUE(audio().effectsPlayed().empty());
    user().SetIsSoundOn(true);
    // Only 1 ms passes, so if the muted call had been noted as a play, this one would be dropped.
    advanceMs(1);
    sound().effectSound("btnClick");
    EXPECT_EQ(audio().effectsPlayed().size(), 1u);
}

TEST_F(CookSoundControllerTest, UnknownNameIsSilent) {
    sound().effectSound("nothing");
    EXPECT_TRUE(audio().calls().empty());
}

TEST_F(CookSoundControllerTest, ThrottleSurvivesTheWrapOfTheMillisecondCount) {
    // 2^31 ms after the epoch the count starts again from 0.
    runner->clock().set(2147483.600);
    // This play comes 48 ms before the wrap, at 2147483600 of 2147483648 ms.
    sound().effectSound("btnClick");
    // The count now stands at 152 ms. Subtracting the earlier time directly gives a large negative
    // number, which would look like "too soon" and keep the effect silent.
    advanceMs(200);
    sound().effectSound("btnClick");
    EXPECT_EQ(audio().effectsPlayed().size(), 2u);
    // 20 ms after the second play the limit is at work again, so the wrap has not switched it off.
    advanceMs(20);
    sound().effectSound("btnClick");
    EXPECT_EQ(audio().effectsPlayed().size(), 2u);
}

TEST_F(CookSoundControllerTest, SameTrackTwiceRestartsNothing) {
    // The second request for the current track leads to a resume, which keeps its position; a
    // second play would start it over.
    sound().backgroundSound(102, true);
    sound().backgroundSound(102, true);
    EXPECT_EQ(operations(), (std::vector<std::string>{"playBackgroundMusic sounds/play.ogg",
                                                      "resumeBackgroundMusic sounds/play.ogg"}));
    EXPECT_TRUE(audio().calls().front().loop);
}

TEST_F(CookSoundControllerTest, AnotherTrackStartsFromItsBeginning) {
    sound().backgroundSound(101, true);
    sound().backgroundSound(102, false);
    sound().backgroundSound(101, true);
    EXPECT_EQ(operations(), (std::vector<std::string>{"playBackgroundMusic sounds/menu.ogg",
                                                      "playBackgroundMusic sounds/play.ogg",
                                                      "playBackgroundMusic sounds/menu.ogg"}));
    // Call 1 is track 102, which was asked for with false and is looped nevertheless.
    EXPECT_TRUE(audio().calls()[1].loop) << "tracks always loop";
    EXPECT_EQ(CookSoundController::getBgmId(), 101);
}

TEST_F(CookSoundControllerTest, WithMusicOffATrackStartsPausedAndIsNotResumed) {
    user().SetIsMusicOn(false);
    sound().backgroundSound(101, true);
    // The two requests together give one play and one pause. With music switched off, asking again
    // for the current track must not lead to a resume.
    sound().backgroundSound(101, true);
    EXPECT_EQ(operations(), (std::vector<std::string>{"playBackgroundMusic sounds/menu.ogg",
                                                      "pauseBackgroundMusic sounds/menu.ogg"}));
    EXPECT_TRUE(audio().isMusicPaused());
}

TEST_F(CookSoundControllerTest, OtherTrackIdsStartNothing) {
    sound().backgroundSound(101, true);
    sound().backgroundSound(7, true);
    EXPECT_EQ(operations(), std::vector<std::string>{"playBackgroundMusic sounds/menu.ogg"});
    // A number without a track is still remembered as the current one, although the menu music is
    // neither stopped nor replaced.
    EXPECT_EQ(CookSoundController::getBgmId(), 7);
}

struct BrokenList {
    const char* name;
    const char* text;  // nullptr: no file at all
    const char* message;
};

// Built on AppFixture directly, because the SetUp of CookSoundControllerTest would load a good
// list first.
class BrokenSoundList : public AppFixture, public testing::WithParamInterface<BrokenList> {};

TEST_P(BrokenSoundList, IsReportedWithItsNameAndLeavesEveryEffectSilent) {
    engine::headless::HeadlessRunner runner;
    if (GetParam().text) content.write("DocJSON/voice.json", GetParam().text);
    CookSoundController& sound = *CookSoundController::shareSoundController();
    EXPECT_FALSE(sound.InitSoundData("DocJSON/voice.json"));
    EXPECT_TRUE(logContains("DocJSON/voice.json")) << "the message names the file";
    EXPECT_TRUE(logContains(GetParam().message));
    sound.effectSound("btnClick");
    sound.backgroundSound(101, true);
    EXPECT_TRUE(runner.audio().effectsPlayed().empty());
    EXPECT_EQ(runner.audio().currentMusic(), "");
}

// The last three rows expect "/soundUrl/0", the path of the faulty element inside the document,
// while a list that is absent or of the wrong type is reported as "no array".
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSoundList,
    testing::Values(BrokenList{"Missing", nullptr, "cannot be read"},
                    BrokenList{"NotJson", "{\"soundUrl\": [", "not valid JSON"},
                    BrokenList{"NoList", "{\"sounds\": []}", "no array"},
                    BrokenList{"ListNotAnArray", "{\"soundUrl\": {\"btnClick\": \"a.ogg\"}}", "no array"},
                    BrokenList{"RootIsAnArray", "[1, 2]", "no array"},
                    BrokenList{"NumberInsteadOfFile", "{\"soundUrl\": [{\"btnClick\": 3}]}", "/soundUrl/0"},
                    BrokenList{"EmptyElement", "{\"soundUrl\": [{}]}", "/soundUrl/0"},
                    BrokenList{"ElementNotAnObject", "{\"soundUrl\": [\"btnClick\"]}", "/soundUrl/0"}),
    [](const testing::TestParamInfo<BrokenList>& info) { return std::string(info.param.name); });

using SoundListTest = AppFixture;

TEST_F(SoundListTest, BadElementsAreSkippedAndTheRestIsKept) {
    engine::headless::HeadlessRunner runner;
    content.write("voice.json", R"({"soundUrl": [{"error": null}, {"btnClick": "click.ogg"}]})");
    CookSoundController& sound = *CookSoundController::shareSoundController();
    // One bad element is enough for false, but it does not stop the reading: click.ogg comes after
    // the null and is kept.
    EXPECT_FALSE(sound.InitSoundData("voice.json"));
    EXPECT_EQ(sound.pathFor("btnClick"), "click.ogg");
    EXPECT_EQ(sound.pathFor("error"), "");
}

}  // namespace
