/*
 * Renders the instruments sample by sample. tone, bell and noise each compute a raw wave and
 * multiply it by the shared envelope; the drums are fixed settings of tone and noise, and pluck
 * runs its own delay line. Phase, filter and generator state are local to each call, so equal
 * parameters give equal signals.
 */
#include "tools/artgen/sound/Voices.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen::sound {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A small fixed generator: the same numbers on every machine.
class Rng {
public:
    // The odd multiplier sends different seeds to different states. The added constant keeps seed
    // 0 away from state 0, which the shifts below could never leave.
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
    double next() {  // in [-1, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

double envelopeAt(const Envelope& e, double t, double seconds) {
    double a = e.attack > 0 ? std::min(1.0, t / e.attack) : 1.0;
    // Attack, decay and release multiply, so the release also shortens a sound that is still
    // decaying. With attack 0.003 and decay 0.08, the level at 0.083 s is 1/e, about 0.37.
    if (e.decay > 0 && t > e.attack) a *= std::exp(-(t - e.attack) / e.decay);
    const double left = seconds - t;
    if (e.release > 0 && left < e.release) a *= std::max(0.0, left / e.release);
    return a;
}

double waveAt(Wave w, double phase, double brightness) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(2 * kPi * p);
        case Wave::Triangle:
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Square: {
            // A square with rounded edges: tanh of a sine, harder as brightness grows.
            const double k = 1 + 8 * brightness;
            // Dividing by tanh(k) keeps the peaks at ±1 whatever the brightness.
            return std::tanh(k * std::sin(2 * kPi * p)) / std::tanh(k);
        }
        case Wave::Saw: {
            // Sum of the first harmonics: bright enough, without aliasing at high notes.
            const int harmonics = 2 + static_cast<int>(6 * brightness);
            double s = 0;
            for (int h = 1; h <= harmonics; ++h) s += std::sin(2 * kPi * p * h) / h;
            // The raw sum peaks above 1; the factor brings it near the level of the other waves.
            return s * 0.6;
        }
    }
    return 0;
}

// Two one-pole stages: a gentle low-pass that stays stable at any cutoff.
struct LowPass {
    double a = 0, b = 0;
    double run(double in, double cutoff) {
        // The cutoff is capped at 9922.5 Hz, just below half the sample rate, so a band edge of
        // 10000 Hz lands on the cap.
        const double k = 1 - std::exp(-2 * kPi * std::min(cutoff, kRate * 0.45) / kRate);
        a += k * (in - a);
        b += k * (a - b);
        return b;
    }
};

}  // namespace

double note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Signal tone(const Tone& t) {
    Signal out(t.seconds);
    double phase = 0;
    const double ratio = t.freqEnd > 0 ? t.freqEnd / t.freq : 1.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double time = static_cast<double>(i) / kRate;
        // The glide covers equal ratios in equal times: 140 to 42 Hz passes 77 Hz at the halfway
        // point, not 91.
        double f = t.freq * std::pow(ratio, time / t.seconds);
        if (t.vibratoDepth > 0)
            f *= std::pow(2.0, t.vibratoDepth * std::sin(2 * kPi * t.vibratoHz * time) / 12);
        // The phase is summed step by step because f changes; computing it as f times the time
        // would bend the pitch wrongly during a glide or vibrato.
        phase += f / kRate;
        out[i] = static_cast<float>(waveAt(t.wave, phase, t.brightness) * envelopeAt(t.env, time, t.seconds));
    }
    return out;
}

Signal bell(const Bell& b) {
    Signal out(b.seconds);
    const Envelope env{0.002, b.decay, 0.03};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double time = static_cast<double>(i) / kRate;
        const double e = envelopeAt(env, time, b.seconds);
        // The envelope scales the modulation as well as the level, so the bell starts bright and
        // fades towards a plain sine.
        const double mod = b.index * e * std::sin(2 * kPi * b.freq * b.ratio * time);
        out[i] = static_cast<float>(std::sin(2 * kPi * b.freq * time + mod) * e);
    }
    return out;
}

Signal noise(const Noise& n) {
    Signal out(n.seconds);
    Rng rng(n.seed);
    LowPass belowHighCut, belowLowCut;
    const double lowEnd = n.lowEnd > 0 ? n.lowEnd : n.low;
    const double highEnd = n.highEnd > 0 ? n.highEnd : n.high;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double time = static_cast<double>(i) / kRate;
        const double k = time / n.seconds;
        // An end value of 0 was replaced by the start value, making the ratio 1 and the edge
        // fixed. `low` and `high` must be above 0, since they are divisors here.
        const double lo = n.low * std::pow(lowEnd / n.low, k);
        const double hi = n.high * std::pow(highEnd / n.high, k);
        const double x = rng.next();
        const double belowHigh = belowHighCut.run(x, hi);
        // Taking away what lies below the low edge from what lies below the high edge leaves the
        // band. Each filter keeps its own state, so they cannot share one object.
        const double belowLow = belowLowCut.run(belowHigh, lo);
        out[i] = static_cast<float>((belowHigh - belowLow) * envelopeAt(n.env, time, n.seconds) * 1.8);
    }
    return out;
}

Signal pluck(double freq, double seconds, double damping, std::uint32_t seed) {
    Signal out(seconds);
    // The line length sets the pitch, rounded to whole samples: 440 Hz gives 50 samples, which
    // sounds at about 441 Hz. At least two are needed to average neighbours.
    const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(kRate / freq)));
    std::vector<double> line(period);
    Rng rng(seed);
    // A softened burst of noise starts the string, so the attack is not harsh.
    double prev = 0;
    for (double& s : line) {
        prev = 0.5 * prev + 0.5 * rng.next();
        s = prev;
    }
    std::size_t at = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double now = line[at];
        const double nextSample = line[(at + 1) % period];
        // Averaging neighbours on every pass wears down the high overtones first; `damping` below
        // 1 makes the whole string die sooner.
        line[at] = damping * 0.5 * (now + nextSample);
        at = (at + 1) % period;
        out[i] = static_cast<float>(now);
    }
    Signal faded = out;
    // The string may still be ringing at the cut, so a fade of at most 50 ms, or a quarter of a
    // short note, prevents a click.
    faded.fadeOut(std::min(0.05, seconds / 4));
    return faded;
}

Signal kick(double gain) {
    Tone body{0.32, 140, 42, Wave::Sine, {0.002, 0.09, 0.04}};
    Signal k = tone(body);
    Tone click{0.02, 1200, 400, Wave::Sine, {0.0005, 0.004, 0.005}};
    // A 20 ms click marks the start of the beat; the body alone is a low tone falling from 140 to
    // 42 Hz.
    k.mix(tone(click), 0, 0.25);
    k.scale(gain);
    return k;
}

Signal snare(std::uint32_t seed) {
    Signal s = noise({0.18, 900, 7000, 0, 0, {0.001, 0.05, 0.03}, seed});
    s.mix(tone({0.1, 210, 170, Wave::Triangle, {0.001, 0.03, 0.02}}), 0, 0.5);
    return s;
}

Signal hat(std::uint32_t seed, double seconds) {
    return noise({seconds, 6000, 10000, 0, 0, {0.0005, seconds / 3, 0.01}, seed});
}

}  // namespace artgen::sound
