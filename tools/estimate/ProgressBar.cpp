/*
 * Keeps one status line up to date on a terminal. update() works out the rate from the time since
 * construction, then redraws over the old line. finish() wipes the line and lets a later update()
 * draw at once.
 */
#include "tools/estimate/ProgressBar.h"

#include <unistd.h>

#include <string>

namespace {

constexpr int kWidth = 30;

std::string duration(double seconds) {
    // Rounding comes before the unit is chosen, so 59.6 seconds reads "1m 00s", not "60s".
    const long long s = static_cast<long long>(seconds + 0.5);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%lldh %02lldm", s / 3600, s / 60 % 60);
    else if (s >= 60)
        std::snprintf(text, sizeof text, "%lldm %02llds", s / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%llds", s);
    return text;
}

}  // namespace

ProgressBar::ProgressBar(std::FILE* out)
    : out_(out), terminal_(isatty(fileno(out)) != 0), start_(std::chrono::steady_clock::now()) {}

void ProgressBar::update(std::size_t done, std::size_t total) {
    if (!terminal_ || total == 0) return;
    const auto now = std::chrono::steady_clock::now();
    // The first draw and the one at done == total skip the 100 ms wait, so the full bar is shown.
    if (shown_ && done < total && now - lastDrawn_ < std::chrono::milliseconds(100)) return;
    lastDrawn_ = now;
    shown_ = true;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    const double rate = elapsed > 0 ? static_cast<double>(done) / elapsed : 0;
    const int filled = static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * kWidth);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kWidth, '.');
    const std::string left = rate > 0 ? duration(static_cast<double>(total - done) / rate) + " left" : "";
    std::fprintf(out_, "\r%zu/%zu plays [%s] %.1f plays/s %s\033[K", done, total, bar.c_str(), rate,
                 left.c_str());
    std::fflush(out_);
}

void ProgressBar::finish() {
    if (!shown_) return;
    std::fprintf(out_, "\r\033[K");
    std::fflush(out_);
    shown_ = false;
}
