#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A look-ahead peak limiter for the final mix. Interleaved float frames go through in place,
// delayed by the look-ahead, and never leave above the ceiling: ahead of a peak the gain glides
// down over the look-ahead (no click), then recovers over the release time. A pile-up of effects
// ducks the mix for a moment instead of clipping; a mix under the ceiling passes unchanged.
class MixLimiter {
public:
    struct Settings {
        double ceilingDb = -1.2;
        double lookaheadMs = 2.0;
        double releaseMs = 150.0;
    };

    MixLimiter(int sampleRate, int channels, Settings settings);
    MixLimiter(int sampleRate, int channels) : MixLimiter(sampleRate, channels, Settings{}) {}

    void process(float* samples, std::size_t frames);

    // Frames by which the output lags the input.
    int latencyFrames() const { return lookahead_; }
    float ceiling() const { return ceiling_; }
    // The loudest sample that came in, and the lowest gain applied, since the start.
    float inputPeak() const { return inputPeak_; }
    float lowestGain() const { return lowestGain_; }

private:
    // The gain a frame needs to stay under the ceiling.
    float neededGain(const float* frame) const;
    // The lowest needed gain of the last lookahead + 1 frames, after pushing `gain`.
    float windowMinimum(float gain);

    int channels_;
    int lookahead_;
    float ceiling_;
    double releaseStep_;  // fraction of the way back to 1 per frame

    std::vector<float> delay_;  // lookahead_ frames, a ring
    std::size_t delayAt_ = 0;

    // Monotonic queue of (frame number, needed gain) for the sliding minimum.
    struct Entry {
        long long frame;
        float gain;
    };
    std::vector<Entry> queue_;
    std::size_t queueHead_ = 0, queueSize_ = 0;
    long long frame_ = 0;

    float released_ = 1.0f;  // the window minimum, recovering at the release rate
    // The last lookahead + 1 released gains and their sum: averaging them makes the glide.
    std::vector<float> recent_;
    std::size_t recentAt_ = 0;
    double recentSum_ = 0;

    float inputPeak_ = 0.0f;
    float lowestGain_ = 1.0f;
};

}  // namespace engine
