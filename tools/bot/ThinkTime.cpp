/*
 * Turns a think-time text into two bounds and back, and draws times between them. parse() reads
 * each bound with seconds() and assigns `out` only once every check has passed, so a refused text
 * leaves the caller's value as it was.
 */
#include "tools/bot/ThinkTime.h"

#include <cmath>
#include <cstdio>

#include "engine/base/NumberText.h"
#include "engine/base/Random.h"

namespace {

bool seconds(std::string text, double& out) {
    if (!text.empty() && text.back() == 's') text.pop_back();
    return engine::parseNumber(text, out) && std::isfinite(out);
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

bool ThinkTime::parse(const std::string& text, ThinkTime& out, std::string& error) {
    // The search starts at index 1 so that a leading minus is not taken for the range's dash: "-2"
    // is read as one number and refused as negative, while "1.5-4s" splits into "1.5" and "4s".
    const std::size_t dash = text.find('-', 1);
    double low = 0, high = 0;
    const bool ok = dash == std::string::npos
                        ? seconds(text, low)
                        : seconds(text.substr(0, dash), low) && seconds(text.substr(dash + 1), high);
    if (dash == std::string::npos) high = low;
    if (!ok || low < 0) {
        error = "'" + text + "' is not a think time: write seconds such as 2s, or a range such as 1.5-4s";
        return false;
    }
    if (high < low) {
        error = "the think time '" + text + "' runs backwards: write the shorter time first";
        return false;
    }
    if (high > kMaxSeconds) {
        error = "the think time '" + text + "' is longer than " + number(kMaxSeconds) + " s";
        return false;
    }
    out = ThinkTime(low, high);
    return true;
}

std::string ThinkTime::text() const {
    if (none()) return "0";
    if (min_ == max_) return number(min_) + "s";
    return number(min_) + "-" + number(max_) + "s";
}

double ThinkTime::draw(engine::Random& random) const {
    if (min_ == max_) return min_;
    return min_ + (max_ - min_) * random.uniform();
}
