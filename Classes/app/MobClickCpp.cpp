/*
 * Turns the analytics calls into entries of CookAnalyticsLog and remembers whether start() has
 * run, with its key and channel, in one shared State. end() clears only the started flag; key and
 * channel stay until the next start() or reset(). The level and background calls append their
 * entry without looking at that flag.
 */
#include "Classes/app/MobClickCpp.h"

#include "Classes/app/CookAnalyticsLog.h"

namespace {
struct State {
    bool started = false;
    std::string appKey;
    std::string channel;
};
State& state() {
    // Built on first use, so it is ready even for a call made while other static objects are still
    // being set up.
    static State s;
    return s;
}
CookAnalyticsLog& analytics() {
    return CookAnalyticsLog::getInstance();
}
}  // namespace

void MobClickCpp::start(const std::string& appKey, const std::string& channel) {
    state().started = true;
    state().appKey = appKey;
    state().channel = channel;
    analytics().append("start", "channel", channel);
}

bool MobClickCpp::isStarted() {
    return state().started;
}

void MobClickCpp::tick(float) {}

void MobClickCpp::applicationDidEnterBackground() {
    analytics().append("background", "", "");
}
void MobClickCpp::applicationWillEnterForeground() {
    analytics().append("foreground", "", "");
}

void MobClickCpp::end() {
    analytics().append("end", "", "");
    state().started = false;
}

void MobClickCpp::setUserLevel(int level) {
    analytics().append("setUserLevel", "level", level);
}
void MobClickCpp::startLevel(const std::string& level) {
    analytics().append("startLevel", "level", level);
}
void MobClickCpp::finishLevel(const std::string& level) {
    analytics().append("finishLevel", "level", level);
}
void MobClickCpp::failLevel(const std::string& level) {
    analytics().append("failLevel", "level", level);
}

void MobClickCpp::reset() {
    state() = State{};
}
