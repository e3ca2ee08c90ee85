#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>

// Plays done, plays a second and the time left, redrawn in place on a terminal (at most ten times
// a second); nothing when the stream is not a terminal.
class ProgressBar {
public:
    explicit ProgressBar(std::FILE* out);
    void update(std::size_t done, std::size_t total);
    // Clears the bar's line.
    void finish();

private:
    std::FILE* out_;
    bool terminal_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point start_, lastDrawn_;
};
