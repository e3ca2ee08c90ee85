#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/app/CookSoundController.h"
#include "Classes/app/CookUserData.h"
#include "Classes/board/CookBoardCheck.h"
#include "Classes/board/CookGameObj.h"
#include "Classes/board/CookGameSubjoin.h"
#include "Classes/board/CookGrid.h"
#include "Classes/board/CookMapLayer.h"
#include "Classes/board/CookMoveMode.h"
#include "Classes/board/MyArmature.h"
#include "Classes/board/MyArmaturePool.h"
#include "Classes/data/CookConfigData.h"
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
#include "tools/bot/StateDump.h"

namespace cooktest {

// The kind tables a board test runs on: the game's own kinds unless a test writes its own.
struct BoardTables {
    // Each row is one piece kind with 23 fields in the order of the header. Neighbouring literals
    // are joined, so a row runs on until its newline, and a dropped comma would shift all later
    // fields. Score colours use semicolons because commas separate fields. Only A to F and M have
    // canRemove set, and only A to F can make specials or carry actions. M has disposeMode 2 and
    // names P in mergeTo. Z has neither animation nor armature.
    std::string pieces =
        "key,color,animName,canRemove,canMove,canFall,removeTo,reserved,neighbourEffect,affectsNeighbours,"
        "affectsNeighboursOnBlast,hitsCell,canSpecial,makesSpecial,hitByEffects,canCarryAction,disposeMode,"
        "mergeTo,"
        "armatureFile,removeSound,scoreColor,unused,armatureName\n"
        "A,1,Cook_A,Y,Y,Y,N,N,3,Y,N,Y,Y,Y,Y,Y,1,N,CookPiece/Cook_A/"
        "Cook_A.ExportJson,remove_fruit,255;90;80,,Cook_A\n"
        "B,2,Cook_B,Y,Y,Y,N,N,3,Y,N,Y,Y,Y,Y,Y,1,N,CookPiece/Cook_B/"
        "Cook_B.ExportJson,remove_fruit,255;160;40,,Cook_B\n"
        "C,3,Cook_C,Y,Y,Y,N,N,3,Y,N,Y,Y,Y,Y,Y,1,N,CookPiece/Cook_C/"
        "Cook_C.ExportJson,remove_fruit,255;225;60,,Cook_C\n"
        "D,4,Cook_D,Y,Y,Y,N,N,3,Y,N,Y,Y,Y,Y,Y,1,N,CookPiece/Cook_D/"
        "Cook_D.ExportJson,remove_fruit,120;220;80,,Cook_D\n"
        "E,5,Cook_E,Y,Y,Y,N,N,3,Y,N,Y,Y,Y,Y,Y,1,N,CookPiece/Cook_E/"
        "Cook_E.ExportJson,remove_fruit,80;170;255,,Cook_E\n"
        "F,6,Cook_F,Y,Y,Y,N,N,3,Y,N,Y,Y,Y,Y,Y,1,N,CookPiece/Cook_F/"
        "Cook_F.ExportJson,remove_fruit,190;110;240,,Cook_F\n"
        "N,100,tx_caiqiu,N,Y,Y,N,N,3,Y,N,Y,Y,N,Y,N,1,N,CookPiece/tx_caiqiu/"
        "tx_caiqiu.ExportJson,remove_caiqiu,"
        "255;255;255,,tx_caiqiu\n"
        "K,11,Cook_K,N,N,N,N,N,2,N,N,Y,N,N,Y,N,1,N,CookPiece/Cook_K/"
        "Cook_K.ExportJson,remove_crate,220;190;140,,Cook_K\n"
        "W,12,Cook_W,N,Y,Y,N,N,2,N,N,Y,N,N,Y,N,1,N,CookPiece/Cook_W/"
        "Cook_W.ExportJson,remove_walnut,210;160;110,,Cook_W\n"
        "U,13,Cook_U,N,N,Y,N,N,3,N,N,Y,N,N,Y,N,1,N,CookPiece/Cook_U/"
        "Cook_U.ExportJson,remove_ice,200;240;255,,Cook_U\n"
        "M,7,Cook_M,Y,Y,Y,N,N,3,Y,N,Y,Y,N,Y,N,2,P,CookPiece/Cook_M/"
        "Cook_M.ExportJson,remove_dough,240;220;190,,Cook_M\n"
        "P,8,Cook_P,N,Y,Y,N,N,2,N,N,Y,N,N,Y,N,1,N,CookPiece/Cook_P/"
        "Cook_P.ExportJson,remove_pie,250;190;120,,Cook_P\n"
        "Z,0,,N,N,N,N,N,3,N,N,N,N,N,N,N,1,N,N,,,,\n";
    // removeTo links the cell kinds into chains: 2 leads to 1, 1 leads to X, and X cannot be
    // removed. S also leads to X, but its removeBy names A where the other rows have ALL. O and H
    // are both barriers and differ in canFall.
    std::string cells =
        "key,animName,isBarrier,canFall,canRemove,removeTo,armatureFile,removeBy,removeSound,unused,unused,"
        "armatureName\n"
        "O,CookGrid_O,Y,Y,N,N,N,ALL,,,,\n"
        "H,CookGrid_H,Y,N,N,N,N,ALL,,,,\n"
        "1,CookGrid_1,N,Y,Y,X,CookGrid/CookGrid_1/CookGrid_1.ExportJson,ALL,remove_frosting,,,CookGrid_1\n"
        "2,CookGrid_2,N,Y,Y,1,CookGrid/CookGrid_2/CookGrid_2.ExportJson,ALL,remove_frosting,,,CookGrid_2\n"
        "S,CookGrid_S,N,Y,Y,X,CookGrid/CookGrid_S/CookGrid_S.ExportJson,A,remove_glaze,,,CookGrid_S\n"
        "X,CookGrid_X,N,Y,N,N,N,ALL,,,,\n";
    // C2 leads to C through removeTo, and C leads to nothing, so the cage has two layers. J is the
    // only overlay here with canMove, fallIn and removePiece set. The key C2 has two characters,
    // so a level can name it only in a row with spaces.
    std::string overlays =
        "key,animName,canMove,canFall,fallIn,canRemove,reserved,removePiece,removeTo,armatureFile,"
        "removeSound,unused,"
        "unused,armatureName\n"
        "J,CookSubjoin_J,Y,N,Y,Y,N,Y,N,CookSubjoin/CookSubjoin_J/"
        "CookSubjoin_J.ExportJson,remove_jam,,,CookSubjoin_J\n"
        "C2,CookSubjoin_C2,N,N,N,Y,N,N,C,CookSubjoin/CookSubjoin_C2/CookSubjoin_C2.ExportJson,remove_cage,,,"
        "CookSubjoin_C2\n"
        "C,CookSubjoin_C,N,N,N,Y,N,N,N,CookSubjoin/CookSubjoin_C/"
        "CookSubjoin_C.ExportJson,remove_cage,,,CookSubjoin_C\n";
    // These keys belong to a table of their own: action B is the bomb and has nothing to do with
    // piece B. The armature names must match those given to effect() in registerBoardArmatures.
    std::string actions =
        "key,armatureName,reserved,armatureFile\n"
        "B,tx_zhadan,bomb,tx_Effects/tx_zhadan/tx_zhadan.ExportJson\n"
        "T,tx_jiashi,time bonus,tx_Effects/tx_jiashi/tx_jiashi.ExportJson\n"
        "LIUXING,tx_liuxing,meteor trail,tx_Effects/tx_liuxing/tx_liuxing.ExportJson\n"
        "CaiqiuBoom,tx_caiqiuBoom,two colour balls,tx_Effects/tx_caiqiuBoom/tx_caiqiuBoom.ExportJson\n";
    std::string config = "key,value,number\nspeed,7,\nmax_level,30,\n";
};

// A level written as pictures, one string per board row. A row with spaces is read as codes
// separated by spaces ("A#B C @"); a row without spaces has one code per character. In pieces "_"
// stands for the empty code " "; in overlays "." stands for "no overlay" ("@"), and leaving the
// overlays out means none.
struct BoardLevel {
    BoardLevel() = default;
    BoardLevel(std::vector<std::string> tiles_, std::vector<std::string> pieces_,
               std::vector<std::string> overlays_ = {})
        : tiles(std::move(tiles_)), pieces(std::move(pieces_)), overlays(std::move(overlays_)) {}

    // The tiles set the board's size: their number of rows is the height and the first row's codes
    // are the width.
    std::vector<std::string> tiles;
    std::vector<std::string> pieces;
    std::vector<std::string> overlays;
    // Raw JSON that json() inserts unchanged, so it must be a complete object. A to E have equal
    // weights of 10, and F has no entry.
    std::string spawn = R"({"A": 10, "B": 10, "C": 10, "D": 10, "E": 10})";
    std::string actionChance = "{}";

    std::string json() const;
};

inline std::vector<std::string> splitRow(const std::string& row) {
    std::vector<std::string> codes;
    // One space anywhere switches the whole row to separated codes. "AB_" gives three codes and
    // "A#B C @" gives A#B, C and @. A lone two-character code needs a space beside it: "C2" is
    // read as C and 2, but "C2 " as C2.
    if (row.find(' ') == std::string::npos) {
        for (char c : row) codes.emplace_back(1, c);
        return codes;
    }
    std::istringstream in(row);
    // Runs of spaces yield no empty codes, so an empty place must be written with its own sign,
    // such as "_" for pieces.
    for (std::string code; in >> code;) codes.push_back(code);
    return codes;
}

inline std::string BoardLevel::json() const {
    // Writes one grid as a JSON array of exactly height rows with width codes each. Missing rows
    // and codes are filled with blankFor, and surplus ones are dropped. On a board of 2 by 2, the
    // pieces {"A_"} become [["A", " "], [" ", " "]]. Codes are inserted without escaping, so they
    // must not contain a quote or a backslash.
    auto layer = [](const std::vector<std::string>& rows, const std::string& blank,
                    const std::string& blankFor, std::size_t height, std::size_t width) {
        std::string text = "[";
        for (std::size_t r = 0; r < height; ++r) {
            std::vector<std::string> codes = r < rows.size() ? splitRow(rows[r]) : std::vector<std::string>();
            text += r ? ", [" : "[";
            for (std::size_t c = 0; c < width; ++c) {
                std::string code = c < codes.size() ? codes[c] : blankFor;
                // For tiles blank is the empty string, which splitRow does not produce, so there
                // only missing codes turn into "X".
                if (code == blank) code = blankFor;
                text += (c ? ", \"" : "\"") + code + "\"";
            }
            text += "]";
        }
        return text + "]";
    };
    const std::size_t height = tiles.size();
    // The check on height keeps a level without tiles from reading tiles[0]; it becomes a board of
    // 0 by 0.
    const std::size_t width = height ? splitRow(tiles[0]).size() : 0;
    return "{\"board\": {\"visibleSize\": {\"width\": " + std::to_string(width) +
           ", \"height\": " + std::to_string(height) +
           "}, \"tiles\": " + layer(tiles, "", "X", height, width) +
           ", \"pieces\": " + layer(pieces, "_", " ", height, width) +
           ", \"subjoin\": " + layer(overlays, ".", "@", height, width) +
           "}, \"Objective\": {\"levelTpye\": 1, \"levelCondition\": 20, \"targetType\": 1, \"target\": "
           "500}, "
           "\"gemSpawnChance\": " +
           spawn + ", \"ActionChance\": " + actionChance +
           ", \"levelMasteryScore1\": 100, \"levelMasteryScore2\": 200, \"levelMasteryScore3\": 300}";
}

// Registers stand-in animations for every kind of the tables and for the board's effects, so that
// removals run on their real timings without art: a piece's "%s_Remove" lasts 0.5 s and reports
// "RemoveEnd" at 0.3 s; a cell's "%s_Remove" lasts 0.3 s; an overlay's "%s_Remove" lasts 0.4 s with
// an event at 0.1 s; effect movements last 0.5 s.
inline void registerBoardArmatures() {
    // The names must equal the armatureName column of the piece table. N is absent because its
    // armature is tx_caiqiu, registered below, and Z because it has none.
    for (const char* kind : {"A", "B", "C", "D", "E", "F", "K", "W", "U", "M", "P"})
        registerSyntheticPiece(std::string("Cook_") + kind, std::string("Cook_") + kind);
    registerSyntheticPiece("tx_caiqiu", "tx_caiqiu");
    for (const char* cell : {"CookGrid_1", "CookGrid_2", "CookGrid_S", "CookGrid_X"}) {
        engine::ArmatureBuilder b(cell);
        b.bone("floor", "", engine::Size(84, 84));
        b.movement(std::string(cell) + "_Static", 1.0, true);
        // The event comes at 0.2 s, before the movement ends at 0.3 s, so a test can tell the two
        // moments apart.
        b.movement(std::string(cell) + "_Remove", 0.3).event(0.2, "RemoveEnd");
        b.registerData();
    }
    for (const char* overlay : {"CookSubjoin_J", "CookSubjoin_C2", "CookSubjoin_C"}) {
        engine::ArmatureBuilder b(overlay);
        b.bone("cover", "", engine::Size(84, 84));
        b.movement(std::string(overlay) + "_Static", 1.0, true);
        b.movement(std::string(overlay) + "_Remove", 0.4).event(0.1, "RemoveEnd");
        b.registerData();
    }
    // Every movement of an effect lasts 0.5 s; loop applies to all movements of the armature, not
    // to single ones.
    auto effect = [](const std::string& name, std::initializer_list<const char*> movements,
                     bool loop = false) {
        engine::ArmatureBuilder b(name);
        b.bone("fx", "", engine::Size(84, 84));
        for (const char* movement : movements) b.movement(movement, 0.5, loop);
        b.registerData();
    };
    // This is the only effect that loops; the ones below play once and end.
    effect("tx_skillAnimation",
           {"tx_skillAnimation_H", "tx_skillAnimation_V", "tx_skillAnimation_HV", "tx_skillAnimation_Bomb",
            "tx_skillAnimation_X"},
           true);
    effect("tx_Light_skill", {"tx_Light_skill_H", "tx_Light_skill_V", "tx_Light_skill_HV", "tx_Light_skill_X",
                              "tx_Light_skill_zhadan"});
    effect("tx_zhadan", {"tx_zhadan_Static", "tx_zhadan_Remove"});
    effect("tx_jiashi", {"tx_jiashi_Static", "tx_jiashi_Remove"});
    effect("tx_liuxing", {"tx_liuxing2", "tx_liuxing_remove"});
    effect("tx_caiqiuBoom", {"caiqiu_boom"});
}

// A board built from an inline level, driven headless at 60 frames a second through a game scene
// that records what the board reports.
class BoardFixture : public testing::Test {
protected:
    // The same value drives the runner and the time count in settle(), so the two agree on how
    // long a frame is.
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        resetDataSingletons();
        CookConfigData::resetClassValues();
        // The old store is closed before the path changes, so the next use opens a store in this
        // test's own folder and sees nothing saved by an earlier test.
        engine::KeyValueStore::destroyInstance();
        engine::KeyValueStore::setDatabasePath(content.path("store.sqlite3"));
        // The seed is read here, so a change made in the test body comes too late for this runner.
        runner = std::make_unique<engine::headless::HeadlessRunner>(kFrame, seed);
        registerBoardArmatures();
        MyArmature::resetMissingLog();
    }

    void TearDown() override {
        // Neither pointer owns its node, so both are cleared before the runner that shows the
        // scene goes away.
        scene = nullptr;
        board = nullptr;
        // The runner goes before the singletons, so no frame can run on a pool, user data or store
        // that is already gone.
        runner.reset();
        if (MyArmaturePool::hasInstance()) MyArmaturePool::destroyInstance();
        CookTutorialManager::destroyInstance();
        CookUserData::destroyInstance();
        CookSoundController::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        // The path is changed only once the store is closed, so a later test does not reopen a
        // file in this test's folder.
        engine::KeyValueStore::setDatabasePath("");
        CookConfigData::resetClassValues();
        resetDataSingletons();
    }

    void writeContent(const BoardLevel& level, int number) {
        content.write("DocCSV/CookGameObj.csv", tables.pieces);
        content.write("DocCSV/CookGrid.csv", tables.cells);
        content.write("DocCSV/CookSubjoin.csv", tables.overlays);
        content.write("DocCSV/CookAction.csv", tables.actions);
        content.write("DocCSV/Cookconfig.csv", tables.config);
        // The number in the file name has to be the one given to CookMapLayer::create, which gets
        // no other hint of the level.
        content.write("CookLevel/" + std::to_string(number) + ".json", level.json());
    }

    // Builds the board of `level` (written as level `number`), starts it and checks it at once.
    CookMapLayer* build(const BoardLevel& level, int number = 1) {
        // The files must be in place before create(), since it receives only the level number.
        writeContent(level, number);
        board = CookMapLayer::create(number);
        // A level that cannot be built gives null and leaves scene unset, so a test must check the
        // result before it steps or looks at the board.
        if (!board) return nullptr;
        engine::Scene* root = engine::Scene::create();
        scene = CookGameScene::createForBoard();
        root->addChild(scene);
        scene->setMapLayer(board);
        runner->run(root);
        // The scene is attached, given its board and running before the game starts.
        scene->gameStart();
        // EXPECT is used because gtest's ASSERT macros need a function returning void; a broken
        // board is reported, yet still returned.
        EXPECT_TRUE(sound()) << problems();
        return board;
    }

    void step(int frames = 1) { runner->step(frames); }
    // Whole frames up to `seconds` (a frame early when `seconds` falls on a frame boundary).
    void stepSeconds(double seconds) { runner->stepSeconds(seconds); }
    // Steps until the board is quiet (nothing removing), at most `limit` seconds.
    void settle(double limit = 10) {
        // The board is checked before each step, so a quiet one is not advanced at all. The
        // default limit allows about 600 frames. Reaching it is no failure in itself, so a test
        // that depends on quiet should check busy() afterwards.
        for (double t = 0; t < limit && busy(); t += kFrame) step();
    }
    // Pieces that are only marked count as busy too, which keeps settle() from stopping between
    // the marking and the removal. Falling or moving alone does not count. Empty entries are null
    // and are skipped.
    bool busy() const {
        for (CookGameObj* piece : board->getObjMatrix())
            if (piece && (piece->getIsRemoveing() || piece->getIsNeedRemove())) return true;
        for (CookGrid* cell : board->getGridMatrix())
            if (cell && cell->getIsRemoveing()) return true;
        for (CookGameSubjoin* overlay : board->getSubjoinMatrix())
            if (overlay && overlay->getIsRemoveing()) return true;
        return false;
    }

    // Gives null for an empty entry, which callers have to check.
    CookGameObj* at(int row, int col) const { return board->getObj(row, col); }
    CookRemoveLogic* logic() const { return board->getRemoveLogic(); }
    const CookGameScene::Reports& reports() const { return scene->getReports(); }

    // --- the grids as text, one line per row ---
    template <typename Each>
    std::string picture(Each each) const {
        // Newlines go between rows and not after the last, so the text equals what rows() builds
        // from the same lines. A board of 2 rows and 3 columns gives, for example, "ABC\nDE.".
        std::string text;
        for (int row = 0; row < board->getHeight(); ++row) {
            if (row) text += '\n';
            for (int col = 0; col < board->getWidth(); ++col) text += each(row, col);
        }
        return text;
    }
    // Cell kind keys.
    std::string cells() const {
        return picture([this](int r, int c) {
            CookGrid* cell = board->getGrid(r, c);
            // Only the first character is kept, so every cell takes one column and the picture
            // stays aligned; "?" marks a position without a cell.
            return cell ? cell->getKind().key.substr(0, 1) : std::string("?");
        });
    }
    // Piece kind keys, "." for an empty entry.
    std::string pieces() const {
        return picture([this](int r, int c) {
            CookGameObj* piece = at(r, c);
            return piece ? piece->getKind().key.substr(0, 1) : std::string(".");
        });
    }
    // Specials as the state dump marks them (tools/bot/StateDump.h); " " for an empty entry.
    std::string specials() const {
        return picture([this](int r, int c) {
            CookGameObj* piece = at(r, c);
            return std::string(1, piece ? StateDump::specialMark(piece->getObjSkillType()) : ' ');
        });
    }
    // Overlay kind keys (the last character of longer keys: "C2" shows as "2"), "." for none.
    std::string overlays() const {
        return picture([this](int r, int c) {
            CookGameSubjoin* overlay = board->getSubjoin(r, c);
            if (!overlay) return std::string(".");
            // The last character tells C2 from C, which their first characters would not.
            return overlay->getKind().key.substr(overlay->getKind().key.size() - 1);
        });
    }
    // Pieces marked for removal or being removed: "m" marked, "r" removing, "." neither.
    std::string removals() const {
        return picture([this](int r, int c) {
            CookGameObj* piece = at(r, c);
            if (!piece) return std::string(" ");
            // Removing is tested first, so a piece that is both marked and being removed shows as
            // "r".
            if (piece->getIsRemoveing()) return std::string("r");
            return std::string(piece->getIsNeedRemove() ? "m" : ".");
        });
    }
    static std::string rows(const std::vector<std::string>& lines) {
        std::string text;
        // The newline depends on the text so far being non-empty, so {"AB", "CD"} gives "AB\nCD",
        // while empty strings at the start leave no trace.
        for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
        return text;
    }

    // The board's invariants, as a test assertion naming every broken one.
    testing::AssertionResult sound() const {
        // Each problem found becomes a line of the failure message, so one failed check shows them
        // all.
        std::vector<std::string> found = CookBoardCheck::problems(*board);
        if (found.empty()) return testing::AssertionSuccess();
        testing::AssertionResult result = testing::AssertionFailure();
        for (const std::string& line : found) result << line << "\n";
        return result;
    }
    // Starts with a newline so that both pictures line up under the assertion's own text.
    std::string problems() const { return "\npieces:\n" + pieces() + "\ncells:\n" + cells(); }

    // Set this in a derived fixture's constructor, or before BoardFixture::SetUp runs, for it to
    // have an effect.
    unsigned long long seed = 7;
    // Read when build() writes the content, so a test may edit a table at any time before that.
    BoardTables tables;
    TempContent content;
    std::unique_ptr<engine::headless::HeadlessRunner> runner;
    // Valid from a successful build() until TearDown; a further build() points both at the new
    // board and scene.
    CookMapLayer* board = nullptr;
    CookGameScene* scene = nullptr;
};

}  // namespace cooktest
