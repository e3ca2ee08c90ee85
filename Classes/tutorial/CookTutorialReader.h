#pragma once

#include <string>
#include <vector>

#include "Classes/tutorial/TutorialRecords.h"

// Reads the tutorial files and says what is wrong with them, for the game and for cook-check alike:
// the driver logs each fault and plays what is sound, the checker reports the same faults as errors.
//
// What the game does with a fault: a common file that cannot be used gives no level a script, and a
// bad member of it falls back to its default; a script that cannot be used leaves its level without
// a tutorial; a broken step is passed over (the rest of the script runs). Two faults keep their
// step: a lesson with more than two pieces marked "1" (the finger takes the first two) and a
// diagram character that "sprite" does not name (it draws nothing).
class CookTutorialReader {
public:
    static constexpr const char* kCommonFile = "DocJSON/tutorial.json";

    struct Common {
        bool usable = false;  // the file was read; otherwise no level has a script
        TutorialStyle style;
        // Where each of style.levels stands in "CookTutorialLevelID".
        std::vector<int> levelIndexes;
        std::vector<TutorialFault> faults;
    };

    struct Script {
        std::string file;
        bool usable = false;  // the file was read and holds a "steps" array
        std::vector<TutorialStep> steps;
        std::vector<TutorialFault> faults;
    };

    // "DocJSON/tutorial_%04d.json".
    static std::string scriptFile(int level);

    // Reads the common file through the engine's file access.
    static Common readCommon();
    static Common readCommonText(const std::string& text);
    // Reads a level's script; diagram characters are looked up in `style`.
    static Script readScript(int level, const TutorialStyle& style);
    static Script readScriptText(const std::string& file, const std::string& text,
                                 const TutorialStyle& style);

    // The lesson's swap: the positions marked "1" in reading order (row, column).
    static std::vector<std::pair<int, int>> swapCells(const std::vector<std::string>& rows);
};
