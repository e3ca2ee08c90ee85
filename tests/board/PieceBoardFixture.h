#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookGameSubjoin.h"
#include "Classes/board/CookGrid.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/MyArmature.h"
#include "Classes/board/MyArmaturePool.h"
#include "Classes/play/CookGameScene.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "data/DataReset.h"
#include "engine/anim/ArmatureBuilder.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/SyntheticArmatures.h"
#include "support/TempContent.h"

namespace cooktest {

// Kind tables for the tests of pieces, cells and overlays. Columns as in the shipped tables.
//  A-D  plain fruit (A, B carry random actions; D is hit by nothing: a fruit that blasts spare)
//  N    the colour ball
//  K    a crate: breaks into its successor R ("removeTo"); R leaves nothing
//  M    a dough that merges into P
inline const char* const kTestPieceKinds =
    "key,color,animName,canRemove,canMove,canFall,removeTo,reserved,neighbourEffect,affectsNeighbours,"
    "affectsNeighboursOnBlast,hitsCell,canSpecial,makesSpecial,hitByEffects,canCarryAction,disposeMode,"
    "mergeTo,"
    "armatureFile,removeSound,scoreColor,unused,armatureName\n"
    "A,1,anim_A,Y,Y,Y,N,N,3,N,N,Y,Y,Y,Y,Y,1,N,N,snd_A,255;90;80,,arm_A\n"
    "B,2,anim_B,Y,Y,Y,N,N,3,N,N,Y,Y,Y,Y,Y,1,N,N,snd_B,300;-1;7,,arm_B\n"
    "C,3,anim_C,Y,Y,Y,N,N,3,N,N,Y,Y,Y,Y,N,1,N,N,snd_C,1;2,,arm_C\n"
    "D,4,anim_D,Y,Y,Y,N,N,3,N,N,Y,Y,Y,N,N,1,N,N,snd_D,,,arm_D\n"
    "N,100,tx_caiqiu,N,Y,Y,N,N,3,N,N,Y,Y,N,Y,N,1,N,N,snd_N,,,arm_N\n"
    "K,11,anim_K,N,N,N,R,N,2,N,N,Y,N,N,Y,N,1,N,N,snd_K,,,arm_K\n"
    "R,12,anim_R,N,N,N,N,N,2,N,N,Y,N,N,Y,N,1,N,N,snd_R,,,arm_R\n"
    "M,7,anim_M,Y,Y,Y,N,N,3,N,N,Y,Y,N,Y,N,2,P,N,snd_M,,,arm_M\n"
    "P,8,anim_P,N,Y,Y,N,N,2,N,N,Y,N,N,Y,N,1,N,N,snd_P,,,arm_P\n"
    "Z,0,,N,N,N,N,N,3,N,N,N,N,N,N,N,1,N,N,,,,\n";

//  X    the plain cell;  O  a hole
//  1-3  frosting of one to three layers (3 -> 2 -> 1 -> X)
//  S    a glaze only A clears
//  L    a removable cell whose kind names no successor
inline const char* const kTestCellKinds =
    "key,animName,isBarrier,canFall,canRemove,removeTo,armatureFile,removeBy,removeSound,unused,unused,"
    "armatureName\n"
    "O,cell_O,Y,Y,N,N,N,ALL,,,,\n"
    "1,cell_1,N,Y,Y,X,f1,ALL,snd_cell,,,arm_cell_1\n"
    "2,cell_2,N,Y,Y,1,f2,ALL,snd_cell,,,arm_cell_2\n"
    "3,cell_3,N,Y,Y,2,f3,ALL,snd_cell,,,arm_cell_3\n"
    "S,cell_S,N,Y,Y,X,fS,A,snd_cell,,,arm_cell_S\n"
    "L,cell_L,N,Y,Y,N,fL,ALL,snd_cell,,,arm_cell_L\n"
    "X,cell_X,N,Y,N,N,N,ALL,,,,\n";

//  C2 -> C -> nothing: a cage of two layers that locks and shields its piece
//  J    a jam that goes with its piece
//  U    a crust that keeps its piece from falling and takes no hits
inline const char* const kTestOverlayKinds =
    "key,animName,canMove,canFall,fallIn,canRemove,reserved,removePiece,removeTo,armatureFile,removeSound,"
    "unused,"
    "unused,armatureName\n"
    "C2,sub_C2,N,N,N,Y,N,N,C,fC2,snd_cage,,,arm_sub_C2\n"
    "C,sub_C,N,N,N,Y,N,N,N,fC,snd_cage,,,arm_sub_C\n"
    "J,sub_J,Y,N,Y,Y,N,Y,N,fJ,snd_jam,,,arm_sub_J\n"
    "U,sub_U,Y,N,N,N,N,N,N,fU,snd_crust,,,arm_sub_U\n";

inline const char* const kTestActions =
    "key,armatureName,reserved,armatureFile\n"
    "B,tx_zhadan,bomb,N\n"
    "T,tx_jiashi,time bonus,N\n"
    "Q,tx_other,no effect,N\n"
    "LIUXING,tx_liuxing,trail,N\n"
    "CaiqiuBoom,tx_caiqiuBoom,two balls,N\n";

// A level written row by row: tokens separated by blanks; "_" stands for the code " " (no piece).
struct TestLevel {
    std::vector<std::string> tiles;
    std::vector<std::string> pieces;
    std::vector<std::string> subjoin;  // empty: no overlays
    std::string spawn = R"({"A": 10, "B": 10, "C": 10})";
    std::string actions = "{}";

    static std::vector<std::string> tokens(const std::string& row) {
        std::vector<std::string> out;
        std::istringstream in(row);
        for (std::string t; in >> t;) out.push_back(t == "_" ? " " : t);
        return out;
    }
    static std::string layer(const std::vector<std::string>& rows) {
        std::string text = "[";
        for (std::size_t r = 0; r < rows.size(); ++r) {
            text += r ? ", [" : "[";
            std::vector<std::string> codes = tokens(rows[r]);
            for (std::size_t c = 0; c < codes.size(); ++c) text += (c ? ", \"" : "\"") + codes[c] + "\"";
            text += "]";
        }
        return text + "]";
    }
    std::string json() const {
        const std::size_t height = tiles.size();
        const std::size_t width = height ? tokens(tiles[0]).size() : 0;
        std::vector<std::string> overlays = subjoin;
        if (overlays.empty()) {
            std::string row;
            for (std::size_t c = 0; c < width; ++c) row += c ? " @" : "@";
            overlays.assign(height, row);
        }
        std::ostringstream out;
        out << R"({"board": {"visibleSize": {"width": )" << width << R"(, "height": )" << height << "},"
            << R"("tiles": )" << layer(tiles) << R"(, "pieces": )" << layer(pieces) << R"(, "subjoin": )"
            << layer(overlays) << "},"
            << R"("Objective": {"levelTpye": 1, "levelCondition": 20, "targetType": 1, "target": 500},)"
            << R"("gemSpawnChance": )" << spawn << R"(, "ActionChance": )" << actions << ","
            << R"("levelMasteryScore1": 1, "levelMasteryScore2": 2, "levelMasteryScore3": 3})";
        return out.str();
    }
};

// A board of the test tables, built from an inline level in a running scene. Each frame runs the
// animation pool's release step, as the board's frame does, but neither gravity nor the swap mode:
// the tests see what pieces, cells and overlays do by themselves.
class PieceBoardFixture : public testing::Test {
protected:
    static constexpr int kLevel = 1;

    void SetUp() override {
        resetDataSingletons();
        CookConfigData::resetClassValues();
        engine::KeyValueStore::destroyInstance();
        engine::KeyValueStore::setDatabasePath(content.path("store.sqlite3"));
        CookUserData::destroyInstance();
        CookUserData::sharedUserData()->currentLevel = kLevel;
        MyArmature::resetMissingLog();
        writeTables();
        markArtFilesRead();
        registerArt();
    }

    void TearDown() override {
        runner.reset();  // scenes leave first
        MyArmaturePool::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        CookTutorialManager::destroyInstance();
        CookSoundController::destroyInstance();
        CookUserData::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::KeyValueStore::setDatabasePath("");
        CookConfigData::resetClassValues();
        resetDataSingletons();
    }

    virtual void writeTables() {
        content.write(OBJ::kFile, kTestPieceKinds);
        content.write(Grid::kFile, kTestCellKinds);
        content.write(Subjoin::kFile, kTestOverlayKinds);
        content.write(ObjAction::kFile, kTestActions);
    }

    // The export files the tables and the board name count as read (their armatures come from
    // registerArt), so that nothing looks for them on disk.
    static void markArtFilesRead() {
        for (const char* file : {"f1", "f2", "f3", "fS", "fL", "fC2", "fC", "fJ", "fU",
                                 "tx_Effects/tx_skillAnimation/tx_skillAnimation.ExportJson",
                                 "tx_Effects/tx_Light_skill/tx_Light_skill.ExportJson",
                                 "tx_Effects/tx_daoju_chuizi/tx_daoju_chuizi.ExportJson",
                                 "tx_Effects/tx_daoju_pingzi/tx_daoju_pingzi.ExportJson",
                                 "tx_Effects/tx_daoju_chanzi/tx_daoju_chanzi.ExportJson",
                                 "tx_Effects/tx_daoju_daodan/tx_daoju_daodan.ExportJson"})
            engine::ArmatureDataManager::getInstance()->addArmatureFileInfoFromString(
                file, std::string(R"({"armatures": [{"name": "file:)") + file +
                          R"(", "bones": [{"name": "b", "size": [1, 1]}], "movements": []}]})");
    }

    // Synthetic armatures for every kind: "%s_Remove" lasts 0.5 s with "RemoveEnd" at 0.3 s.
    virtual void registerArt() {
        for (const char* k : {"A", "B", "C", "D", "K", "R", "M", "P"})
            registerSyntheticPiece(std::string("arm_") + k, std::string("anim_") + k);
        registerSyntheticPiece("arm_N", "tx_caiqiu");
        for (const char* k : {"1", "2", "3", "S", "L"})
            registerSyntheticPiece(std::string("arm_cell_") + k, std::string("cell_") + k);
        for (const char* k : {"C2", "C", "J", "U"})
            registerSyntheticPiece(std::string("arm_sub_") + k, std::string("sub_") + k);
        for (const char* name : {"tx_zhadan", "tx_jiashi"}) {
            engine::ArmatureBuilder b(name);
            b.bone("b", "", engine::Size(40, 40));
            b.movement(std::string(name) + "_Static", 1, true);
            b.movement(std::string(name) + "_Remove", 0.5);
            b.registerData();
        }
        engine::ArmatureBuilder skills("tx_skillAnimation");
        skills.bone("b", "", engine::Size(84, 84));
        for (const char* m : {"_H", "_V", "_HV", "_Bomb", "_X"})
            skills.movement(std::string("tx_skillAnimation") + m, 1, true);
        skills.registerData();
    }

    // Builds the board and shows it; null when the board refuses the level.
    CookMapLayer* build(const TestLevel& level) {
        content.write("CookLevel/1.json", level.json());
        board = CookMapLayer::create(kLevel);
        if (!board) return nullptr;
        gameScene = CookGameScene::createForBoard();
        gameScene->setMapLayer(board);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(gameScene, 0, CookGameScene::kTag);
        gameScene->schedule([](float) { MyArmaturePool::SharedArmaturePool()->upstate(); }, 0, "test.pool");
        runner->run(scene);
        return board;
    }

    CookGameObj* obj(int row, int col) const { return board->getObj(row, col); }
    CookGrid* grid(int row, int col) const { return board->getGrid(row, col); }
    CookGameSubjoin* subjoin(int row, int col) const { return board->getSubjoin(row, col); }
    MyArmaturePool* pool() const { return MyArmaturePool::SharedArmaturePool(); }
    const CookGameScene::Reports& reports() const { return gameScene->getReports(); }
    void step(int frames = 1) { runner->step(frames); }
    void stepSeconds(double seconds) { runner->stepSeconds(seconds); }
    // Whether `node` is still a child of the board.
    bool onBoard(const engine::Node* node) const {
        for (engine::Node* child : board->getChildren())
            if (child == node) return true;
        return false;
    }

    TempContent content;
    std::unique_ptr<engine::headless::HeadlessRunner> runner =
        std::make_unique<engine::headless::HeadlessRunner>(1.0 / 60.0, 7);
    CookMapLayer* board = nullptr;
    CookGameScene* gameScene = nullptr;
};

}  // namespace cooktest
