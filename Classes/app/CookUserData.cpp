/*
 * Keeps the player's progress, switches and coins in the key/value store and turns them into plain
 * ints and bools for the game. Progress values travel as text: a setter formats the number,
 * scrambles the text and stores it, and the getter reverses this and parses the digits. Per-level
 * values get a key of their own from CookKeys::numbered. The object is created on first use and
 * lives until destroyInstance(), while the stored entries outlast it. Raising the unlocked level
 * also sends an analytics event through OpJni.
 */
#include "Classes/app/CookUserData.h"

#include <climits>
#include <cstdio>

#include "Classes/app/CookEncrytionUtil.h"
#include "Classes/app/CookKeys.h"
#include "Classes/app/CookSettings.h"
#include "Classes/app/OpJni.h"
#include "engine/store/KeyValueStore.h"

namespace {

CookUserData* g_userData = nullptr;

engine::KeyValueStore& store() {
    return engine::KeyValueStore::getInstance();
}

std::string formatNumber(int value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

// The leading decimal number of the text (an optional sign, then digits); 0 without digits. A
// number beyond the int range is clamped rather than overflowing.
int leadingNumber(const std::string& text) {
    std::size_t p = 0;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) negative = text[p++] == '-';
    long long value = 0;
    for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p) {
        value = value * 10 + (text[p] - '0');
        // Held at INT_MAX + 1 (2147483648), not INT_MAX, so that a negative text can still reach
        // INT_MIN: "-99999999999" ends as -2147483648, and the same digits without the sign are
        // cut to 2147483647 below.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

}  // namespace

CookUserData* CookUserData::sharedUserData() {
    if (!g_userData) {
        g_userData = new CookUserData;
        g_userData->InitData();
    }
    return g_userData;
}

bool CookUserData::hasInstance() {
    return g_userData != nullptr;
}

// Drops the reference held since creation. The next sharedUserData() builds a new object whose
// currentLevel is 1 again and whose flags are cleared.
void CookUserData::destroyInstance() {
    if (g_userData) g_userData->release();
    g_userData = nullptr;
}

void CookUserData::InitData() {
    if (!store().getBoolForKey(CookKeys::kInitData, false)) store().setBoolForKey(CookKeys::kInitData, true);
}

// --- scrambled entries ---

void CookUserData::SetValueByKey(const std::string& key, const std::string& value) {
    // XORM changes the text in place, so it works on a copy. It is given the index of the last
    // character, which is -1 for an empty text.
    std::string scrambled = value;
    CookEncrytionUtil::XORM(scrambled, 0, static_cast<int>(scrambled.size()) - 1,
                            CookSettings::getInstance().scrambleKey());
    store().setStringForKey(key, scrambled);
    store().flush();
}

// Runs the same scrambling call with the same key as SetValueByKey to get the text back, so both
// must use one scrambleKey() for stored values to stay readable.
int CookUserData::GetValueByKey(const std::string& key, const std::string& defaultValue) {
    std::string text = store().getStringForKey(key, defaultValue);
    CookEncrytionUtil::XORM(text, 0, static_cast<int>(text.size()) - 1,
                            CookSettings::getInstance().scrambleKey());
    return leadingNumber(text);
}

void CookUserData::setScrambledNumber(const char* format, int level, int value) {
    SetValueByKey(CookKeys::numbered(format, level), formatNumber(value));
}

int CookUserData::getScrambledNumber(const char* format, int level) {
    return GetValueByKey(CookKeys::numbered(format, level), "0");
}

int CookUserData::GetUnlockLevel() {
    return GetValueByKey(CookKeys::kUnlockLevel, "0");
}

void CookUserData::SetUnlockLevel(int level) {
    // Returning here holds back both the write and the event unless the level rises: with 7
    // stored, 5 and 7 do nothing and 8 is stored and reported.
    if (GetUnlockLevel() >= level) return;
    SetValueByKey(CookKeys::kUnlockLevel, formatNumber(level));
    OpJni::onEvent("max_unlock_level", "max_unlock_level", level);
}

int CookUserData::GetLevelStarNum(int level) {
    return getScrambledNumber(CookKeys::kLevelStar, level);
}
void CookUserData::SetLevelStarNum(int level, int stars) {
    setScrambledNumber(CookKeys::kLevelStar, level, stars);
}
int CookUserData::GetLevelScore(int level) {
    return getScrambledNumber(CookKeys::kLevelScore, level);
}

void CookUserData::SetLevelScore(int level, int score) {
    setScrambledNumber(CookKeys::kLevelScore, level, score);
    // An equal score rewrites the same high score, which is harmless; with a high score of 500, a
    // play of 300 changes only the last score.
    if (score >= GetLevelHighScore(level)) SetLevelHighScore(level, score);
}

int CookUserData::GetLevelHighScore(int level) {
    return getScrambledNumber(CookKeys::kLevelHighScore, level);
}

// Overwrites without comparing; the comparison is made in SetLevelScore.
void CookUserData::SetLevelHighScore(int level, int score) {
    setScrambledNumber(CookKeys::kLevelHighScore, level, score);
}

void CookUserData::EndGameState(int state) {
    SetValueByKey(CookKeys::kEndGameState, formatNumber(state));
}
void CookUserData::SetLevelMode(int mode) {
    SetValueByKey(CookKeys::kLevelMode, formatNumber(mode));
}
void CookUserData::SetAddProbability(int value) {
    SetValueByKey(CookKeys::kAddProbability, formatNumber(value));
}

// --- plain entries ---

int CookUserData::getLevelLoseTimes(int level) {
    return store().getIntegerForKey(CookKeys::numbered(CookKeys::kLevelLoseTimes, level), 0);
}

void CookUserData::setLevelLoseTimes(int level, int count) {
    // Tests the stored count, not the new one: a stored 10 still accepts a write, 11 or more does
    // not. CookGameObj adds this count to the chances of its random actions.
    if (getLevelLoseTimes(level) > 10) return;
    store().setIntegerForKey(CookKeys::numbered(CookKeys::kLevelLoseTimes, level), count);
    store().flush();
}

bool CookUserData::GetIsSoundOn() {
    return store().getBoolForKey(CookKeys::kSoundOn, true);
}

void CookUserData::SetIsSoundOn(bool on) {
    store().setBoolForKey(CookKeys::kSoundOn, on);
    store().flush();
}

bool CookUserData::GetIsMusicOn() {
    return store().getBoolForKey(CookKeys::kMusicOn, true);
}

void CookUserData::SetIsMusicOn(bool on) {
    store().setBoolForKey(CookKeys::kMusicOn, on);
    store().flush();
}

// --- coins ---

int CookUserData::GetCoins() {
    return store().getIntegerForKey(CookKeys::kUserGold, 0);
}

void CookUserData::AddCoins(int amount) {
    if (amount <= 0) return;
    // Added in 64 bits because the int sum could overflow: 2147483000 coins plus 1000 gives
    // 2147484000, which is stored as INT_MAX.
    const long long total = static_cast<long long>(GetCoins()) + amount;
    store().setIntegerForKey(CookKeys::kUserGold, total > INT_MAX ? INT_MAX : static_cast<int>(total));
    store().flush();
}

bool CookUserData::SpendCoins(int price) {
    const int coins = GetCoins();
    // A negative price is refused because subtracting it would add coins. A price equal to the
    // coins is accepted and leaves 0.
    if (price < 0 || coins < price) return false;
    store().setIntegerForKey(CookKeys::kUserGold, coins - price);
    store().flush();
    return true;
}

int CookUserData::GetContinuesUsed() {
    return store().getIntegerForKey(CookKeys::kGameResurrection, 0);
}

void CookUserData::CountContinue() {
    const int used = GetContinuesUsed();
    // At INT_MAX the same value is written back, since one more would overflow.
    store().setIntegerForKey(CookKeys::kGameResurrection, used < INT_MAX ? used + 1 : used);
}

void CookUserData::ResetContinues() {
    store().setIntegerForKey(CookKeys::kGameResurrection, 0);
}
