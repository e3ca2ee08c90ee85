/*
 * Feeds made-up signals through a MixLimiter in place and checks what comes out against the input
 * and the limiter's own ceiling, latency and peak figures. Output lags input by latencyFrames(),
 * so comparisons shift one of the two by that delay. A limiter carries its delay line and gain
 * from one process() call to the next, which is why each test, and each signal in a table, gets a
 * fresh one.
 */
#include "engine/audio/MixLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using engine::MixLimiter;

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Interleaved stereo frames of a signal given per frame and channel.
std::vector<float> stereo(std::size_t frames, const std::function<float(std::size_t, int)>& at) {
    // Frame f occupies s[2f] for the left side and s[2f + 1] for the right, so the vector holds
    // twice as many samples as frames.
    std::vector<float> s(frames * 2);
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < 2; ++c) s[f * 2 + c] = at(f, c);
    return s;
}

float sine(std::size_t frame, double hz, double amplitude) {
    return static_cast<float>(amplitude * std::sin(2 * kPi * hz * static_cast<double>(frame) / kRate));
}

float peakOf(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

TEST(MixLimiter, AMixUnderTheCeilingComesOutUnchangedAndLate) {
    MixLimiter limiter(kRate, 2);
    // The two channels carry 440 and 550 Hz, so a limiter that swapped or blended them would fail
    // the comparison below.
    const std::vector<float> in =
        stereo(4000, [](std::size_t f, int c) { return sine(f, 440 + 110 * c, 0.8); });
    std::vector<float> out = in;
    limiter.process(out.data(), 4000);
    // Latency is counted in frames while the vector is indexed by sample, hence the factor of two
    // for stereo.
    const std::size_t late = static_cast<std::size_t>(limiter.latencyFrames()) * 2;
    ASSERT_GT(late, 0u);
    for (std::size_t i = 0; i < late; ++i) EXPECT_EQ(out[i], 0.0f);
    // Equality is exact, not near: below the ceiling the gain must be exactly 1, with no rounding
    // added on the way.
    for (std::size_t i = late; i < in.size(); ++i) ASSERT_EQ(out[i], in[i - late]) << i;
    EXPECT_EQ(limiter.lowestGain(), 1.0f);
}

// Pile-ups of effects as they come out of the mixer, before any clamping.
TEST(MixLimiter, NothingLeavesAboveTheCeiling) {
    // The signals exceed full scale in different shapes. The six tones of 0.45 can add up to 2.7,
    // the square wave flips every 50 frames, and the bursts last 700 frames followed by 1400 of
    // silence, so the gain has to fall again after each pause.
    const struct {
        const char* name;
        std::function<float(std::size_t, int)> signal;
    } cases[] = {
        {"one sample far over", [](std::size_t f, int) { return f == 2000 ? 6.0f : 0.1f; }},
        {"a chord of six loud tones",
         [](std::size_t f, int) {
             float s = 0;
             for (int k = 0; k < 6; ++k) s += sine(f, 220.0 * (1 + k * 0.26), 0.45);
             return s;
         }},
        {"a square wave 12 dB over", [](std::size_t f, int) { return (f / 50) % 2 ? 4.0f : -4.0f; }},
        {"one channel loud, the other quiet",
         [](std::size_t f, int c) { return c == 0 ? sine(f, 300, 2.5) : sine(f, 300, 0.2); }},
        {"bursts on silence",
         [](std::size_t f, int) { return (f / 700) % 3 == 0 ? sine(f, 900, 3.0) : 0.0f; }},
    };
    for (const auto& c : cases) {
        MixLimiter limiter(kRate, 2);
        std::vector<float> s = stereo(20000, c.signal);
        limiter.process(s.data(), 20000);
        EXPECT_LE(peakOf(s), limiter.ceiling()) << c.name;
        // In decibels, -1 corresponds to a peak of about 0.891 of full scale.
        EXPECT_LT(20 * std::log10(peakOf(s)), -1.0) << c.name;
        EXPECT_GT(peakOf(s), limiter.ceiling() * 0.9f) << c.name << ": limited, not silenced";
        // An input peak above 1 proves that the signal really needed limiting, so the checks above
        // did not pass on a quiet input.
        EXPECT_GT(limiter.inputPeak(), 1.0f) << c.name;
    }
}

// The device hands the limiter buffers of any length: the result must not depend on them.
TEST(MixLimiter, BufferBoundariesChangeNothing) {
    // Every 900 frames the input switches between a quiet tone and one at amplitude 2, so gain
    // changes are under way at many points where a buffer may end.
    const std::vector<float> in = stereo(
        9000, [](std::size_t f, int c) { return (f / 900) % 2 ? sine(f, 500 + c, 2.0) : sine(f, 200, 0.3); });
    MixLimiter whole(kRate, 2), pieces(kRate, 2);
    std::vector<float> a = in, b = in;
    whole.process(a.data(), 9000);
    std::size_t at = 0;
    // These lengths add up to 2599 frames, leaving 6401 for the last call. The offset is doubled
    // because n counts frames and b holds two samples for each.
    for (std::size_t n : {1u, 7u, 64u, 1024u, 3u, 1500u}) {
        pieces.process(b.data() + at * 2, n);
        at += n;
    }
    pieces.process(b.data() + at * 2, 9000 - at);
    EXPECT_EQ(a, b);
}

// A lone peak over a steady tone: the gain glides down before it (no click) and comes back after
// it, so the effects that follow a cascade are heard at their own level again.
TEST(MixLimiter, TheGainGlidesDownBeforeAPeakAndRecovers) {
    // With one channel, a frame index is also a sample index.
    MixLimiter limiter(kRate, 1);
    const std::size_t frames = kRate;  // one second
    const std::size_t spike = 2000;
    std::vector<float> s(frames, 0.5f);
    s[spike] = 2.0f;
    limiter.process(s.data(), frames);
    const std::size_t late = static_cast<std::size_t>(limiter.latencyFrames());
    // Indexed by input frame: output i + late divided by input i gives the gain applied to that
    // input. The last `late` inputs are still inside the limiter and have no output, so the vector
    // is shorter.
    std::vector<float> gain(frames - late);
    for (std::size_t i = 0; i < gain.size(); ++i)
        gain[i] = i == spike ? s[i + late] / 2.0f : s[i + late] / 0.5f;
    EXPECT_LE(gain[spike] * 2.0f, limiter.ceiling());
    // Bringing 2.0 down to the ceiling takes a total drop of 1 - ceiling / 2. Spread evenly over
    // the look-ahead, it allows at most fall / late for each frame, plus a little for rounding.
    const float fall = 1.0f - limiter.ceiling() / 2.0f;
    for (std::size_t i = 1; i <= spike; ++i)
        ASSERT_LE(gain[i - 1] - gain[i], fall / static_cast<float>(late) + 1e-5f) << "a step at " << i;
    EXPECT_EQ(gain[spike - late - 1], 1.0f) << "nothing ducks before the look-ahead";
    EXPECT_GT(gain[spike + kRate / 2], 0.97f) << "within a quarter of a dB half a second later";
}

}  // namespace
