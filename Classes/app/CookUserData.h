#pragma once

#include <string>

#include "engine/base/Ref.h"

// The player's data. Progress (unlocked level, stars, scores and a few markers) is kept scrambled in
// string entries of the key/value store; the switches and counters here are plain typed entries.
// Nothing is cached: every getter reads the store and every setter writes it at once. The in-memory
// values describe the current run only.
class CookUserData : public engine::Ref {
public:
    static CookUserData* sharedUserData();
    static bool hasInstance();
    static void destroyInstance();

    // Scrambled entries.
    void SetValueByKey(const std::string& key, const std::string& value);
    int GetValueByKey(const std::string& key, const std::string& defaultValue);

    int GetUnlockLevel();
    // Raises the unlocked level (never lowers it) and reports a new highest level to analytics.
    void SetUnlockLevel(int level);
    int GetLevelStarNum(int level);
    void SetLevelStarNum(int level, int stars);
    int GetLevelScore(int level);
    // Stores the score of the last play and raises the high score when the score reaches it.
    void SetLevelScore(int level, int score);
    int GetLevelHighScore(int level);
    void SetLevelHighScore(int level, int score);
    void EndGameState(int state);
    void SetLevelMode(int mode);
    void SetAddProbability(int value);

    // Plain entries.
    int getLevelLoseTimes(int level);
    void setLevelLoseTimes(int level, int count);
    bool GetIsSoundOn();
    void SetIsSoundOn(bool on);
    bool GetIsMusicOn();
    void SetIsMusicOn(bool on);

    // Coins ("USER_GOLD"): every screen reads and spends them here. Spending refuses (and changes
    // nothing) when the coins do not cover the price; a credit never runs past the int range.
    int GetCoins();
    void AddCoins(int amount);
    bool SpendCoins(int price);

    // Continues granted in the current attempt ("GAME_RESURRECTION"): the continue offer's price
    // rises with them, and a lost level offers no second one.
    int GetContinuesUsed();
    void CountContinue();
    void ResetContinues();

    virtual bool getisGameFinished() { return isGameFinished_; }
    virtual void setisGameFinished(bool finished) { isGameFinished_ = finished; }
    virtual bool getisGameCompleted() { return isGameCompleted_; }
    virtual void setisGameCompleted(bool completed) { isGameCompleted_ = completed; }
    virtual int getMaxLevel() { return maxLevel_; }
    virtual void setMaxLevel(int maxLevel) { maxLevel_ = maxLevel; }

    // The level being played or last chosen.
    int currentLevel = 1;

private:
    CookUserData() = default;
    ~CookUserData() override = default;
    void InitData();
    void setScrambledNumber(const char* format, int level, int value);
    int getScrambledNumber(const char* format, int level);

    bool isGameFinished_ = false;
    bool isGameCompleted_ = false;
    int maxLevel_ = 0;
};
