// The generator's sound part: every effect and both music tracks as sounds/<name>.wav, and the
// sound list DocJSON/voice.json that maps each name to its file.
#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/canvas/ArtRegistry.h"
#include "tools/artgen/sound/Music.h"
#include "tools/artgen/sound/SoundBank.h"
#include "tools/artgen/sound/WavWriter.h"

namespace artgen::sound {

namespace {

// The loudest 50 ms of every effect sits here; peaks stay under the ceiling.
constexpr double kEffectLoudnessDb = -15;
constexpr double kCeilingDb = -1;

void makeSounds(ArtOutput& out) {
    std::vector<std::pair<std::string, std::string>> list;  // name, file
    auto add = [&](const std::string& name, const Signal& s) {
        const std::string file = "sounds/" + name + ".wav";
        list.emplace_back(name, file);
        out.file(file, wavBytes(s));
    };
    add("bgm1", menuMusic());
    add("bgm2", gameMusic());
    for (const EffectDef& effect : effects()) {
        Signal s = effect.make();
        s.normalize(kEffectLoudnessDb + effect.trimDb, kCeilingDb);
        s.fadeOut(0.008);
        add(effect.name, s);
    }
    std::string json = "{\n  \"soundUrl\": [\n";
    for (std::size_t i = 0; i < list.size(); ++i)
        json += "    {\"" + list[i].first + "\": \"" + list[i].second + "\"}" +
                (i + 1 < list.size() ? ",\n" : "\n");
    json += "  ]\n}\n";
    out.file("DocJSON/voice.json", json);
}

const ArtRegistry::Entry entry("sounds", makeSounds);

}  // namespace

}  // namespace artgen::sound
