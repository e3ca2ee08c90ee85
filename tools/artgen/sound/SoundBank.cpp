/*
 * Holds the recipes for the named sound effects. Small helpers layer tones, bells and filtered
 * noise into recurring shapes such as pops, thuds and sparkles, and the table combines those with
 * offsets and gains. Building the table renders nothing: each entry carries a function that makes
 * its signal when called. Gains inside a recipe only set the balance between its layers, because
 * makeSounds normalizes the finished signal. Noise seeds are fixed numbers, so changing one
 * changes how that effect sounds.
 */
#include "tools/artgen/sound/SoundBank.h"

#include <cmath>

#include "tools/artgen/sound/Voices.h"

namespace artgen::sound {

namespace {

// A short tuned "blip": the building block of the cheerful UI sounds.
Signal blip(int midi, double seconds, Wave wave = Wave::Sine, double decay = 0.08) {
    // The 0 is freqEnd, which means no glide. The decay starts after the 3 ms attack, and the last
    // 20 ms are a release to silence.
    return tone({seconds, note(midi), 0, wave, {0.003, decay, 0.02}});
}

// A bell with a quiet sine an octave above it. The sine is shorter and decays twice as fast, so
// the brightness goes first and the bell's own note is left ringing.
Signal chime(int midi, double seconds = 0.5, double decay = 0.18) {
    Signal s = bell({seconds, note(midi), 2.0, 1.2, decay});
    s.mix(blip(midi + 12, seconds * 0.6, Wave::Sine, decay * 0.5), 0, 0.25);
    return s;
}

// Notes one after another, `step` seconds apart.
Signal arpeggio(std::initializer_list<int> notes, double step, double each, Wave wave = Wave::Triangle,
                double decay = 0.12) {
    Signal out;
    double at = 0;
    for (int n : notes) {
        // The signal starts empty and grows with each mix, so its length is the last start plus
        // `each`: four notes with step 0.06 and each 0.2 give 0.18 + 0.2 = 0.38 s. Notes overlap
        // whenever `each` is longer than `step`.
        out.mix(blip(n, each, wave, decay), at);
        out.mix(blip(n + 12, each * 0.7, Wave::Sine, decay * 0.6), at, 0.3);
        at += step;
    }
    return out;
}

Signal whoosh(double seconds, double from, double to, std::uint32_t seed) {
    // The band is one octave wide, with `from` and `to` as its upper edge, and it sweeps down when
    // `from` is the larger. The level rises over the first 35% of the time, holds (decay 0) and
    // falls over the last half.
    return noise({seconds, from * 0.5, from, to * 0.5, to, {seconds * 0.35, 0, seconds * 0.5}, seed});
}

Signal pop(int midi, double seconds = 0.12) {
    // The pitch drops an octave, from 1.6 to 0.8 times the note: for note 84 (1047 Hz) that is
    // about 1674 to 837 Hz. The note number also seeds the noise click, so pops on the same note
    // share the same click.
    Signal s = tone({seconds, note(midi) * 1.6, note(midi) * 0.8, Wave::Sine, {0.001, seconds / 3, 0.02}});
    s.mix(noise({0.03, 1500, 6000, 0, 0, {0.0005, 0.008, 0.01}, static_cast<std::uint32_t>(midi)}), 0, 0.4);
    return s;
}

Signal thud(double freq, double seconds, std::uint32_t seed) {
    // The tone falls from 1.8 times `freq` and reaches `freq` only at the end, so 260 starts at
    // 468 Hz. The noise lasts half as long and gives the impact.
    Signal s = tone({seconds, freq * 1.8, freq, Wave::Sine, {0.001, seconds / 3, 0.03}});
    s.mix(noise({seconds * 0.5, 80, 900, 0, 0, {0.001, seconds / 6, 0.02}, seed}), 0, 0.6);
    return s;
}

Signal zap(double from, double to, double seconds) {
    // A buzzing saw with a fast, shallow vibrato, doubled by a plain sine at 1.5 times the
    // frequency, a fifth higher. Both glide by the same ratio, so the fifth holds throughout;
    // swapping `from` and `to` turns a falling zap into a rising one.
    Signal s = tone({seconds, from, to, Wave::Saw, {0.002, seconds / 2, 0.04}, 30, 0.3, 0.6});
    s.mix(tone({seconds, from * 1.5, to * 1.5, Wave::Sine, {0.002, seconds / 2, 0.04}}), 0, 0.4);
    return s;
}

Signal boom(double seconds, std::uint32_t seed) {
    // The tone sinks from 110 to 38 Hz while the noise closes from 1800 down to 300 Hz at its
    // upper edge, so the blast gets duller as it dies away.
    Signal s = tone({seconds, 110, 38, Wave::Sine, {0.002, seconds / 3, 0.1}});
    s.mix(noise({seconds, 40, 1800, 30, 300, {0.002, seconds / 4, 0.1}, seed}), 0, 0.9);
    return s;
}

// `seconds` sets the spacing of the clicks, not the length: 0.2 with three clicks puts them at 0,
// 0.05 and 0.1 s, and the last ends at 0.14 s. Gains fall by 0.15 a click (1, 0.85, 0.7), which
// suits the one to three clicks used here; from seven on they would turn negative. Each click gets
// its own seed so that they differ.
Signal crack(double center, double seconds, std::uint32_t seed, int clicks) {
    Signal s;
    for (int i = 0; i < clicks; ++i)
        s.mix(noise({0.04, center * 0.6, center * 1.8, 0, 0, {0.0005, 0.01, 0.01}, seed + 7u * i}),
              i * seconds / (clicks + 1), 1.0 - 0.15 * i);
    return s;
}

Signal shatter(std::uint32_t seed) {
    // A burst of high noise with five small bells scattered over it from 30 to 210 ms. The last
    // bell rings until 0.46 s, after the noise has ended at 0.35 s.
    Signal s = noise({0.35, 2500, 9000, 1500, 7000, {0.001, 0.08, 0.05}, seed});
    const int tinkles[] = {96, 91, 100, 94, 98};
    for (int i = 0; i < 5; ++i)
        s.mix(bell({0.25, note(tinkles[i]), 1.41, 0.8, 0.05}), 0.03 + 0.045 * i, 0.35);
    return s;
}

Signal squish(double freq, double seconds, std::uint32_t seed) {
    // Both layers rise: the noise band opens upwards and the tone climbs to 1.6 times `freq`. Its
    // vibrato of 1.5 semitones, 18 times a second, makes the wobble.
    Signal s = noise({seconds, 120, 900, 300, 2200, {0.01, seconds / 2.5, 0.04}, seed});
    s.mix(tone({seconds, freq, freq * 1.6, Wave::Sine, {0.01, seconds / 3, 0.03}, 18, 1.5}), 0, 0.5);
    return s;
}

Signal clank(double freq, double seconds, std::uint32_t seed) {
    // Modulator ratios that are not whole numbers put the overtones off the harmonic series, which
    // is what sounds metallic. The second bell is a fifth higher and starts 5 ms later.
    Signal s = bell({seconds, freq, 2.76, 3.0, seconds / 4});
    s.mix(bell({seconds * 0.8, freq * 1.5, 3.17, 2.0, seconds / 5}), 0.005, 0.5);
    s.mix(noise({0.05, 2000, 8000, 0, 0, {0.0005, 0.01, 0.02}, seed}), 0, 0.5);
    return s;
}

Signal coin() {
    Signal s = bell({0.35, note(88), 2.0, 1.5, 0.08});
    s.mix(bell({0.3, note(95), 2.0, 1.2, 0.09}), 0.07);
    return s;
}

Signal sparkle(double seconds, int base, std::uint32_t seed) {
    Signal s;
    // Semitones above `base`: a major chord climbing two octaves and turning back, repeated after
    // eight notes.
    const int steps[] = {0, 4, 7, 12, 16, 19, 24, 19};
    const int count = static_cast<int>(seconds / 0.06);
    // One bell every 60 ms, with the count cut to a whole number: 0.8 s gives 13 bells, the last
    // starting at 0.72 s and ringing to 0.94 s, so the result runs past `seconds`. The gain falls
    // from 0.5 towards 0.2; 0.3 * i comes first, which keeps the division in floating point.
    for (int i = 0; i < count; ++i)
        s.mix(bell({0.22, note(base + steps[i % 8]), 3.0, 0.7, 0.06}), i * 0.06, 0.5 - 0.3 * i / count);
    s.mix(noise({seconds, 5000, 10000, 0, 0, {0.02, seconds / 2, 0.05}, seed}), 0, 0.15);
    return s;
}

std::vector<EffectDef> makeEffects() {
    // An entry without a third value has trimDb 0. makeSounds adds the trim to the common -15 dB,
    // so btnClick at -3 ends up at -18 dB. The name also becomes the file name, so it must be
    // unique, and the order here is the order in the sound list.
    std::vector<EffectDef> list = {
        // Buttons and moves.
        {"btnClick", [] { return pop(84, 0.07); }, -3},
        {"elimate",
         [] {
             Signal s = pop(81, 0.12);
             s.mix(chime(88, 0.3, 0.08), 0.02, 0.6);
             return s;
         }},
        {"error",
         [] {
             Signal s = tone({0.14, note(55), note(53), Wave::Square, {0.004, 0.08, 0.03}, 0, 0, 0.2});
             // The second, lower buzz starts 10 ms before the first one ends, so no gap is heard
             // between them.
             s.mix(tone({0.2, note(50), note(48), Wave::Square, {0.004, 0.1, 0.05}, 0, 0, 0.2}), 0.13);
             return s;
         }},
        {"hecheng",
         [] {
             Signal s = arpeggio({72, 76, 79, 84}, 0.06, 0.2);
             // The four notes start at 0, 0.06, 0.12 and 0.18 s; the chime falls on the next step,
             // an octave above the last of them.
             s.mix(chime(96, 0.4, 0.12), 0.24, 0.5);
             return s;
         }},
        {"caiqiu",
         [] {
             Signal s = sparkle(0.9, 79, 11);
             s.mix(whoosh(0.8, 800, 6000, 12), 0, 0.5);
             s.mix(chime(84, 0.9, 0.3), 0.1, 0.6);
             return s;
         }},
        {"skillH",
         [] {
             Signal s = whoosh(0.45, 600, 5000, 21);
             // The zap falls while the whoosh rises. skillV turns both directions round, and
             // skillHV plays both zaps, the second 120 ms later.
             s.mix(zap(1200, 300, 0.35), 0.02, 0.7);
             return s;
         }},
        {"skillV",
         [] {
             Signal s = whoosh(0.45, 5000, 600, 22);
             s.mix(zap(300, 1200, 0.35), 0.02, 0.7);
             return s;
         }},
        {"skillHV",
         [] {
             Signal s = whoosh(0.55, 700, 5000, 23);
             s.mix(zap(1200, 300, 0.35), 0.0, 0.6);
             s.mix(zap(300, 1200, 0.35), 0.12, 0.6);
             return s;
         }},
        {"skillX",
         [] {
             Signal s = zap(1600, 400, 0.3);
             s.mix(zap(400, 1600, 0.3), 0.1, 0.8);
             s.mix(whoosh(0.5, 1000, 7000, 24), 0, 0.5);
             return s;
         }},
        {"skillBomb", [] { return boom(0.8, 25); }},
        {"drop1", [] { return thud(260, 0.07, 31); }, -6},
        {"xiediao",
         [] {
             return tone({0.14, note(79), note(72), Wave::Triangle, {0.005, 0.06, 0.03}});
         },
         -4},
        {"tips",
         [] {
             Signal s = chime(84, 0.35, 0.1);
             s.mix(chime(88, 0.4, 0.12), 0.14);
             return s;
         }},
        // Props: hammer, shovel, missile, bottle.
        {"prop1",
         [] {
             Signal s = thud(120, 0.3, 41);
             s.mix(clank(520, 0.4, 42), 0.01, 0.5);
             return s;
         }},
        {"prop2",
         [] {
             Signal s = noise({0.45, 300, 2500, 900, 6000, {0.02, 0.2, 0.1}, 43});
             s.mix(thud(180, 0.2, 44), 0.3, 0.7);
             return s;
         }},
        {"prop3",
         [] {
             Signal s = whoosh(0.5, 400, 6000, 45);
             // The boom arrives at 0.42 s, while the whoosh is already in its closing fade, so the
             // flight runs into the blast.
             s.mix(boom(0.6, 46), 0.42, 0.9);
             return s;
         }},
        {"prop4",
         [] {
             Signal s = sparkle(0.8, 84, 47);
             s.mix(tone({0.3, note(72), note(84), Wave::Sine, {0.01, 0.15, 0.05}, 6, 0.3}), 0, 0.5);
             return s;
         }},
        // Objectives, stars, time and the bonus.
        {"showTarget",
         [] {
             Signal s = whoosh(0.35, 500, 4000, 51);
             s.mix(arpeggio({67, 72, 76}, 0.07, 0.35, Wave::Triangle, 0.2), 0.15, 0.9);
             return s;
         }},
        {"showTargetClose", [] { return whoosh(0.3, 4000, 400, 52); }, -2},
        {"collect", [] { return blip(91, 0.12, Wave::Triangle, 0.04); }, -3},
        {"complete",
         [] {
             Signal s = chime(84, 0.3, 0.08);
             s.mix(chime(91, 0.45, 0.14), 0.1);
             return s;
         }},
        {"targetComplete",
         [] {
             Signal s = arpeggio({72, 76, 79, 84, 88}, 0.08, 0.5, Wave::Triangle, 0.25);
             s.mix(chime(96, 0.7, 0.25), 0.4, 0.6);
             return s;
         }},
        {"starLighten",
         [] {
             Signal s = bell({0.5, note(96), 2.0, 1.0, 0.15});
             s.mix(bell({0.4, note(103), 2.0, 0.6, 0.1}), 0.05, 0.4);
             return s;
         }},
        {"addTime",
         [] {
             Signal s = crack(3000, 0.12, 53, 2);
             // The two clicks are over at 0.08 s, which leaves 20 ms of silence before the notes.
             s.mix(arpeggio({79, 84}, 0.08, 0.25, Wave::Sine, 0.1), 0.1);
             return s;
         }},
        {"timeWarning", [] { return blip(81, 0.15, Wave::Square, 0.05); }, -3},
        {"shock",
         [] {
             Signal s = zap(2000, 700, 0.22);
             s.mix(noise({0.2, 2000, 8000, 0, 0, {0.002, 0.06, 0.03}, 54}), 0, 0.4);
             return s;
         }},
        {"goldDeduction", [] { return coin(); }},
        // End of level.
        {"win",
         [] {
             Signal s = arpeggio({72, 76, 79}, 0.12, 0.4, Wave::Triangle, 0.2);
             // The full chord enters at 0.4 s, while the last arpeggio note is still sounding, and
             // holds to 1.6 s. Four voices at 0.35 each can add up to 1.4, which normalize brings
             // back.
             for (int n : {72, 76, 79, 84})
                 s.mix(tone({1.2, note(n), 0, Wave::Triangle, {0.01, 0.6, 0.3}}), 0.4, 0.35);
             s.mix(sparkle(0.8, 91, 61), 0.45, 0.5);
             return s;
         }},
        {"lose",
         [] {
             Signal s;
             const int notes[] = {67, 66, 65};
             // Three notes falling by semitones, each overlapping the next by 20 ms. The closing
             // note at 0.9 s keeps the same beat, then sags from 64 to 62 with twice the vibrato.
             for (int i = 0; i < 3; ++i)
                 s.mix(tone({0.32, note(notes[i]), 0, Wave::Square, {0.01, 0.25, 0.06}, 5, 0.15, 0.2}),
                       i * 0.3);
             s.mix(tone({0.8, note(64), note(62), Wave::Square, {0.01, 0.5, 0.3}, 5, 0.3, 0.2}), 0.9);
             return s;
         }},
        {"popStar", [] { return pop(88, 0.15); }},
        {"ui_winstar1", [] { return chime(84, 0.6, 0.2); }},
        {"ui_winstar2", [] { return chime(88, 0.6, 0.2); }},
        {"ui_winstar3",
         [] {
             // The three win stars use notes 84, 88 and 91, a rising major chord; only the third
             // adds a sparkle.
             Signal s = chime(91, 0.7, 0.25);
             s.mix(sparkle(0.5, 96, 62), 0.05, 0.4);
             return s;
         }},
        {"ui_open_chest",
         [] {
             // A rough saw with a slow, wide vibrato creaks upwards without decaying. The thud
             // comes in its last 50 ms, and the sparkle starts just as it stops.
             Signal s = tone({0.35, 180, 260, Wave::Saw, {0.05, 0, 0.1}, 11, 0.8, 0.2});
             s.mix(thud(150, 0.2, 63), 0.3, 0.8);
             s.mix(sparkle(0.7, 86, 64), 0.35, 0.7);
             return s;
         }},
        // Removal sounds of the kind tables.
        {"remove_fruit", [] { return pop(79, 0.14); }, -2},
        {"remove_caiqiu",
         [] {
             Signal s = pop(84, 0.14);
             s.mix(sparkle(0.35, 91, 71), 0.03, 0.6);
             return s;
         }},
        {"remove_crate",
         [] {
             Signal s = crack(900, 0.2, 72, 3);
             s.mix(thud(110, 0.25, 73), 0, 0.8);
             return s;
         }},
        {"remove_walnut",
         [] {
             Signal s = crack(2200, 0.12, 74, 2);
             s.mix(thud(200, 0.12, 75), 0, 0.5);
             return s;
         }},
        {"remove_ice", [] { return shatter(76); }},
        {"remove_dough", [] { return squish(140, 0.3, 77); }},
        {"remove_pie",
         [] {
             Signal s = thud(150, 0.25, 78);
             s.mix(noise({0.3, 400, 3000, 200, 1500, {0.005, 0.1, 0.05}, 79}), 0.02, 0.7);
             return s;
         }},
        {"remove_frosting",
         [] {
             return noise({0.28, 1500, 7000, 3000, 9000, {0.02, 0.1, 0.06}, 80});
         },
         -2},
        {"remove_glaze",
         [] {
             Signal s = crack(4000, 0.12, 81, 2);
             s.mix(chime(93, 0.3, 0.08), 0.02, 0.5);
             return s;
         }},
        {"remove_jam", [] { return squish(220, 0.3, 82); }},
        {"remove_cage", [] { return clank(440, 0.45, 83); }},
    };
    // A neighbour breaking a piece: each fruit rings its own note, the obstacles a lighter
    // version of their removal.
    const struct {
        const char* name;
        // The notes form a major pentatonic scale with no semitone steps, so fruits that sound
        // together do not clash.
        int midi;
    } fruits[] = {{"Cook_A", 72}, {"Cook_B", 74}, {"Cook_C", 76},
                  {"Cook_D", 79}, {"Cook_E", 81}, {"Cook_F", 84}};
    for (const auto& f : fruits) {
        // The lambda is called long after this loop and the local array are gone, so it captures
        // the number by value and not a reference to `f`.
        const int midi = f.midi;
        list.push_back({f.name, [midi] { return pop(midi, 0.12); }, -3});
    }
    list.push_back({"tx_caiqiu", [] { return sparkle(0.3, 88, 91); }, -2});
    list.push_back({"Cook_K", [] { return crack(1100, 0.12, 92, 2); }});
    list.push_back({"Cook_W", [] { return crack(2600, 0.08, 93, 1); }});
    list.push_back({"Cook_U", [] {
                        Signal s = crack(5000, 0.06, 94, 1);
                        s.mix(bell({0.25, note(98), 1.41, 0.8, 0.06}), 0.01, 0.5);
                        return s;
                    }});
    list.push_back({"Cook_M", [] { return squish(180, 0.18, 95); }});
    list.push_back({"Cook_P", [] { return thud(180, 0.16, 96); }});
    return list;
}

}  // namespace

const std::vector<EffectDef>& effects() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and every caller sees the same list.
    static const std::vector<EffectDef> list = makeEffects();
    return list;
}

}  // namespace artgen::sound
