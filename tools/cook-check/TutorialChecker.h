#pragma once

#include <set>
#include <string>

#include "Classes/data/CookLevelContent.h"
#include "tools/cook-check/CheckContext.h"
#include "tools/cook-check/JsonCheck.h"

// Checks "DocJSON/tutorial.json" and the level scripts "DocJSON/tutorial_%04d.json" against the
// levels they run on: text keys, highlighted areas, the two pieces of a lesson's swap, diagrams.
class TutorialChecker {
public:
    static constexpr const char* kCommonFile = "DocJSON/tutorial.json";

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

    void checkCommon(const rapidjson::Document& common);
    void checkScript(int level);
    void checkTapLayer(const Script& script, const JsonCheck::Value& layer, const std::string& path);
    void checkLesson(const Script& script, const JsonCheck::Value& rows, const std::string& path);
    void checkHint(const Script& script, const JsonCheck::Value& hint, const std::string& path);
    void checkText(const std::string& file, const JsonCheck::Value* key, const std::string& path);
    void checkColour(const std::string& file, const JsonCheck::Value* colour, const std::string& path);
    void checkPoint(const std::string& file, const JsonCheck::Value& object, const char* member,
                    const char* x, const char* y, const std::string& path);
    bool hasPiece(const Script& script, int row, int col) const;

    CheckContext& context_;
    std::set<std::string> sprites_;
};
