/*
 * Adds sounds into mono sample buffers, then measures and levels the result. Sums may pass ±1
 * while mixing; normalize measures the loudest window, applies one gain to everything and bends
 * the peaks that are still too high. Times come in seconds and are rounded to the nearest sample.
 */
#include "tools/artgen/sound/Signal.h"

#include <algorithm>
#include <cmath>

namespace artgen::sound {

Signal::Signal(double seconds) : samples_(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f) {}

void Signal::mix(const Signal& other, double at, double gain) {
    const std::size_t start = static_cast<std::size_t>(std::lround(std::max(0.0, at) * kRate));
    if (samples_.size() < start + other.size()) samples_.resize(start + other.size(), 0.0f);
    for (std::size_t i = 0; i < other.size(); ++i) samples_[start + i] += static_cast<float>(other[i] * gain);
}

void Signal::mixLooped(const Signal& other, double at, double gain) {
    if (samples_.empty()) return;
    const std::size_t start = static_cast<std::size_t>(std::lround(std::max(0.0, at) * kRate));
    // The modulo wraps as often as needed, so a sound longer than the loop still folds into it and
    // the length stays fixed.
    for (std::size_t i = 0; i < other.size(); ++i)
        samples_[(start + i) % samples_.size()] += static_cast<float>(other[i] * gain);
}

void Signal::scale(double gain) {
    for (float& s : samples_) s = static_cast<float>(s * gain);
}

void Signal::fadeOut(double seconds) {
    const std::size_t n = std::min(samples_.size(), static_cast<std::size_t>(std::lround(seconds * kRate)));
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = samples_.size() - n + i;
        samples_[at] = static_cast<float>(samples_[at] * (1.0 - static_cast<double>(i + 1) / n));
    }
}

double Signal::peak() const {
    double p = 0;
    for (float s : samples_) p = std::max(p, static_cast<double>(std::fabs(s)));
    return p;
}

double Signal::loudestWindowDb() const {
    const std::size_t window = kRate / 20;
    double loudest = 0, sum = 0;
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        sum += static_cast<double>(samples_[i]) * samples_[i];
        if (i >= window) sum -= static_cast<double>(samples_[i - window]) * samples_[i - window];
        const double n = static_cast<double>(std::min(i + 1, window));
        // A window counts only once it is full (1102 samples), or at the last sample of a shorter
        // signal, so a few loud samples at the start cannot pass for a loud window.
        if (i + 1 >= std::min(window, samples_.size())) loudest = std::max(loudest, sum / n);
    }
    return loudest > 0 ? 10.0 * std::log10(loudest) : -200.0;
}

void Signal::normalize(double windowDb, double peakDb) {
    const double now = loudestWindowDb();
    // Silence measures -200, and the gain worked out from that would be enormous.
    if (now < -190) return;
    scale(std::pow(10.0, (windowDb - now) / 20.0));
    // Soft knee: samples above the knee are bent towards the ceiling, never past it.
    const double ceiling = std::pow(10.0, peakDb / 20.0);
    const double knee = ceiling * 0.7;
    for (float& s : samples_) {
        const double a = std::fabs(s);
        if (a <= knee) continue;
        // tanh has slope 1 at zero, so the curve leaves the knee without a kink. With peakDb -1
        // the ceiling is 0.891 and the knee 0.624; a sample at 0.891 comes out at 0.828.
        const double over = (a - knee) / (ceiling - knee);
        const double bent = knee + (ceiling - knee) * std::tanh(over);
        s = static_cast<float>(s < 0 ? -bent : bent);
    }
}

}  // namespace artgen::sound
