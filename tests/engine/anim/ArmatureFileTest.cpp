/*
 * Checks how armature files are read, refused, registered and forgotten, and how their keyframes
 * turn into poses. Text goes in through the manager, either from a fixture file or from a string
 * with a made-up path; armatures are then created by name and their bones, sizes and log lines
 * inspected. A table of faulty texts pins the message for each fault and the rule that a refused
 * file registers nothing. The curve tests use KeyframeTrack directly, without runner or manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureBuilder.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/anim/Bone.h"
#include "engine/anim/KeyframeTrack.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/ResourceRoot.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

class ArmatureFiles : public testing::Test {
protected:
    void SetUp() override { runner = std::make_unique<headless::HeadlessRunner>(); }
    // The runner goes first, and the stage with it, then the manager. Dropping the manager keeps
    // names registered by one test out of the next.
    void TearDown() override {
        runner.reset();
        ArmatureDataManager::destroyInstance();
    }
    ArmatureDataManager* manager() { return ArmatureDataManager::getInstance(); }
    std::unique_ptr<headless::HeadlessRunner> runner;
};

TEST_F(ArmatureFiles, AnExportFileRegisteredByPathResolvesImagesBesideIt) {
    // Paths such as "anim/..." below are relative to the fixtures folder. COOK_SOURCE_DIR has to
    // be a string literal, as it is joined to the text beside it by the compiler.
    cooktest::ResourceRoot root(COOK_SOURCE_DIR "/tests/fixtures");
    cooktest::LogCapture capture;
    ASSERT_TRUE(manager()->addArmatureFileInfo("anim/sample_fruit.ExportJson"));
    EXPECT_TRUE(manager()->isFileRegistered("anim/sample_fruit.ExportJson"));
    Armature* fruit = Armature::create("sample_fruit");
    // ASSERT and not EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(fruit, nullptr);
    Bone* leaf = fruit->getBone("leaf");
    EXPECT_EQ(leaf->getImage(), "anim/fruit_leaf.png");
    EXPECT_EQ(leaf->getContentSize(), Size(24, 32));  // no "size": the image's own
    EXPECT_TRUE(fruit->hasMovement("sample_Remove"));
    EXPECT_TRUE(capture.lines.empty());
    // A second registration of the same path reads nothing.
    EXPECT_TRUE(manager()->addArmatureFileInfo("anim/sample_fruit.ExportJson"));
}

TEST_F(ArmatureFiles, AMissingFileFailsAndNamesIt) {
    cooktest::LogCapture capture;
    EXPECT_FALSE(manager()->addArmatureFileInfo("tx_Effects/nothing/nothing.ExportJson"));
    EXPECT_EQ(capture.count("tx_Effects/nothing/nothing.ExportJson: the armature file is missing"), 1);
    // A failed load must not leave the path marked as registered.
    EXPECT_FALSE(manager()->isFileRegistered("tx_Effects/nothing/nothing.ExportJson"));
}

// name also becomes the suffix of the test's name, so it has to be unique and made of letters,
// digits and underscores.
struct BrokenCase {
    const char* name;
    const char* text;
    const char* error;  // expected in the message, after the file name
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenArmatureFile : public ArmatureFiles, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenArmatureFile, IsRefusedWithTheFileAndThePlace) {
    cooktest::LogCapture capture;
    EXPECT_FALSE(manager()->addArmatureFileInfoFromString("fx/broken.ExportJson", GetParam().text));
    std::string expected = std::string("fx/broken.ExportJson: ") + GetParam().error;
    // Searches for a part of the message, since some expected texts stop early: "is not one of"
    // leaves out the list of names that follows.
    EXPECT_NE(manager()->getLastError().find(expected), std::string::npos) << manager()->getLastError();
    EXPECT_EQ(capture.count(expected), 1);
    // The refusal is total: even with a sound bone or movement in the text, the armature "a" must
    // not appear.
    EXPECT_TRUE(manager()->getArmatureNames().empty());
    EXPECT_FALSE(manager()->isFileRegistered("fx/broken.ExportJson"));
}

// Wraps the body in a file with one armature "a" by joining string literals, so body must be made
// of literals too. It has to supply the "bones" and "movements" members itself.
#define ARM(body) "{\"armatures\": [{\"name\": \"a\", " body "}]}"
// One valid bone "b", so that the fault of a case built on it lies in the movements.
#define BONE "\"bones\": [{\"name\": \"b\", \"size\": [10, 10]}]"

// A place is written as the path to the value with indexes from 0: in KeysOutOfOrder the key at
// 0.1 is the second, hence tracks.b[1]. Syntax errors have no path and give line and column from
// 1. In the second line of that text, two spaces, the brace, the quoted name, the colon and a
// space fill columns 1 to 11, so the stray closing brace is at 12.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenArmatureFile,
    testing::Values(
        BrokenCase{"Syntax", "{\"armatures\": [\n  {\"name\": }", "line 2, column 12"},
        BrokenCase{"NotAnObject", "[1, 2]", "top level: the file must hold an object"},
        BrokenCase{"NoArmatures", "{}", "top level: \"armatures\" is missing"},
        BrokenCase{"EmptyArmatures", "{\"armatures\": []}", "armatures: holds no armature"},
        BrokenCase{"BoneWithoutName", ARM("\"bones\": [{\"size\": [1, 1]}], \"movements\": []"),
                   "armatures[0].bones[0]: \"name\" is missing"},
        BrokenCase{"BadSize", ARM("\"bones\": [{\"name\": \"b\", \"size\": [1]}], \"movements\": []"),
                   "armatures[0].bones[0].size: must be an array of 2 numbers"},
        BrokenCase{"OpacityOutOfRange",
                   ARM("\"bones\": [{\"name\": \"b\", \"opacity\": 300}], \"movements\": []"),
                   "armatures[0].bones[0].opacity: 300 is outside 0 … 255"},
        BrokenCase{"KeysOutOfOrder",
                   ARM(BONE ", \"movements\": [{\"name\": \"m\", \"duration\": 1, \"tracks\": {\"b\": "
                            "[{\"t\": 0.5}, {\"t\": 0.1}]}}]"),
                   "armatures[0].movements[0].tracks.b[1]: \"t\" 0.1 comes before the previous key's 0.5"},
        BrokenCase{
            "KeyPastTheEnd",
            ARM(BONE
                ", \"movements\": [{\"name\": \"m\", \"duration\": 1, \"tracks\": {\"b\": [{\"t\": 2}]}}]"),
            "armatures[0].movements[0].tracks.b[0]: \"t\" 2 is past the duration 1"},
        BrokenCase{
            "UnknownBone",
            ARM(BONE ", \"movements\": [{\"name\": \"m\", \"duration\": 1, \"tracks\": {\"tail\": []}}]"),
            "armatures[0].movements[0].tracks.tail: there is no bone \"tail\""},
        BrokenCase{"UnknownEase",
                   ARM(BONE ", \"movements\": [{\"name\": \"m\", \"duration\": 1, \"tracks\": {\"b\": "
                            "[{\"t\": 0, \"ease\": \"wobble\"}]}}]"),
                   "armatures[0].movements[0].tracks.b[0].ease: \"wobble\" is not one of"},
        BrokenCase{"EventPastTheEnd",
                   ARM(BONE ", \"movements\": [{\"name\": \"m\", \"duration\": 1, \"events\": "
                            "[{\"t\": 2, \"name\": \"RemoveEnd\"}]}]"),
                   "armatures[0].movements[0].events[0]: \"t\" 2 is past the duration 1"},
        BrokenCase{
            "EventWithoutName",
            ARM(BONE ", \"movements\": [{\"name\": \"m\", \"duration\": 1, \"events\": [{\"t\": 0}]}]"),
            "armatures[0].movements[0].events[0]: \"name\" is missing"},
        BrokenCase{
            "MovementTwice",
            ARM(BONE
                ", \"movements\": [{\"name\": \"m\", \"duration\": 1}, {\"name\": \"m\", \"duration\": 2}]"),
            "armatures[0].movements[1].name: movement \"m\" is defined twice"},
        BrokenCase{"LoopWithoutDuration",
                   ARM(BONE ", \"movements\": [{\"name\": \"m\", \"duration\": 0, \"loop\": true}]"),
                   "armatures[0].movements[0].duration: a looping movement needs a duration above 0"},
        BrokenCase{"UnknownKey", ARM("\"bones\": [{\"name\": \"b\", \"sise\": [1, 1]}], \"movements\": []"),
                   "armatures[0].bones[0]: unknown key \"sise\""},
        BrokenCase{"DurationNotANumber",
                   ARM(BONE ", \"movements\": [{\"name\": \"m\", \"duration\": \"1\"}]"),
                   "armatures[0].movements[0].duration: must be a number"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST_F(ArmatureFiles, AMissingImageIsLoggedOnceAndDrawsNothing) {
    const char* text = R"({"armatures": [
        {"name": "one", "bones": [{"name": "a", "image": "gone.png", "size": [10, 10]},
                                  {"name": "b", "image": "gone.png", "size": [10, 10]}], "movements": []},
        {"name": "two", "bones": [{"name": "a", "image": "gone.png"}], "movements": []}]})";
    // Set up before the files are registered, so that a message is counted whether it comes from
    // loading, creating or drawing.
    cooktest::LogCapture capture;
    ASSERT_TRUE(manager()->addArmatureFileInfoFromString("fx/gone.ExportJson", text));
    ASSERT_TRUE(manager()->addArmatureFileInfoFromString(
        "fx/again.ExportJson",
        R"({"armatures": [{"name": "three", "bones": [{"name": "a", "image": "gone.png"}], "movements": []}]})"));
    Scene* scene = Scene::create();
    runner->run(scene);
    for (const char* name : {"one", "two", "three"}) scene->addChild(Armature::create(name));
    runner->step();
    // Image names are resolved against the folder of the file, so "gone.png" becomes fx/gone.png
    // in both. Four bones in three armatures name it, and still one line is logged.
    EXPECT_EQ(capture.count("fx/gone.png"), 1);
    EXPECT_EQ(runner->renderer().quads(), 0u);
    // Neither a size nor an image to measure: nothing to bound.
    EXPECT_EQ(Armature::create("two")->getContentSize(), Size(0, 0));
    // Both bones are 10 × 10 at the same origin, so their common box is 10 × 10 too; the given
    // size counts although the image is missing.
    EXPECT_EQ(Armature::create("one")->getContentSize(), Size(10, 10));
}

TEST_F(ArmatureFiles, BonesWithImagesDrawOneQuadEach) {
    cooktest::ResourceRoot root(COOK_SOURCE_DIR "/tests/fixtures");
    ASSERT_TRUE(manager()->addArmatureFileInfo("anim/sample_fruit.ExportJson"));
    Scene* scene = Scene::create();
    runner->run(scene);
    scene->addChild(Armature::create("sample_fruit"));
    runner->step();
    // Depends on the fixture file: another bone with an image there changes this number.
    EXPECT_EQ(runner->renderer().quads(), 2u);
}

TEST_F(ArmatureFiles, ALaterRegistrationReplacesTheNameButNotArmaturesAlreadyMade) {
    ArmatureBuilder("piece").bone("body", "", Size(84, 84)).movement("old", 1).registerData();
    Armature* before = Armature::create("piece");
    // Same name, other movement. The armature made above must keep the data it was created from,
    // while create() from here on finds the new data.
    ArmatureBuilder("piece").bone("body", "", Size(84, 84)).movement("new", 1).registerData();
    Armature* after = Armature::create("piece");
    EXPECT_TRUE(before->hasMovement("old"));
    EXPECT_FALSE(after->hasMovement("old"));
    EXPECT_TRUE(after->hasMovement("new"));
}

TEST_F(ArmatureFiles, RemovingAFileForgetsItsArmatures) {
    ASSERT_TRUE(manager()->addArmatureFileInfoFromString(
        "fx/x.ExportJson", R"({"armatures": [{"name": "x", "bones": [], "movements": []}]})"));
    // Registered from code and belonging to no file, so removing the file has to leave it in
    // place.
    ArmatureBuilder("coded").registerData();
    manager()->removeArmatureFileInfo("fx/x.ExportJson");
    EXPECT_EQ(manager()->getArmatureNames(), std::vector<std::string>{"coded"});
    EXPECT_FALSE(manager()->isFileRegistered("fx/x.ExportJson"));
}

// name doubles as the suffix of the test's name, so it must be unique.
struct EaseCase {
    const char* name;
    Ease ease;
    float atQuarter;  // x at a quarter of the way from 0 to 100
};

class EaseCurves : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurves, ShapeTheStretchBetweenTwoKeys) {
    KeyframeTrack track;
    // The curve belongs to the key that opens the stretch, so the ease under test goes on the
    // first key and the second stays Linear.
    track.add({1.0, Pose{.x = 0}, GetParam().ease});
    track.add({2.0, Pose{.x = 100}, Ease::Linear});
    // 1.25 lies a quarter of the way from the key at 1.0 to the key at 2.0.
    EXPECT_NEAR(track.sample(1.25).x, GetParam().atQuarter, 1e-3);
    EXPECT_EQ(track.sample(0.5).x, 0);    // before the first key
    EXPECT_EQ(track.sample(2.0).x, 100);  // on the last key
    // Past the last key its value is held; nothing is extrapolated.
    EXPECT_EQ(track.sample(9.0).x, 100);
}

// The curves are quarter and half sine waves. With p = 0.25, In is 1 - cos(p × π/2), about 7.61 of
// 100; Out is sin(p × π/2), about 38.27; InOut is (1 - cos(p × π)) / 2, about 14.64. Step holds
// the first key's 0 until the second key.
INSTANTIATE_TEST_SUITE_P(Eases, EaseCurves,
                         testing::Values(EaseCase{"Linear", Ease::Linear, 25},
                                         EaseCase{"Step", Ease::Step, 0},
                                         EaseCase{"In", Ease::In, 100 * (1 - std::cos(M_PI / 8))},
                                         EaseCase{"Out", Ease::Out, 100 * std::sin(M_PI / 8)},
                                         EaseCase{"InOut", Ease::InOut, 100 * (1 - std::cos(M_PI / 4)) / 2}),
                         [](const testing::TestParamInfo<EaseCase>& info) { return info.param.name; });

TEST(KeyframeTrack, VisibilitySwitchesAtTheKeyAndNumbersInterpolate) {
    KeyframeTrack track;
    track.add(
        {0, Pose{.scaleX = 1, .scaleY = 2, .rotation = 0, .opacity = 0, .visible = true}, Ease::Linear});
    track.add(
        {1, Pose{.scaleX = 3, .scaleY = 0, .rotation = 720, .opacity = 255, .visible = false}, Ease::Linear});
    Pose half = track.sample(0.5);
    EXPECT_FLOAT_EQ(half.scaleX, 2);
    EXPECT_FLOAT_EQ(half.scaleY, 1);
    // Rotation is blended as a plain number, so 0 to 720 makes two full turns; taking the shortest
    // way round would give no movement at all.
    EXPECT_FLOAT_EQ(half.rotation, 360);
    // The pose keeps opacity as a fraction, so the half is not cut to 127 here.
    EXPECT_FLOAT_EQ(half.opacity, 127.5f);
    // A flag has no halfway value: it stays that of the earlier key until the time of the next key
    // is reached.
    EXPECT_TRUE(half.visible);
    EXPECT_FALSE(track.sample(1).visible);
}

TEST_F(ArmatureFiles, KeysInheritThePreviousKeyAndTheFirstTheSetupPose) {
    // The setup pose is (5, 7) turned by 30. The key at 0 changes x and gives (10, 7), the key at
    // 1 changes y and gives (10, 20), and the empty key at 2 repeats that.
    ASSERT_TRUE(manager()->addArmatureFileInfoFromString("fx/k.ExportJson", R"({"armatures": [{"name": "k",
        "bones": [{"name": "b", "x": 5, "y": 7, "rotation": 30}],
        "movements": [{"name": "m", "duration": 2, "tracks": {"b": [{"t": 0, "x": 10}, {"t": 1, "y": 20}, {"t": 2}]}}]}]})"));
    Armature* k = Armature::create("k");
    Bone* b = k->getBone("b");
    k->showFrame("m", 0);
    // Bone positions are normally shifted by the armature's anchor. This bone has neither size nor
    // image, so the bounding box is empty, the shift is 0 and the numbers of the file can be
    // compared directly.
    EXPECT_EQ(b->getPosition(), Vec2(10, 7));
    EXPECT_FLOAT_EQ(b->getRotation(), 30);
    k->showFrame("m", 2);
    EXPECT_EQ(b->getPosition(), Vec2(10, 20));
    // showFrame() sets a pose without starting the movement.
    EXPECT_FALSE(k->isPlaying());
}

}  // namespace
