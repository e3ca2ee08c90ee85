#include "tools/artgen/sound/SoundGenerator.h"

#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

#include "tools/artgen/sound/Music.h"
#include "tools/artgen/sound/SoundBank.h"
#include "tools/artgen/sound/WavWriter.h"

namespace artgen::sound {

namespace {

// The loudest 50 ms of every effect sits here; peaks stay under the ceiling.
constexpr double kEffectLoudnessDb = -15;
constexpr double kCeilingDb = -1;

bool writeText(const std::string& path, const std::string& text, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = path + ": cannot be written";
        return false;
    }
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !ok) {
        error = path + ": writing failed";
        return false;
    }
    return true;
}

}  // namespace

bool generate(const std::string& outRoot, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(outRoot) / "sounds", ec);
    fs::create_directories(fs::path(outRoot) / "DocJSON", ec);
    if (ec) {
        error = outRoot + ": cannot create the sound folders (" + ec.message() + ")";
        return false;
    }
    std::vector<std::pair<std::string, std::string>> list;  // name, file
    auto write = [&](const std::string& name, const Signal& s) {
        const std::string file = "sounds/" + name + ".wav";
        list.emplace_back(name, file);
        return writeWav((fs::path(outRoot) / file).string(), s, error);
    };
    if (!write("bgm1", menuMusic()) || !write("bgm2", gameMusic())) return false;
    for (const EffectDef& effect : effects()) {
        Signal s = effect.make();
        s.normalize(kEffectLoudnessDb + effect.trimDb, kCeilingDb);
        s.fadeOut(0.008);
        if (!write(effect.name, s)) return false;
    }
    std::string json = "{\n  \"soundUrl\": [\n";
    for (std::size_t i = 0; i < list.size(); ++i)
        json += "    {\"" + list[i].first + "\": \"" + list[i].second + "\"}" + (i + 1 < list.size() ? ",\n" : "\n");
    json += "  ]\n}\n";
    return writeText((fs::path(outRoot) / "DocJSON" / "voice.json").string(), json, error);
}

}  // namespace artgen::sound
