#pragma once

#include <map>
#include <memory>
#include <string>

#include "Classes/data/HCSVFile.h"

// The configuration values (DocCSV/Cookconfig.csv: key, value text, number) and the process-wide
// values that the gift box, the board start-up and new pieces share.
class CookConfigData {
public:
    static constexpr const char* kFile = "DocCSV/Cookconfig.csv";

    // The instance; its file is read on the first call.
    static CookConfigData* SharedConfigData();
    // Drops the instance and puts the class-wide values back to their start values.
    static void destroyInstance();

    // Column 1 of the first row with this key, or "".
    std::string getValueByKey(const std::string& key) const;
    // The number of levels the game offers ("max_level"); 0 when it is missing or not positive.
    int getMaxLevel() const;
    // The config keys of the props' texts and prices, by stock id 1..4.
    static const char* propKey(int stockId);
    const HCSVFile* getReader() const { return reader_.get(); }

    void initData();

    // Prop prices in coins: hammer, shovel, missile, bottle (column 2 of "chuizi", "chanzi",
    // "daodan", "pingzi"; when a key repeats, its last row sets the price).
    static int gold[4];
    static bool GameCanGift;         // a gift of specials is pending for the next level
    static int GameGiftSkillType;    // 1 row, 2 column, 3 diagonals, 4 colour ball
    static int GameGiftCondType;     // the gift's piece kind: 0 "A" … 5 "F"
    static int GameGiftCount;        // gift specials still to place
    static bool GameInitGiftFinish;  // the start-up could not place them all; new pieces take the rest
    static int GameGiftLevel;        // the level whose gift box drew the gift; 0: whichever starts next
    static bool isShowGiftLayer;     // navigation flags of the screens
    static bool isShowGameOrLevel;

    static void resetClassValues();
    // No gift is pending any more.
    static void dropGift();

private:
    std::unique_ptr<HCSVFile> reader_;
    std::map<std::string, std::string> values_;
};
