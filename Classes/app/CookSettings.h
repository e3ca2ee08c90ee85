#pragma once

#include <string>
#include <utility>
#include <vector>

// Values a player or a build may change without touching the code: the scramble key of the saved
// progress, the analytics application key, and how the desktop stand-in of the phone side answers
// about rewarded videos and the offer wall. Defaults come from the build configuration; a settings file of
// "name = value" lines overrides them. The two keys are secrets: they are never written to the log.
class CookSettings {
public:
    static CookSettings& getInstance();
    static void destroyInstance();

    // Reads the file; a missing file leaves the defaults. Every bad line is reported with the file
    // name and line number and keeps its default. True when the file existed and had no bad line.
    bool load(const std::string& path);
    // Settings from outside the player's machine (the browser's URL query), each reported with
    // `source` when bad. The two keys are refused there: a URL is shared, bookmarked and logged,
    // and a scramble key from a link would make the player's progress read as 0. True when every
    // pair was taken.
    bool loadUntrusted(const std::string& source,
                       const std::vector<std::pair<std::string, std::string>>& pairs);
    // "settings.conf" in the player's data folder.
    static std::string defaultPath();

    // Five lowercase ASCII letters (the stored progress depends on it: changing it makes the
    // progress saved under the old key read as 0).
    const std::string& scrambleKey() const { return scrambleKey_; }
    // 24 hexadecimal characters.
    const std::string& analyticsAppKey() const { return analyticsAppKey_; }
    bool videoReady() const { return videoReady_; }
    void setVideoReady(bool ready) { videoReady_ = ready; }
    int videoRewardCoins() const { return videoRewardCoins_; }
    double videoDelaySeconds() const { return videoDelaySeconds_; }
    // The offer wall: whether there is one, what it pays and how long after it was opened.
    bool offerWall() const { return offerWall_; }
    void setOfferWall(bool on) { offerWall_ = on; }
    int offerWallCoins() const { return offerWallCoins_; }
    double offerWallDelaySeconds() const { return offerWallDelaySeconds_; }

    static bool isValidScrambleKey(const std::string& key);
    static bool isValidAnalyticsAppKey(const std::string& key);

private:
    CookSettings();
    bool apply(const std::string& name, const std::string& value, std::string& problem);

    std::string scrambleKey_;
    std::string analyticsAppKey_;
    bool videoReady_ = false;
    int videoRewardCoins_ = 20;
    double videoDelaySeconds_ = 2.0;
    bool offerWall_ = false;
    int offerWallCoins_ = 50;
    double offerWallDelaySeconds_ = 2.0;
};
