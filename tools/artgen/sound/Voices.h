#pragma once

#include <cstdint>

#include "tools/artgen/sound/Signal.h"

// The instruments every sound and both music tracks are built from. All of them are plain
// functions of their parameters (noise comes from a seeded generator), so a sound is the same on
// every run.
namespace artgen::sound {

enum class Wave { Sine, Triangle, Square, Saw };

// Attack, then an exponential decay (time constant `decay`; 0: hold), and a linear release at the end.
struct Envelope {
    double attack = 0.005;
    double decay = 0;
    double release = 0.02;
};

struct Tone {
    double seconds = 0.2;
    double freq = 440;   // at the start
    double freqEnd = 0;  // glides (exponentially) to this by the end; 0: no glide
    Wave wave = Wave::Sine;
    Envelope env;
    double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
    double brightness = 1;                   // 0–1: the square and saw are softened below 1
};
Signal tone(const Tone& t);

// A frequency-modulated bell: modulator at `ratio` × freq, index falling with the envelope.
struct Bell {
    double seconds = 0.6;
    double freq = 880;
    double ratio = 3.5;
    double index = 2.0;
    double decay = 0.25;
};
Signal bell(const Bell& b);

// Filtered noise: a band between `low` and `high` Hz that may sweep to (`lowEnd`, `highEnd`).
struct Noise {
    double seconds = 0.2;
    double low = 200, high = 4000;
    double lowEnd = 0, highEnd = 0;  // 0: no sweep
    Envelope env;
    std::uint32_t seed = 1;
};
Signal noise(const Noise& n);

// A plucked string (a delay line that softens as it rings).
Signal pluck(double freq, double seconds, double damping, std::uint32_t seed);

// Drums for the music.
Signal kick(double gain = 1.0);
Signal snare(std::uint32_t seed);
Signal hat(std::uint32_t seed, double seconds = 0.05);

// Frequency of a MIDI note number (69 is A 440 Hz).
double note(int midi);

}  // namespace artgen::sound
