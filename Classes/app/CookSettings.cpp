/*
 * Keeps the adjustable values, starting from build defaults and overriding them from a settings
 * file or from name/value pairs given by the caller. Both routes end in apply(), which recognises
 * the name, checks the value and stores it; a bad entry is logged and skipped while the rest are
 * still read. apply() reports through its `problem` text, and the loaders treat an empty text as
 * success. Because values are replaced one by one, a later entry for the same name wins.
 */
#include "Classes/app/CookSettings.h"

#include <charconv>
#include <fstream>
#include <memory>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/files/FileUtils.h"

// The build configuration supplies the defaults of the two keys (CMake cache variables).
#ifndef COOK_DEFAULT_SCRAMBLE_KEY
#error "COOK_DEFAULT_SCRAMBLE_KEY must come from the build configuration"
#endif
#ifndef COOK_DEFAULT_ANALYTICS_APP_KEY
#error "COOK_DEFAULT_ANALYTICS_APP_KEY must come from the build configuration"
#endif

namespace {

// A local static is built on first use, so the settings can be asked for during the start-up of
// other static objects.
std::unique_ptr<CookSettings>& slot() {
    static std::unique_ptr<CookSettings> instance;
    return instance;
}

std::string trim(const std::string& text) {
    // The carriage return is included so that files with Windows line ends read the same; getline
    // has already removed the line feed.
    const char* space = " \t\r";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    std::size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// The words are case-sensitive, so "True" is refused. On failure `out` keeps its value, which
// apply() relies on when it passes a member directly.
bool parseBool(const std::string& text, bool& out) {
    if (text == "true" || text == "yes" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "no" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

template <class T>
bool parseNumber(const std::string& text, T& out) {
    return engine::parseNumber(text, out);
}

}  // namespace

CookSettings& CookSettings::getInstance() {
    // The constructor is private, so std::make_unique could not be used here.
    if (!slot()) slot().reset(new CookSettings);
    return *slot();
}

void CookSettings::destroyInstance() {
    slot().reset();
}

CookSettings::CookSettings()
    : scrambleKey_(COOK_DEFAULT_SCRAMBLE_KEY), analyticsAppKey_(COOK_DEFAULT_ANALYTICS_APP_KEY) {}

std::string CookSettings::defaultPath() {
    return engine::FileUtils::getInstance().getWritablePath() + "settings.conf";
}

bool CookSettings::isValidScrambleKey(const std::string& key) {
    if (key.size() != 5) return false;
    for (char c : key)
        if (c < 'a' || c > 'z') return false;
    return true;
}

bool CookSettings::isValidAnalyticsAppKey(const std::string& key) {
    if (key.size() != 24) return false;
    for (char c : key) {
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return false;
    }
    return true;
}

bool CookSettings::load(const std::string& path) {
    std::ifstream in(path);
    // A missing file gives false without a warning, unlike a bad line, which gives false and is
    // logged.
    if (!in) return false;
    bool clean = true;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string text = trim(line);
        // A # starts a comment only at the beginning of a line. In "offer_wall = true # on" it is
        // part of the value, and the line is reported as bad.
        if (text.empty() || text[0] == '#') continue;
        // The first equals sign divides the line, so any further ones belong to the value.
        std::size_t equals = text.find('=');
        std::string problem;
        if (equals == std::string::npos)
            problem = "expected 'name = value'";
        else
            apply(trim(text.substr(0, equals)), trim(text.substr(equals + 1)), problem);
        if (!problem.empty()) {
            engine::Log::warning("%s:%d: %s; the default is kept", path.c_str(), number, problem.c_str());
            clean = false;
        }
    }
    return clean;
}

bool CookSettings::loadUntrusted(const std::string& source,
                                 const std::vector<std::pair<std::string, std::string>>& pairs) {
    bool clean = true;
    for (const auto& [name, value] : pairs) {
        std::string problem;
        // The two keys are stopped before apply() sees them, and the message gives the name
        // without the value. Other names go through the same checks as in the file, but names and
        // values are not trimmed here.
        if (name == "scramble_key" || name == "analytics_app_key")
            problem = name + " is a secret and is not taken from " + source;
        else
            apply(name, value, problem);
        if (!problem.empty()) {
            engine::Log::warning("%s: %s; the default is kept", source.c_str(), problem.c_str());
            clean = false;
        }
    }
    return clean;
}

// Every branch checks the value before storing it, so a refused one leaves the setting as it was.
// An accepted value leaves `problem` untouched, so callers must pass it in empty.
bool CookSettings::apply(const std::string& name, const std::string& value, std::string& problem) {
    // Messages about the keys never quote the value: it is a secret.
    if (name == "scramble_key") {
        if (!isValidScrambleKey(value)) {
            problem = "scramble_key must be five lowercase letters a-z";
            return false;
        }
        scrambleKey_ = value;
    } else if (name == "analytics_app_key") {
        if (!isValidAnalyticsAppKey(value)) {
            problem = "analytics_app_key must be 24 hexadecimal characters";
            return false;
        }
        analyticsAppKey_ = value;
    } else if (name == "video_ready" || name == "offer_wall") {
        // The reference picks the member to set, and parseBool writes to it only when the word is
        // known.
        bool& target = name == "video_ready" ? videoReady_ : offerWall_;
        if (!parseBool(value, target)) {
            problem = name + " must be true or false, not '" + value + "'";
            return false;
        }
    } else if (name == "video_reward_coins" || name == "offer_wall_coins") {
        int coins = 0;
        // The number goes into a local first, so one outside the range, such as 0 or 100001, does
        // not reach the member.
        if (!parseNumber(value, coins) || coins < 1 || coins > 100000) {
            problem = name + " must be a whole number from 1 to 100000, not '" + value + "'";
            return false;
        }
        (name == "video_reward_coins" ? videoRewardCoins_ : offerWallCoins_) = coins;
    } else if (name == "video_delay_seconds" || name == "offer_wall_delay_seconds") {
        double seconds = 0;
        // Written as a negated range test so that a NaN, for which both comparisons are false, is
        // refused too.
        if (!parseNumber(value, seconds) || !(seconds >= 0 && seconds <= 60)) {
            problem = name + " must be a number from 0 to 60, not '" + value + "'";
            return false;
        }
        (name == "video_delay_seconds" ? videoDelaySeconds_ : offerWallDelaySeconds_) = seconds;
    } else {
        problem = "unknown setting '" + name + "'";
        return false;
    }
    return true;
}
