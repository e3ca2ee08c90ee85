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

using Line = std::array<int, 8>;  // eighth notes of one bar; kRest holds the note before

// How a section is played. A track is a row of sections that differ in these as much as in
// their tunes, so that a minute of it does not sound like one phrase over and over.
enum class Drums { None, Light, Busy, KickOnly };
enum class Bass { Beats, Walking, Held, Pulse };
enum class Arpeggio { Off, Broken, UpDown };
enum class Lead { Mallet, Bell, Doubled };

struct Section {
    std::vector<Chord> bars;
    std::vector<Line> melody;  // one line a bar
    Drums drums;
    Bass bass;
    Arpeggio arpeggio;
    Lead lead;
    double padGain = 0.22;
    bool fill = false;  // a snare run over the last two beats, into the next section
};

struct Song {
    double bpm;
    std::vector<Section> sections;
    std::uint32_t seed;
};

// A soft mallet: a bell with a low ratio and a quick decay.
Signal mallet(int midi, double seconds) {
    Signal s = bell({seconds, note(midi), 4.0, 1.1, seconds / 3.5});
    s.mix(tone({seconds, note(midi), 0, Wave::Sine, {0.002, seconds / 3, 0.05}}), 0, 0.6);
    return s;
}

// A glassy bell that rings longer, for the quieter sections.
Signal chime(int midi, double seconds) {
    Signal s = bell({seconds + 0.4, note(midi), 3.0, 1.4, (seconds + 0.4) / 2.5});
    s.mix(tone({seconds + 0.4, note(midi + 12), 0, Wave::Sine, {0.002, seconds / 4, 0.1}}), 0, 0.15);
    return s;
}

Signal pad(const Chord& c, double seconds) {
    Signal s;
    for (int n : c.tones)
        s.mix(tone({seconds, note(n), 0, Wave::Triangle, {seconds * 0.3, 0, seconds * 0.4}, 4.5, 0.06}), 0,
              0.33);
    return s;
}

class Renderer {
public:
    explicit Renderer(const Song& song)
        : song_(song),
          beat_(60.0 / song.bpm),
          bar_(beat_ * 4),
          seed_(song.seed),
          out_(bar_ * barCount(song)) {}

    Signal render() {
        double t0 = 0;
        for (const Section& section : song_.sections) {
            for (std::size_t b = 0; b < section.bars.size(); ++b, t0 += bar_) {
                const bool last = b + 1 == section.bars.size();
                playPad(section, section.bars[b], t0);
                playBass(section.bass, section.bars[b], t0);
                playArpeggio(section.arpeggio, section.bars[b], t0);
                playDrums(section.drums, t0, last && section.fill);
                playMelody(section.lead, section.melody[b], t0);
            }
        }
        return out_;
    }

private:
    static double barCount(const Song& song) {
        std::size_t bars = 0;
        for (const Section& s : song.sections) bars += s.bars.size();
        return static_cast<double>(bars);
    }

    void playPad(const Section& section, const Chord& chord, double t0) {
        out_.mixLooped(pad(chord, bar_), t0, section.padGain);
    }

    void playBass(Bass style, const Chord& chord, double t0) {
        auto low = [&](int midi, double at, double seconds, double gain) {
            out_.mixLooped(tone({seconds, note(midi), 0, Wave::Triangle, {0.005, seconds * 0.55, 0.05}}), at,
                           gain);
        };
        switch (style) {
            case Bass::Beats:  // the root on every beat
                for (int i = 0; i < 4; ++i) low(chord.root, t0 + i * beat_, beat_ * 0.9, 0.5);
                break;
            case Bass::Walking:  // up to the fifth on the off-beats
                for (int i = 0; i < 4; ++i)
                    low(chord.root + (i % 2 ? 7 : 0), t0 + i * beat_, beat_ * 0.9, 0.5);
                break;
            case Bass::Held:  // the root, then the fifth, as half notes
                low(chord.root, t0, beat_ * 2, 0.5);
                low(chord.root + 7, t0 + beat_ * 2, beat_ * 2, 0.4);
                break;
            case Bass::Pulse:  // eighths jumping between the root and its octave
                for (int i = 0; i < 8; ++i)
                    low(chord.root + (i % 2 ? 12 : 0), t0 + i * beat_ / 2, beat_ * 0.45, i % 2 ? 0.3 : 0.45);
                break;
        }
    }

    void playArpeggio(Arpeggio style, const Chord& chord, double t0) {
        static constexpr std::array<int, 8> kBroken{0, 1, 2, 0, 1, 2, 0, 1};
        static constexpr std::array<int, 8> kUpDown{0, 1, 2, 1, 0, 1, 2, 1};
        if (style == Arpeggio::Off) return;
        const auto& order = style == Arpeggio::Broken ? kBroken : kUpDown;
        const int octave = style == Arpeggio::Broken ? 12 : 24;
        const double gain = style == Arpeggio::Broken ? 0.16 : 0.1;
        for (std::size_t i = 0; i < 8; ++i) {
            const int n = chord.tones[static_cast<std::size_t>(order[i])] + octave;
            out_.mixLooped(pluck(note(n), beat_ * 1.2, 0.996, ++seed_),
                           t0 + static_cast<double>(i) * beat_ / 2, gain);
        }
    }

    void playDrums(Drums style, double t0, bool fill) {
        switch (style) {
            case Drums::None:
                break;
            case Drums::KickOnly:
                out_.mixLooped(kick(), t0, 0.4);
                break;
            case Drums::Light:
            case Drums::Busy: {
                const bool busy = style == Drums::Busy;
                for (int i = 0; i < 4; ++i) {
                    if (i % 2 == 0) out_.mixLooped(kick(), t0 + i * beat_, 0.55);
                    if (i % 2 == 1 && !(fill && i == 3))
                        out_.mixLooped(snare(++seed_), t0 + i * beat_, busy ? 0.22 : 0.12);
                }
                if (busy) out_.mixLooped(kick(), t0 + 2.5 * beat_, 0.35);  // a push before the third beat
                const int hats = busy ? 8 : 4;
                const double step = busy ? beat_ / 2 : beat_;
                for (int i = 0; i < hats; ++i)
                    out_.mixLooped(hat(++seed_), t0 + i * step + (busy ? 0 : beat_ / 2), i % 2 ? 0.09 : 0.14);
                break;
            }
        }
        if (fill)  // sixteenths rising over the last two beats
            for (int i = 0; i < 8; ++i)
                out_.mixLooped(snare(++seed_), t0 + 2 * beat_ + i * beat_ / 4, 0.06 + 0.025 * i);
    }

    void playMelody(Lead lead, const Line& line, double t0) {
        for (std::size_t i = 0; i < 8; ++i) {
            if (line[i] == kRest) continue;
            std::size_t length = 1;
            while (i + length < 8 && line[i + length] == kRest && length < 3) ++length;
            const double at = t0 + static_cast<double>(i) * beat_ / 2;
            const double seconds = beat_ / 2 * static_cast<double>(length) + 0.25;
            switch (lead) {
                case Lead::Mallet:
                    out_.mixLooped(mallet(line[i], seconds), at, 0.42);
                    break;
                case Lead::Bell:
                    out_.mixLooped(chime(line[i], seconds), at, 0.3);
                    break;
                case Lead::Doubled:
                    out_.mixLooped(mallet(line[i], seconds), at, 0.36);
                    out_.mixLooped(mallet(line[i] - 12, seconds), at, 0.2);
                    break;
            }
        }
    }

    const Song& song_;
    double beat_;
    double bar_;
    std::uint32_t seed_;
    Signal out_;
};

Signal render(const Song& song) {
    Signal s = Renderer(song).render();
    s.normalize(-20, -3);
    return s;
}

}  // namespace

// C major at 90 beats a minute, 24 bars (64 s): the theme, a second tune that climbs over the
// subdominant, the theme again on bells over a held bass with no drums, then with the drums back
// and a higher ending that turns round into the start.
Signal menuMusic() {
    const Chord C{48, {60, 64, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}}, G{43, {59, 62, 67}},
        Dm{50, {57, 62, 65}}, Em{40, {59, 64, 67}};
    const int r = kRest;
    const std::vector<Line> theme{{76, r, 79, r, 81, 79, 76, r},  {72, r, 76, r, 74, 72, 69, r},
                                  {72, r, 74, 76, r, 77, 76, 74}, {74, r, r, r, 71, r, 67, r},
                                  {76, r, 79, r, 84, 81, 79, r},  {76, r, 72, r, 74, 76, 72, r},
                                  {74, r, 77, r, 81, 79, 77, 74}, {79, r, r, 74, r, 71, 74, r}};
    Section a{{C, Am, F, G, C, Am, Dm, G}, theme, Drums::Light, Bass::Beats, Arpeggio::Broken, Lead::Mallet};
    Section b{{F, G, Em, Am, Dm, Em, F, G},
              {{81, r, r, 79, 77, r, 76, r},
               {74, r, 76, 77, 79, r, r, r},
               {79, r, 76, r, 71, r, 76, r},
               {76, r, r, r, 72, 74, 76, r},
               {77, r, 76, 74, 72, r, 74, r},
               {76, r, 74, 72, 71, r, 67, r},
               {69, r, 72, r, 77, r, 76, 74},
               {74, r, r, r, 71, r, r, r}},
              Drums::Light,
              Bass::Held,
              Arpeggio::UpDown,
              Lead::Mallet};
    Section quiet{{C, Am, F, G}, {theme.begin(), theme.begin() + 4}, Drums::None, Bass::Held, Arpeggio::Off,
                  Lead::Bell};
    quiet.padGain = 0.3;
    quiet.fill = true;
    Section ending{{C, Am, Dm, G},
                   {{76, 79, 84, r, 83, 84, 79, r},
                    {81, r, 79, 76, r, 72, 76, r},
                    {77, r, 81, r, 79, 77, 74, r},
                    {79, r, 77, r, 74, r, 71, 74}},
                   Drums::Busy,
                   Bass::Beats,
                   Arpeggio::Broken,
                   Lead::Doubled};
    ending.fill = true;
    return render({90, {a, b, quiet, ending}, 1000});
}

// F major at 120 beats a minute, 32 bars (64 s): the busy theme, a second tune over a pulsing
// bass, a bridge that drops to a kick and bells and builds back, and the theme with a higher
// answer that runs into the start.
Signal gameMusic() {
    const Chord F{41, {57, 60, 65}}, Dm{38, {57, 62, 65}}, Bb{46, {58, 62, 65}}, C{48, {60, 64, 67}},
        Gm{43, {58, 62, 67}}, Am{45, {57, 60, 64}};
    const int r = kRest;
    const std::vector<Line> theme{{77, 81, 84, r, 81, r, 77, r},  {74, 77, 81, r, 77, 74, r, 72},
                                  {70, 74, 77, r, 74, r, 70, 72}, {72, r, 76, r, 79, r, 76, r},
                                  {77, 81, 84, r, 86, 84, 81, r}, {81, r, 77, 81, 74, r, 77, r},
                                  {79, 77, 74, r, 70, r, 74, 79}, {76, r, 72, r, 79, 76, 72, r}};
    Section a{
        {F, Dm, Bb, C, F, Dm, Gm, C}, theme, Drums::Busy, Bass::Walking, Arpeggio::Broken, Lead::Mallet};
    Section b{{Bb, C, Am, Dm, Bb, C, Dm, C},
              {{82, r, 81, 79, 77, r, 74, r},
               {76, r, 79, r, 84, r, 79, r},
               {81, r, 84, 81, 76, r, 72, r},
               {74, 77, 81, r, 86, r, 81, r},
               {86, r, 84, 82, 81, r, 77, r},
               {79, r, 76, r, 72, r, 76, 79},
               {81, r, 77, 74, 77, r, 81, r},
               {79, r, r, r, 76, r, 72, r}},
              Drums::Busy,
              Bass::Pulse,
              Arpeggio::UpDown,
              Lead::Bell};
    Section bridge{{Dm, Bb, F, C},
                   {{74, r, r, r, 77, r, r, r},
                    {74, r, r, 77, 82, r, r, r},
                    {81, r, r, r, 77, r, 72, r},
                    {76, r, r, r, 79, r, r, r}},
                   Drums::KickOnly,
                   Bass::Held,
                   Arpeggio::Off,
                   Lead::Bell};
    bridge.padGain = 0.3;
    Section rise{{Dm, Bb, Gm, C},
                 {{77, r, r, r, 81, r, r, r},
                  {82, r, 81, r, 77, r, 74, r},
                  {79, r, 82, r, 86, r, 84, 82},
                  {84, r, r, r, 79, r, 76, r}},
                 Drums::Light,
                 Bass::Held,
                 Arpeggio::Broken,
                 Lead::Bell};
    rise.fill = true;
    Section again{{F, Dm, Bb, C, F, Dm, Gm, C},
                  {theme[0],
                   theme[1],
                   theme[2],
                   theme[3],
                   {84, r, 81, 84, 89, r, 84, r},
                   {86, r, 84, 81, 77, r, 81, r},
                   {82, r, 79, 82, 86, r, 82, r},
                   {84, r, 79, r, 76, 79, 72, r}},
                  Drums::Busy,
                  Bass::Walking,
                  Arpeggio::Broken,
                  Lead::Doubled};
    again.fill = true;
    return render({120, {a, b, bridge, rise, again}, 2000});
}

}  // namespace artgen::sound
