/*
 * Checks the tutorial's common settings first, then the listed level scripts against the levels
 * they run on, and last looks for scripts on disk that the list leaves out. The game's reader does
 * the parsing: its faults are passed on as errors, and what it calls unusable is not examined
 * further. The loaded level is copied into a Script, which the tap layer, lesson and hint checks
 * share. Findings go out through the shared context, and most of them do not stop the run, so one
 * run can show many problems.
 */
#include "tools/cook-check/TutorialChecker.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "Classes/app/AppDelegate.h"
#include "Classes/data/CookGameObjData.h"
#include "Classes/data/CookGameSubjoinData.h"
#include "Classes/data/CookGridData.h"
#include "Classes/data/CookLevelData.h"
#include "Classes/data/CookStringUtil.h"
#include "Classes/data/UINameUtil.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "Classes/tutorial/CookTutorialReader.h"
#include "engine/files/FileUtils.h"
#include "tools/cook-check/CheckNumbers.h"
#include "tools/cook-check/JsonCheck.h"

namespace {

// A square counted from zero. Boards are stored row by row, so on a board 9 wide, row 2 and column
// 3 is index 3 + 2 * 9 = 21.
struct Position {
    int row;
    int col;
};

void reportFaults(CheckReport& report, const std::string& file, const std::vector<TutorialFault>& faults) {
    for (const TutorialFault& fault : faults) report.error(file, fault.where, fault.message);
}

}  // namespace

// Returns early when the common file cannot be read or used: without its level list the search at
// the end would call every script unlisted.
void TutorialChecker::check() {
    CheckReport& report = context_.report;
    const char* common = CookTutorialReader::kCommonFile;
    std::string text;
    if (!engine::FileUtils::getInstance().getContents(common, text)) {
        report.error(common, "", "cannot read the file");
        return;
    }
    const CookTutorialReader::Common read = CookTutorialReader::readCommonText(text);
    reportFaults(report, common, read.faults);
    if (!read.usable) return;
    checkCommon(read.style);

    // Levels that passed the range test, used to spot repeats here and unlisted files below. A
    // level out of range is not put in, so a script file for it is also warned about as never
    // running.
    std::set<int> listed;
    for (std::size_t i = 0; i < read.style.levels.size(); ++i) {
        const int level = read.style.levels[i];
        // The index in the message comes from levelIndexes, which runs parallel to levels, and not
        // from i.
        const std::string path =
            JsonCheck::path("/CookTutorialLevelID", static_cast<rapidjson::SizeType>(read.levelIndexes[i]));
        const std::string script = CookTutorialReader::scriptFile(level);
        // A maxLevel of 0 or less switches the upper bound off. The order of the branches matters:
        // insert both records the level and tells whether it is new, so with 5, 7, 5 the third
        // entry gets the warning and script 5 is checked once.
        if (level < 1 || (context_.maxLevel > 0 && level > context_.maxLevel)) {
            report.error(common, path, "level " + std::to_string(level) + " is not offered");
        } else if (!listed.insert(level).second) {
            report.warning(common, path, "level " + std::to_string(level) + " is listed again");
        } else if (!engine::FileUtils::getInstance().isFileExist(script)) {
            report.error(common, path,
                         "level " + std::to_string(level) + " has no script " + CheckReport::quote(script));
        } else {
            checkScript(level, read.style);
        }
    }
    // With the error code passed in, a folder that cannot be opened gives an empty loop and not an
    // exception.
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(context_.dataDir) / "DocJSON", ec)) {
        std::string name = entry.path().filename().string();
        int level = 0;
        // The prefix has 9 characters, the number 4 and ".json" 5, which makes 18; in
        // "tutorial_0012.json" the number is "0012". The size is tested first because substr(13)
        // throws on a name shorter than that. The common file, with 13 characters, is passed over.
        if (name.size() == 18 && name.rfind("tutorial_", 0) == 0 && name.substr(13) == ".json" &&
            CheckNumbers::parseInt(name.substr(9, 4), level) && !listed.count(level))
            report.warning("DocJSON/" + name, "",
                           "level " + std::to_string(level) +
                               " is not in \"CookTutorialLevelID\": the script never runs");
    }
}

void TutorialChecker::checkCommon(const TutorialStyle& style) {
    const char* common = CookTutorialReader::kCommonFile;
    for (const auto& [name, picture] : style.pictures) {
        const std::string path = JsonCheck::path("/sprite", name);
        // The size counts bytes, so a single character that takes several bytes in UTF-8 gets the
        // warning too.
        if (name.size() != 1)
            context_.report.warning(common, path, "diagrams look up single characters only");
        if (!picture.empty()) context_.requireArt(common, path, picture);
    }
    // The panel and box pictures are required even when their names are empty; an empty arrow name
    // just means that there is nothing to check.
    context_.requireArt(common, "/panelUrl", style.panelUrl);
    context_.requireArt(common, "/boxUrl", style.boxUrl);
    if (!style.arrowUrl.empty()) context_.requireArt(common, "/arrowUrl", style.arrowUrl);
}

void TutorialChecker::checkText(const std::string& file, const std::string& key, const std::string& path) {
    // An empty result is the sign of a missing text, so an entry whose text is blank would be
    // reported in the same way.
    if (UINameUtil::sharedUINameUtil()->getUIName(key).empty())
        context_.report.error(file, path,
                              CheckReport::quote(key) + " is not a text of DocCSV/CookTutorial.csv");
}

bool TutorialChecker::hasPiece(const Script& script, int row, int col) const {
    // The bounds come first because the lookups below index the level's vectors directly. For a
    // level that did not load, width and height are 0, so every position gives false.
    if (row < 0 || col < 0 || row >= script.height || col >= script.width) return false;
    std::string tile = script.data.tiles[col + row * script.width];
    std::string code = script.piece(row, col);
    // A random piece, written "@", counts as a piece here; callers that need its kind must handle
    // it themselves.
    return CookGridData::SharedGridData()->GetGridByKey(tile).isBarrier == "N" && code != " " && code != "Z";
}

void TutorialChecker::checkScript(int level, const TutorialStyle& style) {
    CheckReport& report = context_.report;
    Script script;
    script.file = CookTutorialReader::scriptFile(level);
    script.level = level;
    CookLevelData* loader = CookLevelData::getInstance();
    // If the level does not load, the script is still read and its texts are checked, but the
    // tests that need a board are skipped through levelLoaded.
    if (loader->InitLveleData(level)) {
        script.levelLoaded = true;
        // The loader is one shared object that is filled again for the next level, so the checks
        // work on their own copy.
        script.data = *loader;
        script.width = static_cast<int>(script.data.viewSize.width);
        script.height = static_cast<int>(script.data.viewSize.height);
    }
    const CookTutorialReader::Script read = CookTutorialReader::readScript(level, style);
    // Faults are reported before the usable test, so that a script given up on still says why.
    reportFaults(report, script.file, read.faults);
    if (!read.usable) return;
    if (read.steps.empty()) report.warning(script.file, "/steps", "the script has no step");
    for (std::size_t i = 0; i < read.steps.size(); ++i) {
        const TutorialStep& step = read.steps[i];
        const std::string path = JsonCheck::path("/steps", static_cast<rapidjson::SizeType>(i));
        // For an overlay step only the tap layer is looked at. Other steps may have a lesson, a
        // hint, both or neither.
        if (step.overlay) {
            checkTapLayer(script, step.tapLayer, JsonCheck::path(path, "tapLayer"));
            continue;
        }
        if (step.restricts) checkLesson(script, step, JsonCheck::path(path, "disabledGemsArray"));
        if (step.hasHint) checkHint(script, style, step.hint, JsonCheck::path(path, "hintOverlay"));
    }
}

void TutorialChecker::checkTapLayer(const Script& script, const TutorialTapLayer& layer,
                                    const std::string& path) {
    CheckReport& report = context_.report;
    const std::string textsPath = JsonCheck::path(path, "tutorialText");
    // Blank entries are skipped, but i still counts them, so the path names the right element of
    // the array.
    for (std::size_t i = 0; i < layer.textKeys.size(); ++i)
        if (!layer.textKeys[i].empty())
            checkText(script.file, layer.textKeys[i],
                      JsonCheck::path(textsPath, static_cast<rapidjson::SizeType>(i)));

    const std::string areaPath = JsonCheck::path(path, "tutorialAreaType");
    const std::string coordPath = JsonCheck::path(path, "GridCoord");
    for (const std::string& name : CookStringUtil::shareStringUtil()->split(layer.areaTypes, ",")) {
        if (name == "Move" || name == "Target") {
            if (name == "Move" && script.levelLoaded && script.data.levelTpye == kTimeLimit)
                report.warning(script.file, areaPath, "\"Move\" shows nothing on a time level");
        } else if (name == "Time") {
            if (script.levelLoaded && script.data.levelTpye == kMoveLimit)
                report.warning(script.file, areaPath, "\"Time\" shows nothing on a move level");
        } else if (name == "Bomb" || name == "Clock") {
            // A match is one character followed by the suffix, such as "x#B". The size test must
            // come before substr(1), which throws on an empty string.
            std::string suffix = name == "Bomb" ? "#B" : "#T";
            bool found = false;
            for (const std::string& code : script.data.pieces)
                found = found || (code.size() == 3 && code.substr(1) == suffix);
            // Without a loaded level the piece list is empty and nothing can be found, so the
            // warning is held back.
            if (script.levelLoaded && !found)
                report.warning(script.file, areaPath,
                               CheckReport::quote(name) + " finds no such piece written on the board");
        } else if (name == "Grid") {
            if (!layer.hasGridCoord) report.warning(script.file, areaPath, "\"Grid\" needs \"GridCoord\"");
        } else {
            report.warning(script.file, areaPath,
                           CheckReport::quote(name) + " is not an area name and shows nothing");
        }
    }
    // From here on the coordinate is checked even if no area is named "Grid".
    if (!layer.hasGridCoord || !script.levelLoaded) return;
    const int row = layer.gridRow, col = layer.gridCol;
    // Tested apart from hasPiece, which also gives false off the board: a wrong coordinate is an
    // error, an empty square only a warning.
    if (row < 0 || col < 0 || row >= script.height || col >= script.width)
        report.error(script.file, coordPath,
                     "(" + std::to_string(row) + ", " + std::to_string(col) + ") is off the board");
    else if (!hasPiece(script, row, col))
        report.warning(script.file, coordPath, "no piece stands there to highlight");
}

// Goes from simple to derived tests: the shape of the rows, two marks, neighbours, pieces that are
// there and can move, and last the line of three. Apart from the shape warning, a failed test ends
// the method, because the later ones build on it.
void TutorialChecker::checkLesson(const Script& script, const TutorialStep& step, const std::string& path) {
    CheckReport& report = context_.report;
    if (script.levelLoaded)
        for (std::size_t r = 0; r < step.rows.size(); ++r)
            if (static_cast<int>(r) >= script.height || static_cast<int>(step.rows[r].size()) > script.width)
                report.warning(script.file, JsonCheck::path(path, static_cast<rapidjson::SizeType>(r)),
                               "reaches past the board");
    // The count of "1" is the reader's to report; the rest needs exactly two on a loaded level.
    std::vector<Position> swap;
    for (const auto& [row, col] : CookTutorialReader::swapCells(step.rows)) swap.push_back({row, col});
    if (swap.size() != 2 || !script.levelLoaded) return;
    Position a = swap[0], b = swap[1];
    // Sum of the row and column distances: (2, 3) and (2, 4) give 1 and pass, the diagonal (2, 3)
    // and (3, 4) gives 2 and fails.
    if (std::abs(a.row - b.row) + std::abs(a.col - b.col) != 1) {
        report.error(script.file, path, "the two pieces marked \"1\" are not neighbours");
        return;
    }
    for (Position p : swap) {
        if (!hasPiece(script, p.row, p.col)) {
            report.error(
                script.file, path,
                "no piece at (" + std::to_string(p.row) + ", " + std::to_string(p.col) + ") to swap");
            return;
        }
        std::string code = script.piece(p.row, p.col);
        std::string overlay = script.data.subjoin[p.col + p.row * script.width];
        // The kind is the part before '#', so "x#B" looks up "x"; without a '#', find gives npos
        // and substr keeps the whole code. A random piece has no kind to look up and is taken as
        // movable.
        bool locked =
            code != "@" &&
            CookGameObjData::SharedGameObjData()->GetOBJByKey(code.substr(0, code.find('#'))).canMove != "Y";
        // An overlay can lock a piece that could move by itself; "@" in this layer skips the
        // lookup.
        if (overlay != "@" &&
            CookGameSubjoinData::SharedGameSubjoinData()->GetSubjoinForKey(overlay).canMove != "Y")
            locked = true;
        if (locked) {
            report.error(script.file, path,
                         "the piece at (" + std::to_string(p.row) + ", " + std::to_string(p.col) +
                             ") cannot be swapped");
            return;
        }
    }

    // Whether the swap lines up three, from the pieces written in the level; random ones are unknown.
    auto codeAt = [&](int r, int c) -> std::string {
        // An empty string stands for off the board or no piece, and ends a run.
        if (!hasPiece(script, r, c)) return "";
        // The two squares answer with each other's piece, so the board reads as it would after the
        // swap while the level data stays as it is.
        if (r == a.row && c == a.col) return script.piece(b.row, b.col);
        if (r == b.row && c == b.col) return script.piece(a.row, a.col);
        return script.piece(r, c);
    };
    if (codeAt(a.row, a.col) == "N" || codeAt(b.row, b.col) == "N") return;  // a colour ball always combines
    // Set by run as a side effect and read only after both pieces have failed to line up, so a
    // certain line outweighs any doubt met on the way.
    bool uncertain = false;
    auto colorOf = [&](const std::string& code) {
        return CookGameObjData::SharedGameObjData()->GetOBJByKey(code.substr(0, code.find('#'))).color;
    };
    auto run = [&](Position p, int dr, int dc) {
        std::string start = codeAt(p.row, p.col);
        if (start == "@") {
            uncertain = true;
            return 1;
        }
        // A kind that cannot be removed never forms a line, so it counts only itself.
        if (CookGameObjData::SharedGameObjData()->GetOBJByKey(start.substr(0, start.find('#'))).canRemove !=
            "Y")
            return 1;
        int length = 1;
        // Walks both ways from the piece, which is counted once: two matches on one side and one
        // on the other give 1 + 2 + 1 = 4.
        for (int sign : {-1, 1}) {
            for (int k = 1;; ++k) {
                std::string code = codeAt(p.row + sign * k * dr, p.col + sign * k * dc);
                if (code == "@") uncertain = true;
                // A random neighbour ends the run like a different colour does, but has already
                // marked the result as uncertain.
                if (code.empty() || code == "@" || colorOf(code) != colorOf(start)) break;
                ++length;
            }
        }
        return length;
    };
    // Either moved piece may complete the line, so both are tried along their row (0, 1) and their
    // column (1, 0).
    for (Position p : swap)
        if (run(p, 0, 1) >= 3 || run(p, 1, 0) >= 3) return;
    if (uncertain)
        report.warning(script.file, path, "whether the lesson swap lines up three depends on random pieces");
    else
        report.error(script.file, path, "the lesson swap lines up nothing, so the step can never end");
}

void TutorialChecker::checkHint(const Script& script, const TutorialStyle& style, const TutorialHint& hint,
                                const std::string& path) {
    if (!hint.textKey.empty()) {
        const std::string textPath = JsonCheck::path(path, "tutorialText");
        checkText(script.file, hint.textKey, textPath);
        // The panel grows with its text; the game cuts a text whose box would be taller than the
        // screen.
        const std::size_t bytes = UINameUtil::sharedUINameUtil()->getUIName(hint.textKey).size();
        // The height is worked out from the byte count of the text, not from its characters. A
        // panel exactly as tall as the screen passes.
        const float height = CookTutorialManager::hintPanelHeight(style, bytes);
        const float screen = AppDelegate::kDesignHeight;
        if (height > screen)
            context_.report.warning(
                script.file, textPath,
                "the text is " + std::to_string(bytes) + " bytes: its hint panel grows to " +
                    std::to_string(static_cast<int>(height)) + " points, taller than the " +
                    std::to_string(static_cast<int>(screen)) + "-point screen");
    }
    if (!hint.hasPictures) return;
    const std::string pictures = JsonCheck::path(path, "picInfo");
    checkDiagram(script, hint.left, JsonCheck::path(pictures, "left"));
    checkDiagram(script, hint.right, JsonCheck::path(pictures, "right"));
}

void TutorialChecker::checkDiagram(const Script& script, const TutorialDiagram& diagram,
                                   const std::string& path) {
    if (diagram.rows < 1 || diagram.columns < 1) return;  // the reader has said why
    // Pairs the JSON member names, needed for the paths, with pointers to the diagram's own
    // vectors; they are valid as long as the diagram is.
    const std::pair<const char*, const std::vector<std::string>*> layers[] = {
        {"bottom", &diagram.bottom}, {"middle", &diagram.middle}, {"top", &diagram.top}};
    for (const auto& [name, strings] : layers) {
        const std::string layerPath = JsonCheck::path(path, name);
        // Only excess is reported: for a diagram of 3 rows, 4 strings give a warning and 2 do not.
        // The same goes for the length of each string below.
        if (static_cast<int>(strings->size()) > diagram.rows)
            context_.report.warning(script.file, layerPath, "has more rows than the diagram");
        for (std::size_t i = 0; i < strings->size(); ++i)
            if (static_cast<int>((*strings)[i].size()) > diagram.columns)
                context_.report.warning(script.file,
                                        JsonCheck::path(layerPath, static_cast<rapidjson::SizeType>(i)),
                                        "has more characters than the diagram has columns");
    }
}
