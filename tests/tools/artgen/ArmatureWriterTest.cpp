/*
 * Checks the armature text the art generator writes: first the number and string forms it is built
 * from, then a whole file that goes through the engine's own loader and is compared with the specs
 * it came from. The last test needs no writer, since a track's keys are already settled when it is
 * added to a movement.
 */
#include <gtest/gtest.h>

#include "engine/anim/ArmatureDataManager.h"
#include "support/AssertGuard.h"
#include "tools/artgen/canvas/ArmatureWriter.h"

using artgen::ArmatureSpec;
using artgen::ArmatureWriter;
using artgen::KeySpec;
using artgen::MovementSpec;

TEST(ArtArmatureWriter, NumbersAreShortAndStable) {
    // Values are rounded to four decimals and lose trailing zeros, so 1/3 gives 0.3333 and 1e-6
    // gives 0. Negative zero, and -1e-6 which rounds to it, must come out without a sign.
    const std::pair<float, const char*> cases[] = {
        {0, "0"},          {1, "1"},   {-0.0f, "0"}, {0.25f, "0.25"}, {1.0f / 3, "0.3333"},
        {-12.5f, "-12.5"}, {84, "84"}, {1e-6f, "0"}, {-1e-6f, "0"},   {255, "255"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ArmatureWriter::number(value), text) << value;
    EXPECT_EQ(ArmatureWriter::quoted("a\"b\\c\n"), "\"a\\\"b\\\\c\\n\"");
}

TEST(ArtArmatureWriter, TheEngineReadsWhatItWrites) {
    ArmatureSpec arm;
    arm.name = "probe";
    arm.bones.push_back({"body", "probe.png", std::pair{84.0f, 84.0f}, std::nullopt, {}});
    artgen::BoneSpec shine{"shine", "shine.png", std::nullopt, std::pair{0.5f, 0.0f}, {}};
    shine.setup.x = 10;
    shine.setup.opacity = 128;
    arm.bones.push_back(shine);
    MovementSpec still{"probe_Static", 1, true, {}, {}};
    still.track("body", {KeySpec(0), KeySpec(0.5f).squash(1.05f, 0.95f).ease("inOut"), KeySpec(1)});
    MovementSpec gone{"probe_Remove", 0.4f, false, {}, {}};
    gone.track("body", {KeySpec(0).scale(1), KeySpec(0.4f).scale(0).opacity(0)})
        .track("shine", {KeySpec(0.2f).visible(false)})
        .event(0.3f, "RemoveEnd");
    arm.movements = {still, gone};
    ArmatureSpec empty;
    // An armature with no bones and no movements must still load and be found by its name.
    empty.name = "nothing";

    const std::string text = ArmatureWriter::write({arm, empty});
    auto* manager = engine::ArmatureDataManager::getInstance();
    ASSERT_TRUE(manager->addArmatureFileInfoFromString("probe/probe.ExportJson", text))
        << manager->getLastError() << "\n"
        << text;
    auto data = manager->getArmatureData("probe");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->bones.size(), 2u);
    EXPECT_EQ(data->bones[0].size.width, 84);
    EXPECT_FLOAT_EQ(data->bones[1].pivot.y, 0.0f);
    EXPECT_FLOAT_EQ(data->bones[1].setup.x, 10);
    const auto* remove = data->findMovement("probe_Remove");
    ASSERT_TRUE(remove);
    EXPECT_FALSE(remove->loop);
    ASSERT_EQ(remove->events.size(), 1u);
    EXPECT_EQ(remove->events[0].name, "RemoveEnd");
    EXPECT_NEAR(remove->events[0].time, 0.3, 1e-6);
    const auto* still2 = data->findMovement("probe_Static");
    ASSERT_TRUE(still2);
    EXPECT_TRUE(still2->loop);
    EXPECT_TRUE(manager->getArmatureData("nothing"));
    // The manager is a singleton shared with other tests, so the entry is taken out again.
    manager->removeArmatureFileInfo("probe/probe.ExportJson");
}

// A track whose first key comes after time 0 and makes the bone visible gets a hidden key put in
// at 0. The flash track thus grows from keys at 0.4 and 1 to three, at 0, 0.4 and 1.
TEST(ArtArmatureWriter, ABoneShownLateStaysHiddenUntilThen) {
    MovementSpec m{"late", 1, false, {}, {}};
    m.track("flash", {KeySpec(0.4f).visible(true).scale(0.2f), KeySpec(1).scale(1)})
        .track("body", {KeySpec(0.4f).scale(2), KeySpec(1).scale(1)})
        .track("ring", {KeySpec(0).visible(true), KeySpec(1).scale(2)});
    ASSERT_EQ(m.tracks[0].second.size(), 3u);
    EXPECT_EQ(m.tracks[0].second[0].t, 0);
    EXPECT_EQ(m.tracks[0].second[0].pose.visible, false);
    EXPECT_EQ(m.tracks[1].second.size(), 2u);  // not shown by its first key: left as written
    EXPECT_EQ(m.tracks[2].second.size(), 2u);  // shown from the start already
}
