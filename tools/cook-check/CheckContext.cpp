/*
 * Decides whether a file named by the data can be used, and reports it where the data cites it.
 * requireArt asks artProblem, which tests the path, the file's existence, its reading and last its
 * bytes through readerProblem, and keeps the first failure. The verdict, good or bad, stays in
 * artProblems under the path as written, so a file cited by many rows is reported at each of them.
 */
#include "tools/cook-check/CheckContext.h"

#include <cstdint>

#include "engine/files/FileUtils.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/render/Image.h"

namespace {

bool endsWith(const std::string& text, const char* suffix) {
    const std::string s(suffix);
    // The length is compared first because the subtraction is unsigned and would wrap for a text
    // shorter than the suffix.
    return text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0;
}

// What the game's reader of the file's kind says of its bytes; "" when it takes them.
std::string readerProblem(const std::string& path, const std::string& bytes) {
    if (endsWith(path, ".png") || endsWith(path, ".jpg") || endsWith(path, ".jpeg")) {
        int width = 0, height = 0;
        std::string error;
        if (engine::Image::readSize(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), width,
                                    height, error))
            return "";
        return "is not a picture the game can draw (" + error + ")";
    }
    if (endsWith(path, ".plist")) {
        engine::ParticleSystem::Config config;
        std::string error;
        return engine::ParticleSystem::parse(bytes, config, error) ? "" : "is not a particle file: " + error;
    }
    // The length test must come first: compare throws when its start, 8 here, lies past the end of
    // the bytes. Bytes 4 to 7 hold the RIFF size and are not looked at.
    if (endsWith(path, ".wav"))
        return bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0
                   ? ""
                   : "is not a WAV sound (no RIFF/WAVE header)";
    if (endsWith(path, ".ogg"))
        return bytes.compare(0, 4, "OggS") == 0 ? "" : "is not an Ogg sound (no OggS header)";
    // A file of another kind passes once it could be read.
    return "";
}

}  // namespace

std::string CheckContext::artProblem(const std::string& path) const {
    auto known = artProblems.find(path);
    if (known != artProblems.end()) return known->second;
    std::string problem, why;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // Tested before the lookup, so a path that leads out of the data folder is refused even if a
    // file exists there.
    if (!engine::FileUtils::isDataPath(path, why)) {
        problem = "\"" + path + "\" is " + why;
    } else if (!files.isFileExist(path)) {
        problem = "\"" + path + "\" does not exist";
    } else {
        std::string bytes;
        if (!engine::FileUtils::readFile(files.fullPathForFilename(path), bytes, files.getMaxFileBytes(),
                                         why))
            problem = "\"" + path + "\" cannot be read: " + why;
        else if (std::string reader = readerProblem(path, bytes); !reader.empty())
            problem = "\"" + path + "\" " + reader;
    }
    artProblems.emplace(path, problem);
    return problem;
}

void CheckContext::requireArt(const std::string& file, const std::string& where,
                              const std::string& path) const {
    if (!checkArt) return;
    if (path.empty()) {
        report.error(file, where, "names no file");
    } else if (std::string problem = artProblem(path); !problem.empty()) {
        report.error(file, where, problem);
    }
}

void CheckContext::requireSound(const std::string& file, const std::string& where,
                                const std::string& name) const {
    if (soundListRead && !soundNames.count(name))
        report.error(file, where, "sound \"" + name + "\" is not in DocJSON/voice.json");
}
