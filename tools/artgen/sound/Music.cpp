#include "tools/artgen/sound/Music.h"

#include <array>
#include <vector>

#include "tools/artgen/sound/Voices.h"

namespace artgen::sound {

namespace {

constexpr int kRest = -1;

struct Chord {
    int root;                  // MIDI note of the bass
    std::array<int, 3> tones;  // the chord's notes, around middle C
};

struct Song {
    double bpm;
    std::vector<Chord> bars;
    std::vector<std::array<int, 8>> melody;  // eighth notes per bar
    bool busy;                               // the game track: walking bass, claps, more hats
    std::uint32_t seed;
};

// A soft mallet: a bell with a low ratio and a quick decay.
Signal mallet(int midi, double seconds) {
    Signal s = bell({seconds, note(midi), 4.0, 1.1, seconds / 3.5});
    s.mix(tone({seconds, note(midi), 0, Wave::Sine, {0.002, seconds / 3, 0.05}}), 0, 0.6);
    return s;
}

Signal pad(const Chord& c, double seconds) {
    Signal s;
    for (int n : c.tones)
        s.mix(tone({seconds, note(n), 0, Wave::Triangle, {seconds * 0.3, 0, seconds * 0.4}, 4.5, 0.06}), 0,
              0.33);
    return s;
}

Signal render(const Song& song) {
    const double beat = 60.0 / song.bpm;
    const double bar = beat * 4;
    Signal out(bar * static_cast<double>(song.bars.size()));
    std::uint32_t seed = song.seed;
    for (std::size_t b = 0; b < song.bars.size(); ++b) {
        const double t0 = bar * static_cast<double>(b);
        const Chord& chord = song.bars[b];
        out.mixLooped(pad(chord, bar), t0, 0.22);
        // Bass: roots on the beat (the game track walks up to the fifth on the off-beats).
        for (int i = 0; i < 4; ++i) {
            const int n = chord.root + ((song.busy && i % 2 == 1) ? 7 : 0);
            out.mixLooped(tone({beat * 0.9, note(n), 0, Wave::Triangle, {0.005, beat * 0.5, 0.05}}),
                          t0 + i * beat, 0.5);
        }
        // Plucked broken chord on eighths.
        for (int i = 0; i < 8; ++i) {
            const int n = chord.tones[static_cast<std::size_t>(i % 3)] + 12;
            out.mixLooped(pluck(note(n), beat * 1.2, 0.996, ++seed), t0 + i * beat / 2, 0.16);
        }
        // Drums.
        for (int i = 0; i < 4; ++i) {
            if (i % 2 == 0) out.mixLooped(kick(), t0 + i * beat, 0.55);
            if (i % 2 == 1) out.mixLooped(snare(++seed), t0 + i * beat, song.busy ? 0.22 : 0.12);
        }
        for (int i = 0; i < (song.busy ? 8 : 4); ++i) {
            const double step = song.busy ? beat / 2 : beat;
            out.mixLooped(hat(++seed), t0 + i * step + (song.busy ? 0 : beat / 2), i % 2 ? 0.09 : 0.14);
        }
        // Melody.
        const auto& line = song.melody[b];
        for (int i = 0; i < 8; ++i) {
            if (line[static_cast<std::size_t>(i)] == kRest) continue;
            int length = 1;
            while (i + length < 8 && line[static_cast<std::size_t>(i + length)] == kRest && length < 3)
                ++length;
            out.mixLooped(mallet(line[static_cast<std::size_t>(i)], beat / 2 * length + 0.25),
                          t0 + i * beat / 2, 0.42);
        }
    }
    return out;
}

}  // namespace

Signal menuMusic() {
    const Chord C{48, {60, 64, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}}, G{43, {59, 62, 67}},
        Dm{50, {57, 62, 65}};
    const int r = kRest;
    Song song{96,
              {C, Am, F, G, C, Am, Dm, G},
              {{76, r, 79, r, 81, 79, 76, r},
               {72, r, 76, r, 74, 72, 69, r},
               {72, r, 74, 76, r, 77, 76, 74},
               {74, r, r, r, 71, r, 67, r},
               {76, r, 79, r, 84, 81, 79, r},
               {76, r, 72, r, 74, 76, 72, r},
               {74, r, 77, r, 81, 79, 77, 74},
               {79, r, r, 74, r, 71, 74, r}},
              false,
              1000};
    Signal s = render(song);
    s.normalize(-20, -3);
    return s;
}

Signal gameMusic() {
    const Chord F{41, {57, 60, 65}}, Dm{38, {57, 62, 65}}, Bb{46, {58, 62, 65}}, C{48, {60, 64, 67}},
        Gm{43, {58, 62, 67}};
    const int r = kRest;
    Song song{116,
              {F, Dm, Bb, C, F, Dm, Gm, C},
              {{77, 81, 84, r, 81, r, 77, r},
               {74, 77, 81, r, 77, 74, r, 72},
               {70, 74, 77, r, 74, r, 70, 72},
               {72, r, 76, r, 79, r, 76, r},
               {77, 81, 84, r, 86, 84, 81, r},
               {81, r, 77, 81, 74, r, 77, r},
               {79, 77, 74, r, 70, r, 74, 79},
               {76, r, 72, r, 79, 76, 72, r}},
              true,
              2000};
    Signal s = render(song);
    s.normalize(-20, -3);
    return s;
}

}  // namespace artgen::sound
