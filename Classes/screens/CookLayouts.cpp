/*
 * Turns the constants of the header into one table with a row per layout file: the file's name,
 * the widgets looked up in it with their tags, and the animations played from it. Nothing ties the
 * table to the constants, so a widget or animation added to the header reaches the table's readers
 * only once it is also put in its row here.
 */
#include "Classes/screens/CookLayouts.h"

namespace CookLayouts {

const std::vector<CookLayoutSpec>& all() {
    using namespace CookLayouts;
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Rows copy the widget records: Win::kStars[0] becomes {"win_1star", -1}, the -1 coming from
    // the record's default tag. An empty last list means that no animation is named for that file.
    static const std::vector<CookLayoutSpec> list = {
        {Game::kFile,
         {Game::kPanel,         Game::kMoveWord,      Game::kTimeWord,      Game::kLimitBox, Game::kPause,
          Game::kLevel,         Game::kScore,         Game::kLimit,         Game::kBarBack,  Game::kBar,
          Game::kStarPlaces[0], Game::kStarPlaces[1], Game::kStarPlaces[2], Game::kStars[0], Game::kStars[1],
          Game::kStars[2],      Game::kScoreTarget,   Game::kSlots[0],      Game::kSlots[1], Game::kSlots[2],
          Game::kSlots[3],      Game::kSingleSlot},
         {}},
        {Reborn::kFile,
         {Reborn::kPanel, Reborn::kClose, Reborn::kCoins, Reborn::kBuy, Reborn::kFree, Reborn::kOffer,
          Reborn::kPlus, Reborn::kMoves, Reborn::kTime, Reborn::kCoinLabel, Reborn::kPrice},
         {kAdd, kRemove}},
        {Item::kFile,
         {Item::kClose, Item::kBuy, Item::kCoins, Item::kPlus, Item::kTitle, Item::kIcon, Item::kText,
          Item::kPrice, Item::kCoinLabel},
         {}},
        {FreeCoins::kFile, {FreeCoins::kClose, FreeCoins::kFree, FreeCoins::kOffer}, {kAdd, kRemove}},
        {Main::kFile, {Main::kPlay, Main::kLike, Main::kShare, Main::kSound, Main::kMusic}, {kOn}},
        {Level::kFile,
         {Level::kBack, Level::kSign, Level::kFreeCoins, Level::kCoins, Level::kPlus, Level::kCoinLabel},
         {}},
        {Win::kFile,
         {Win::kNext, Win::kMenu, Win::kLevel, Win::kStars[0], Win::kStars[1], Win::kStars[2],
          Win::kStarPlaces[0], Win::kStarPlaces[1], Win::kStarPlaces[2]},
         {kAdd, kStar, kOn, kRemove}},
        {Lose::kFile, {Lose::kRestart, Lose::kMenu, Lose::kLevel}, {kAdd, kRemove}},
        {Paused::kFile,
         {Paused::kResume, Paused::kRestart, Paused::kMenu, Paused::kSound, Paused::kMusic},
         {kAdd, kRemove}},
        {Play::kFile, {Play::kPanel, Play::kPlay, Play::kOpen, Play::kClose, Play::kLevel, Play::kTip}, {}},
        {Reward::kFile, {Reward::kImage, Reward::kAmount, Reward::kReceived}, {}},
        {Rate::kFile, {Rate::kRate, Rate::kClose, Rate::kContinueText, Rate::kRateText}, {}},
    };
    return list;
}

}  // namespace CookLayouts
