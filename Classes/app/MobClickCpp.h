#pragma once

#include <string>

// The analytics library. On the desktop it records every call as one line of the analytics log
// (CookAnalyticsLog); the application key is kept but never written anywhere.
class MobClickCpp {
public:
    static void start(const std::string& appKey, const std::string& channel);
    static bool isStarted();
    // Forwarded from the scheduler every frame; nothing to record.
    static void tick(float dt);
    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();
    static void end();
    static void setUserLevel(int level);
    static void startLevel(const std::string& level);
    static void finishLevel(const std::string& level);
    static void failLevel(const std::string& level);
    // Forgets the start (between tests).
    static void reset();
};
