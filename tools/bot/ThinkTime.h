#pragma once

#include <string>

namespace engine {
class Random;
}

// How long a bot thinks before each move, drawn uniformly between two bounds from a random source
// of the bot's own, so that a seed still plays one game. Written "1.5-4s" (seconds, the "s"
// optional), "2s" for a fixed time, "0" for none (the bot moves the instant the board is at rest).
class ThinkTime {
public:
    static constexpr double kMaxSeconds = 60;

    ThinkTime() = default;
    ThinkTime(double minSeconds, double maxSeconds) : min_(minSeconds), max_(maxSeconds) {}

    // False with `error` for text that is not such a time, a range that runs backwards or a time
    // above kMaxSeconds.
    static bool parse(const std::string& text, ThinkTime& out, std::string& error);
    // The text parse() reads back: "0", "2s", "1.5-4s".
    std::string text() const;

    bool none() const { return max_ <= 0; }
    double minSeconds() const { return min_; }
    double maxSeconds() const { return max_; }
    // One draw; no draw is made (the source is left alone) when the time is fixed.
    double draw(engine::Random& random) const;

private:
    double min_ = 0, max_ = 0;
};
