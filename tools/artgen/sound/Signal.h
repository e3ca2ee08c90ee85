#pragma once

#include <cstddef>
#include <vector>

namespace artgen::sound {

// Every sound is made at this rate, mono.
constexpr int kRate = 22050;

// A mono stretch of samples (floats, nominally within ±1) that sounds are mixed into.
class Signal {
public:
    Signal() = default;
    explicit Signal(double seconds);

    std::size_t size() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(samples_.size()) / kRate; }
    float& operator[](std::size_t i) { return samples_[i]; }
    float operator[](std::size_t i) const { return samples_[i]; }
    const std::vector<float>& samples() const { return samples_; }

    // Mixes `other` in from `at` seconds on; the signal grows to hold it.
    void mix(const Signal& other, double at, double gain = 1.0);
    // Mixes `other` in from `at` seconds, wrapping what runs past the end round to the start:
    // the result loops without a seam.
    void mixLooped(const Signal& other, double at, double gain = 1.0);
    void scale(double gain);
    // Linear fade to silence over the last `seconds`.
    void fadeOut(double seconds);

    // Loudness of the loudest 50 ms window, in dB below full scale.
    double loudestWindowDb() const;
    double peak() const;
    // Scales so that the loudest window sits at `windowDb`; what would then pass `peakDb` is
    // bent back under it by a soft limiter, so every effect is about as loud as the others.
    void normalize(double windowDb, double peakDb);

private:
    std::vector<float> samples_;
};

}  // namespace artgen::sound
