#pragma once

#include <cstdio>
#include <string>

// Every key the game keeps in the key/value store, with the default a read of an absent key gets.
// Keys with "%d" take a level or prop number. Plain keys are typed entries; the scrambled ones are
// written and read through CookUserData only.
namespace CookKeys {

// --- plain entries ---
inline constexpr const char* kUserGold = "USER_GOLD";  // coins (through CookUserData)
inline constexpr int kUserGoldFirstRun = 50;
inline constexpr const char* kPropCount = "PRO_%d_CONT";  // stock of prop 1..4
inline constexpr int kPropCountFirstRun = 2;
inline constexpr const char* kInitPropCount = "INIT_PROP_CNT";  // the first-run defaults are written
inline constexpr const char* kInitData = "INIT_DATA";
inline constexpr const char* kHaveRateLevel = "HAVE_RATE_LEVEL";  // wins from here on ask for a rating
inline constexpr int kHaveRateLevelDefault = 6;
inline constexpr const char* kHaveRate = "HAVE_RATE";                  // the player has rated the game
inline constexpr const char* kIsFuhuo = "IS_FUHUO";                    // the rating prompt comes from a loss
inline constexpr const char* kGameResurrection = "GAME_RESURRECTION";  // continues in this attempt
inline constexpr const char* kCanWatchVideo = "Can_whtch_video";
inline constexpr const char* kReceivedAwardLevel = "RECEIVED_AWARD_LEVEL";  // last tenth level rewarded
inline constexpr const char* kSignDays = "SIGN_DAYS";  // day code of the last daily sign-in
// The day codes of the latest sign-ins (a string entry, codes separated by spaces), so that a clock
// put back never pays a day twice.
inline constexpr const char* kSignHistory = "SIGN_HISTORY";
inline constexpr const char* kSoundOn = "SOUND_ON";
inline constexpr const char* kMusicOn = "MUSIC_ON";
inline constexpr const char* kBuyGoldLayerColor = "BUY_GOLD_LAYER_COLOR";
inline constexpr const char* kLevelLoseTimes = "LEVEL_%d_LOSE_TIMES";

// --- scrambled entries ---
inline constexpr const char* kUnlockLevel = "UNLOCK_LEVEL";
inline constexpr const char* kLevelStar = "LEVEL_STAR_%d";
inline constexpr const char* kLevelScore = "LEVEL_SCORE_%d";
inline constexpr const char* kLevelHighScore = "LEVEL_HIGH_SCORE_%d";
inline constexpr const char* kEndGameState = "EndGameState";
inline constexpr const char* kLevelMode = "LEVEL_MODE";
inline constexpr const char* kAddProbability = "AddProbability";

// A key with "%d" for level or prop `number`.
inline std::string numbered(const char* key, int number) {
    char text[64];
    std::snprintf(text, sizeof text, key, number);
    return text;
}

}  // namespace CookKeys
