/*
 * Compares the shipped content with what the game asks of it by name. One helper turns the kind
 * tables and a fixed list of effects into expected armatures, and the first test loads each file,
 * looks up its movements, events and images, and unloads it. The other two tests look closer at
 * how pieces are removed and at one particle file. Each test opens a resource root on the content
 * folder first, because the lookups that follow go through it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/data/CookKindTable.h"
#include "Classes/data/KindRecords.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/ParticleSystem.h"
#include "support/ResourceRoot.h"

namespace {

// One armature to check: the file that holds it, its name inside that file, and the movements it
// must have. A name in eventIn is looked up by itself, so it need not be in movements too.
struct Expected {
    std::string file;
    std::string armature;
    std::vector<std::string> movements;
    std::vector<std::string> eventIn;  // movements that must send at least one frame event
};

// What the game plays of each kind, from the kind tables of the shipped content.
std::vector<Expected> expectedFromTables() {
    std::vector<Expected> all;
    CookKindTable<OBJ> pieces;
    pieces.initData();
    for (const OBJ& k : pieces.records()) {
        if (k.key == "Z") continue;
        // Movement names are the row's animName, an underscore and a suffix, so an animName of abc
        // asks for abc_Static, abc_Remove and so on.
        const std::string p = k.animName + "_";
        Expected e{k.armatureFile,
                   k.armatureName,
                   {p + "Static", p + "MoveDown", p + "MoveEnd", p + "SelectMe", p + "UnSelectMe",
                    p + "Remove", p + "Remove2"},
                   {p + "Remove", p + "Remove2"}};
        if (k.key == "N") e.movements.push_back(p + "Removing");
        all.push_back(e);
    }
    CookKindTable<Grid> cells;
    cells.initData();
    // A row with N as its file asks for no armature and is left out. This is the file column,
    // unlike the key N tested above.
    for (const Grid& k : cells.records())
        if (k.armatureFile != "N")
            all.push_back({k.armatureFile,
                           k.armatureName,
                           {k.animName + "_Static", k.animName + "_Remove"},
                           {k.animName + "_Static"}});
    CookKindTable<Subjoin> overlays;
    overlays.initData();
    // The event is expected in the other movement than for the cells: an overlay must send it
    // while being removed, a cell in its static movement.
    for (const Subjoin& k : overlays.records())
        if (k.armatureFile != "N")
            all.push_back({k.armatureFile,
                           k.armatureName,
                           {k.animName + "_Static", k.animName + "_Remove"},
                           {k.animName + "_Remove"}});
    CookKindTable<ObjAction> actions;
    actions.initData();
    for (const ObjAction& k : actions.records()) {
        // Keys not listed here leave moves empty. Their armature must then still load, and its
        // bone images must exist, but no movement is asked for.
        std::vector<std::string> moves;
        if (k.key == "B") moves = {"tx_zhadan_Static", "tx_zhadan_Remove"};
        if (k.key == "T") moves = {"tx_jiashi_Static", "tx_jiashi_Remove"};
        if (k.key == "LIUXING") moves = {"tx_liuxing1", "tx_liuxing2", "tx_liuxing_remove"};
        if (k.key == "CaiqiuBoom") moves = {"caiqiu_boom"};
        all.push_back({k.armatureFile, k.armatureName, moves, {}});
    }
    // These effects come from no table, so their files and movements are spelled out here and must
    // be kept in step with the code that plays them.
    const std::string fx = "tx_Effects/";
    all.push_back({fx + "tx_skillAnimation/tx_skillAnimation.ExportJson",
                   "tx_skillAnimation",
                   {"tx_skillAnimation_H", "tx_skillAnimation_V", "tx_skillAnimation_HV",
                    "tx_skillAnimation_Bomb", "tx_skillAnimation_X"},
                   {}});
    all.push_back({fx + "tx_Light_skill/tx_Light_skill.ExportJson",
                   "tx_Light_skill",
                   {"tx_Light_skill_H", "tx_Light_skill_V", "tx_Light_skill_HV", "tx_Light_skill_X",
                    "tx_Light_skill_zhadan"},
                   {}});
    all.push_back({fx + "tx_daoju_chuizi/tx_daoju_chuizi.ExportJson",
                   "tx_daoju_chuizi",
                   {"tx_daoju_chuizi_Static", "tx_daoju_chuizi_Remove"},
                   {}});
    all.push_back({fx + "tx_daoju_chanzi/tx_daoju_chanzi.ExportJson",
                   "tx_daoju_chanzi",
                   {"tx_daoju_chanzi_Remove"},
                   {}});
    all.push_back({fx + "tx_daoju_daodan/tx_daoju_daodan.ExportJson",
                   "tx_daoju_daodan",
                   {"tx_daoju_daodan_Remove"},
                   {}});
    all.push_back({fx + "tx_daoju_pingzi/tx_daoju_pingzi.ExportJson",
                   "tx_daoju_pingzi",
                   {"tx_daoju_pingzi_Remove"},
                   {}});
    all.push_back({fx + "tx_complete/tx_complete.ExportJson", "tx_complete", {"tx_Complete_light"}, {}});
    all.push_back({fx + "tx_win_star/tx_win_star.ExportJson", "tx_win_star", {"tx_win_star_Light"}, {}});
    all.push_back({fx + "tx_award/tx_award.ExportJson", "tx_award", {"tx_Reward_light"}, {}});
    // The armature name is looked up separately from the file name: Cookcoin.ExportJson holds one
    // called coin.
    all.push_back({"tx_coin/Cookcoin.ExportJson", "coin", {"coin_add"}, {}});
    all.push_back({"UI/CookADplay/Cookgift/tx_libaohe1.ExportJson",
                   "tx_libaohe1",
                   {"tx_libaohe_Static", "tx_libaohe_Lizi", "tx_libaohe_Shuaxin"},
                   {"tx_libaohe_Lizi"}});
    return all;
}

}  // namespace

// Every armature the game plays is in the shipped content with the movements it plays, the frame
// events it waits for, and images that exist.
TEST(ArtContent, EveryArmatureHasItsMovementsEventsAndImages) {
    cooktest::ResourceRoot root(std::string(COOK_SOURCE_DIR) + "/content");
    auto* manager = engine::ArmatureDataManager::getInstance();
    const std::vector<Expected> expected = expectedFromTables();
    ASSERT_FALSE(expected.empty());
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.file + " / " + e.armature);
        // Loading must come first, since the armature is then looked up by name in what the
        // manager holds. A failed load ends the test at once, while a missing movement is only
        // noted, so that one run can list several.
        ASSERT_TRUE(manager->addArmatureFileInfo(e.file)) << manager->getLastError();
        auto data = manager->getArmatureData(e.armature);
        ASSERT_TRUE(data);
        for (const std::string& m : e.movements) EXPECT_TRUE(data->findMovement(m)) << m;
        for (const std::string& m : e.eventIn) {
            const auto* movement = data->findMovement(m);
            ASSERT_TRUE(movement) << m;
            EXPECT_FALSE(movement->events.empty()) << m << " sends no frame event";
        }
        for (const auto& bone : data->bones) {
            if (bone.image.empty()) continue;
            EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(bone.image))
                << bone.name << ": " << bone.image;
        }
        manager->removeArmatureFileInfo(e.file);
    }
}

// Both removal movements of a piece must send an event named RemoveEnd. Sending some other event
// would satisfy the test above but not this one.
TEST(ArtContent, PieceRemovalsEndWithRemoveEnd) {
    cooktest::ResourceRoot root(std::string(COOK_SOURCE_DIR) + "/content");
    CookKindTable<OBJ> pieces;
    pieces.initData();
    auto* manager = engine::ArmatureDataManager::getInstance();
    for (const OBJ& k : pieces.records()) {
        if (k.key == "Z") continue;
        ASSERT_TRUE(manager->addArmatureFileInfo(k.armatureFile)) << manager->getLastError();
        auto data = manager->getArmatureData(k.armatureName);
        ASSERT_TRUE(data) << k.armatureName;
        for (const char* suffix : {"_Remove", "_Remove2"}) {
            const auto* m = data->findMovement(k.animName + suffix);
            ASSERT_TRUE(m) << k.animName << suffix;
            bool seen = false;
            // The event counts wherever it stands in the list; neither its time nor its position
            // is compared.
            for (const auto& ev : m->events) seen = seen || ev.name == "RemoveEnd";
            EXPECT_TRUE(seen) << k.animName << suffix;
        }
        manager->removeArmatureFileInfo(k.armatureFile);
    }
}

TEST(ArtContent, TimeBubbleParticlesParseAndEnd) {
    cooktest::ResourceRoot root(std::string(COOK_SOURCE_DIR) + "/content");
    std::string text, error;
    // The file is read as text and given to the parser directly, so no particle node has to be
    // created.
    ASSERT_TRUE(engine::FileUtils::getInstance().getContents("tx_jiashiPP/jiashipaopao.plist", text));
    engine::ParticleSystem::Config config;
    ASSERT_TRUE(engine::ParticleSystem::parse(text, config, error)) << error;
    // The bubble removes its particles when they finish, so they must not emit forever.
    EXPECT_GE(config.duration, 0);
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist("tx_jiashiPP/jiashipaopao.png"));
}
