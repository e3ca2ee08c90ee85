/*
 * Checks how the CSV tables for pieces, cells, overlays, actions, configuration and tutorial texts
 * are read and looked up. Each test writes small tables into a temporary content root, loads them
 * through their singletons and compares the records found by key. A singleton keeps what it has
 * read until it is destroyed, so a table must be written before its first load; the fixture drops
 * the singletons around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DataReset.h"
#include "support/TempContent.h"

namespace {

class DataTables : public testing::Test {
protected:
    cooktest::DataSingletonsReset reset;
    cooktest::TempContent content;
};

// A row whose every cell names its column ("c0", "c1", …), so that each field shows where it came from.
std::string numberedRow(int columns, const std::string& key) {
    std::string row = key;
    for (int c = 1; c < columns; ++c) row += ",c" + std::to_string(c);
    return row + "\n";
}

// Works for each record type that lists its columns in kColumns, with a number, a name and a
// pointer to the field. Column 0 holds the key "k", and column 5 must give "c5".
template <typename Record>
void expectFieldsFromTheirColumns(const Record& record) {
    for (const auto& column : Record::kColumns) {
        std::string expected = column.column == 0 ? "k" : "c" + std::to_string(column.column);
        EXPECT_EQ(record.*column.field, expected) << column.name;
    }
}

// The rows have 23, 12, 14 and 4 columns, so the last ones are c22, c11, c13 and c3. The expected
// texts come from kColumns itself; the written-out checks of armatureName fix the last column of
// three tables independently of it.
TEST_F(DataTables, EveryFieldComesFromItsOwnColumnAndSkippedColumnsAreNotRead) {
    content.write(OBJ::kFile, numberedRow(23, "key") + numberedRow(23, "k"));
    content.write(Grid::kFile, numberedRow(12, "key") + numberedRow(12, "k"));
    content.write(Subjoin::kFile, numberedRow(14, "key") + numberedRow(14, "k"));
    content.write(ObjAction::kFile, numberedRow(4, "key") + numberedRow(4, "k"));
    CookGameObjData::SharedGameObjData()->initData();
    CookGridData::SharedGridData()->initData();
    CookGameSubjoinData::SharedGameSubjoinData()->initData();
    ActionData::SharedActionData()->initData();

    OBJ piece = CookGameObjData::SharedGameObjData()->GetOBJByKey("k");
    expectFieldsFromTheirColumns(piece);
    EXPECT_EQ(piece.armatureName, "c22");  // column 21 is skipped
    Grid cell = CookGridData::SharedGridData()->GetGridByKey("k");
    expectFieldsFromTheirColumns(cell);
    EXPECT_EQ(cell.armatureName, "c11");
    Subjoin overlay = CookGameSubjoinData::SharedGameSubjoinData()->GetSubjoinForKey("k");
    expectFieldsFromTheirColumns(overlay);
    EXPECT_EQ(overlay.armatureName, "c13");
    expectFieldsFromTheirColumns(ActionData::SharedActionData()->GetObjActionByKey("k"));
}

// The row ends after column 2, so isBarrier is filled while canFall and armatureName, further
// right, stay empty. A short row is kept, not rejected.
TEST_F(DataTables, ShortRowsGiveEmptyTextsForTheMissingColumns) {
    content.write(Grid::kFile, "key,anim,barrier,fall,remove,to,file,by,sound,c9,c10,name\nX,plain,N\n");
    CookGridData::SharedGridData()->initData();
    Grid cell = CookGridData::SharedGridData()->GetGridByKey("X");
    EXPECT_EQ(cell.isBarrier, "N");
    EXPECT_EQ(cell.canFall, "");
    EXPECT_EQ(cell.armatureName, "");
}

// A lookup does not signal a miss: "nope" and the empty key both return G, the last row. A caller
// that must know whether the key exists has to compare the returned key. The header is not a
// record, so a table with only a header is empty.
TEST_F(DataTables, AnUnknownKeyYieldsTheLastRowAndAnEmptyTableAnEmptyRecord) {
    content.write(Grid::kFile, "key,anim\nX,plain\nO,hole\nG,glaze\n");
    content.write(Subjoin::kFile, "key,anim\n");
    CookGridData::SharedGridData()->initData();
    CookGameSubjoinData::SharedGameSubjoinData()->initData();
    EXPECT_EQ(CookGridData::SharedGridData()->GetGridByKey("O").animName, "hole");
    EXPECT_EQ(CookGridData::SharedGridData()->GetGridByKey("nope").key, "G");
    EXPECT_EQ(CookGridData::SharedGridData()->GetGridByKey("").key, "G");
    EXPECT_EQ(CookGameSubjoinData::SharedGameSubjoinData()->GetSubjoinForKey("C").key, "");
    EXPECT_TRUE(CookGameSubjoinData::SharedGameSubjoinData()->GetGameSubjoinData().empty());
}

// Both rows stay in the list, hence the size of 2; only the lookup by key stops at the first.
TEST_F(DataTables, TheFirstRowOfARepeatedKeyWins) {
    content.write(ObjAction::kFile, "key,name\nB,first\nB,second\n");
    ActionData::SharedActionData()->initData();
    EXPECT_EQ(ActionData::SharedActionData()->GetObjActionByKey("B").armatureName, "first");
    EXPECT_EQ(ActionData::SharedActionData()->GetActionData().size(), 2u);
}

// A failed read still counts as loaded, so the file written afterwards is ignored by the second
// initData. Destroying the instance is what makes the table readable again.
TEST_F(DataTables, ATableIsReadOnceAndAMissingFileLeavesItEmpty) {
    cooktest::LogCapture log;
    CookGameObjData* pieces = CookGameObjData::SharedGameObjData();
    pieces->initData();
    EXPECT_TRUE(pieces->isLoaded());
    EXPECT_TRUE(pieces->GetOBJData().empty());
    EXPECT_TRUE(log.contains(OBJ::kFile));
    content.write(OBJ::kFile, "key\nA\n");
    pieces->initData();
    EXPECT_TRUE(pieces->GetOBJData().empty());
    CookGameObjData::destroyInstance();
    CookGameObjData::SharedGameObjData()->initData();
    EXPECT_EQ(CookGameObjData::SharedGameObjData()->GetOBJData().size(), 1u);
}

// Unlike the tables above, the configuration needs no initData call here. For the repeated
// "chuizi" the text stays "Hammer, one piece", whose comma is protected by quotes, but the price
// becomes 75. "80coins" gives 80 and "none" gives 0. The "speed" row has no price and still yields
// its value.
TEST_F(DataTables, ConfigurationKeepsTheFirstTextAndTheLastPrice) {
    content.write(CookConfigData::kFile,
                  "key,value,number\n"
                  "chuizi,\"Hammer, one piece\",60\n"
                  "chanzi,Shovel,80coins\n"
                  "daodan,Missile,none\n"
                  "pingzi,Bottle,120\n"
                  "chuizi,Second hammer,75\n"
                  "speed,7\n");
    CookConfigData* config = CookConfigData::SharedConfigData();
    EXPECT_EQ(config->getValueByKey("chuizi"), "Hammer, one piece");
    EXPECT_EQ(CookConfigData::gold[0], 75);
    EXPECT_EQ(CookConfigData::gold[1], 80);
    EXPECT_EQ(CookConfigData::gold[2], 0);
    EXPECT_EQ(CookConfigData::gold[3], 120);
    EXPECT_EQ(config->getValueByKey("speed"), "7");
    EXPECT_EQ(config->getValueByKey("max_level"), "");
    EXPECT_EQ(config->getValueByKey("key"), "");  // the header is not a value
}

// These values are static and outlive the instance. destroyInstance has to restore them, or a
// price or flag set in one test would show up in the next.
TEST_F(DataTables, DestroyingTheConfigurationPutsTheClassWideValuesBack) {
    content.write(CookConfigData::kFile, "key,value,number\nchuizi,Hammer,60\n");
    CookConfigData::SharedConfigData();
    CookConfigData::GameCanGift = true;
    CookConfigData::GameGiftCount = 3;
    CookConfigData::isShowGameOrLevel = false;
    CookConfigData::destroyInstance();
    EXPECT_EQ(CookConfigData::gold[0], 0);
    EXPECT_FALSE(CookConfigData::GameCanGift);
    EXPECT_EQ(CookConfigData::GameGiftCount, 0);
    EXPECT_TRUE(CookConfigData::isShowGameOrLevel);
}

// The header is stored like any other row here, so "key" finds "text", whereas the configuration
// returns an empty text for it. An unknown key gives an empty text, not the last row.
TEST_F(DataTables, TutorialTextsIncludeTheHeaderAndKeepTheFirstOfARepeatedKey) {
    content.write(UINameUtil::kFile, "key,text\ntip_swap,\"Swap two fruits, make a line\"\ntip_swap,later\n");
    UINameUtil* names = UINameUtil::sharedUINameUtil();
    names->initData();
    EXPECT_EQ(names->getUIName("key"), "text");
    EXPECT_EQ(names->getUIName("tip_swap"), "Swap two fruits, make a line");
    EXPECT_EQ(names->getChineseName("tip_swap"), "Swap two fruits, make a line");
    EXPECT_EQ(names->getUIName("unknown"), "");
}

}  // namespace
