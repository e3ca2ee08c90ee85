#pragma once

#include <string>

#include "tools/cook-check/CheckReport.h"

// Checks a whole data folder with the game's own loaders: tables, levels, tutorials, sound list.
class ContentChecker {
public:
    struct Options {
        std::string dataDir;
        bool checkArt = true;  // files named by the data (animations, pictures, sounds) must exist
        // What the game plays on its art: the movements and frame events of every armature, the
        // widgets and animations of every layout, the atlases' glyphs, the pictures and fonts the
        // code names (needs checkArt).
        bool checkPlayedArt = false;
    };
    enum Status { kClean = 0, kErrors = 1, kUnreadable = 2 };

    explicit ContentChecker(Options options) : options_(std::move(options)) {}

    // Runs every check. kUnreadable when the data folder cannot be read (the report then holds one
    // error), kErrors when an error was found, kClean otherwise (warnings allowed).
    Status run();
    const CheckReport& report() const { return report_; }

private:
    Options options_;
    CheckReport report_;
};
