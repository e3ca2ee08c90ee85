#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

// Records of the tutorial files: the common style ("DocJSON/tutorial.json") and a level's script
// ("DocJSON/tutorial_%04d.json"), as CookTutorialReader reads them. Positions and sizes are in
// design units (720 × 1280) as written; the driver and the overlay scale them to the screen.

// Something wrong in a tutorial file: where (a JSON path such as "/steps/1/disabledGemsArray", a
// line and column, or "" for the whole file), what, and what the game does about it.
struct TutorialFault {
    std::string where;
    std::string message;
    std::string effect;  // "step 2 is passed over"
    // A lesson without exactly two pieces marked "1": the driver's "tutorial data error".
    bool lessonError = false;
};

// The style of the hint panels and the pictures of their diagrams, from the common file.
struct TutorialStyle {
    std::vector<int> levels;                      // "CookTutorialLevelID", in file order
    std::map<std::string, std::string> pictures;  // "sprite": character → image ("" for none)
    std::string panelUrl;
    float panelWidth = 560;
    float panelHeight = 200;
    engine::Color3B textColor{92, 52, 24};
    int fontSize = 28;
    std::string boxUrl;
    float boxHeight = 90;
    std::string arrowUrl;
};

// The veil of an overlay step ("tapLayer").
struct TutorialTapLayer {
    std::vector<std::string> textKeys;  // "tutorialText", one text a tap
    engine::Vec2 panelPos;
    engine::Size panelSize;
    engine::Color3B textColor;
    int fontSize = 0;
    std::string areaTypes;  // "tutorialAreaType": names separated by ","
    bool hasGridCoord = false;
    int gridRow = 0, gridCol = 0;
};

// One of the two diagrams of a hint panel: layers of character rows, row 0 at the top.
struct TutorialDiagram {
    std::vector<std::string> bottom, middle, top;
    int rows = 0, columns = 0;  // 0 when the script does not say
};

// The hint panel of a board step ("hintOverlay").
struct TutorialHint {
    engine::Vec2 panelPos;
    std::string textKey;
    bool hasPictures = false;  // "picInfo"
    TutorialDiagram left, right;
};

struct TutorialStep {
    // Whether the script runs the step. A step the reader found broken is passed over (its faults
    // say why).
    bool usable = true;
    bool overlay = false;  // "tapLayer": the rest of the step is not used
    TutorialTapLayer tapLayer;
    bool restricts = false;  // "disabledGemsArray" on a board step
    // The rows of "disabledGemsArray" (of an overlay step too, when it is the first: the board
    // builder reads them).
    std::vector<std::string> rows;
    bool hasHint = false;
    TutorialHint hint;
};
