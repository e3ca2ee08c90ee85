#pragma once

#include <map>
#include <set>
#include <string>

#include "tools/cook-check/CheckReport.h"

// What the checks of one data folder share: the report, the options and what earlier checks found.
struct CheckContext {
    explicit CheckContext(CheckReport& out) : report(out) {}

    CheckReport& report;
    std::string dataDir;  // the folder being checked
    bool checkArt = true;
    // Sound names of DocJSON/voice.json; references are checked only when the list could be read.
    std::set<std::string> soundNames;
    bool soundListRead = false;
    // "max_level" of the configuration (0 when it is missing or not a number).
    int maxLevel = 0;

    // With art checks on: an error when `path` (a file the data names) does not exist or cannot
    // be used (artProblem).
    void requireArt(const std::string& file, const std::string& where, const std::string& path) const;
    // Why the game could not use the file `path` names, or "": it must lie below the data folder,
    // exist, stay within the size the game reads, and pass the reader the game uses for its kind
    // (pictures: type and size against the largest texture; particle files: the particle reader;
    // sounds: a WAV or Ogg Vorbis header). Each file is read once.
    std::string artProblem(const std::string& path) const;
    mutable std::map<std::string, std::string> artProblems;
    // An error when `name` is not in the sound list (once that list has been read).
    void requireSound(const std::string& file, const std::string& where, const std::string& name) const;
};
