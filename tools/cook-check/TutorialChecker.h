#pragma once

#include <string>

#include "Classes/data/CookLevelContent.h"
#include "Classes/tutorial/TutorialRecords.h"
#include "tools/cook-check/CheckContext.h"

// Checks "DocJSON/tutorial.json" and the level scripts "DocJSON/tutorial_%04d.json". The game's own
// reader (CookTutorialReader) finds what the game cannot play as written, reported as errors; on
// top of it this checks the scripts against the levels they run on: text keys, highlighted areas,
// the two pieces of a lesson's swap, the sizes of the diagrams, and the pictures.
class TutorialChecker {
public:
    explicit TutorialChecker(CheckContext& context) : context_(context) {}
    void check();

private:
    struct Script {
        std::string file;
        int level = 0;
        bool levelLoaded = false;
        CookLevelContent data;
        int width = 0;
        int height = 0;
        std::string piece(int row, int col) const { return data.pieces[col + row * width]; }
    };

    void checkCommon(const TutorialStyle& style);
    void checkScript(int level, const TutorialStyle& style);
    void checkTapLayer(const Script& script, const TutorialTapLayer& layer, const std::string& path);
    void checkLesson(const Script& script, const TutorialStep& step, const std::string& path);
    void checkHint(const Script& script, const TutorialStyle& style, const TutorialHint& hint,
                   const std::string& path);
    void checkDiagram(const Script& script, const TutorialDiagram& diagram, const std::string& path);
    void checkText(const std::string& file, const std::string& key, const std::string& path);
    bool hasPiece(const Script& script, int row, int col) const;

    CheckContext& context_;
};
