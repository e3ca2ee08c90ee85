#include "tools/cook-check/TutorialChecker.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "Classes/data/CookGameObjData.h"
#include "Classes/data/CookGameSubjoinData.h"
#include "Classes/data/CookGridData.h"
#include "Classes/data/CookLevelData.h"
#include "Classes/data/CookStringUtil.h"
#include "Classes/data/UINameUtil.h"
#include "engine/files/FileUtils.h"
#include "tools/cook-check/CheckNumbers.h"

namespace {

using Value = JsonCheck::Value;

std::string scriptPath(int level) {
    char path[64];
    std::snprintf(path, sizeof path, "DocJSON/tutorial_%04d.json", level);
    return path;
}

struct Position {
    int row;
    int col;
};

}  // namespace

void TutorialChecker::check() {
    CheckReport& report = context_.report;
    rapidjson::Document common;
    if (!JsonCheck::load(kCommonFile, common, report)) return;
    if (!common.IsObject()) {
        report.error(kCommonFile, "", "the top level is not a JSON object");
        return;
    }
    checkCommon(common);
    const Value* levels = JsonCheck::member(common, "CookTutorialLevelID");
    if (!levels || !levels->IsArray()) {
        report.error(kCommonFile, "/CookTutorialLevelID", "missing or not an array: no level has a tutorial");
        return;
    }
    std::set<int> listed;
    for (rapidjson::SizeType i = 0; i < levels->Size(); ++i) {
        std::string path = JsonCheck::path("/CookTutorialLevelID", i);
        int level = 0;
        if (!JsonCheck::intValue(&(*levels)[i], level)) {
            report.error(kCommonFile, path, "a level number must be a whole number");
        } else if (level < 1 || (context_.maxLevel > 0 && level > context_.maxLevel)) {
            report.error(kCommonFile, path, "level " + std::to_string(level) + " is not offered");
        } else if (!listed.insert(level).second) {
            report.warning(kCommonFile, path, "level " + std::to_string(level) + " is listed again");
        } else if (!engine::FileUtils::getInstance().isFileExist(scriptPath(level))) {
            report.error(
                kCommonFile, path,
                "level " + std::to_string(level) + " has no script " + CheckReport::quote(scriptPath(level)));
        } else {
            checkScript(level);
        }
    }
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(context_.dataDir) / "DocJSON", ec)) {
        std::string name = entry.path().filename().string();
        int level = 0;
        if (name.size() == 18 && name.rfind("tutorial_", 0) == 0 && name.substr(13) == ".json" &&
            CheckNumbers::parseInt(name.substr(9, 4), level) && !listed.count(level))
            report.warning("DocJSON/" + name, "",
                           "level " + std::to_string(level) +
                               " is not in \"CookTutorialLevelID\": the script never runs");
    }
}

void TutorialChecker::checkCommon(const rapidjson::Document& common) {
    CheckReport& report = context_.report;
    const Value* sprite = JsonCheck::member(common, "sprite");
    if (!sprite || !sprite->IsObject()) {
        report.error(kCommonFile, "/sprite", "missing or not an object: the hint diagrams have no pictures");
    } else {
        for (auto it = sprite->MemberBegin(); it != sprite->MemberEnd(); ++it) {
            std::string name(it->name.GetString(), it->name.GetStringLength());
            std::string path = JsonCheck::path("/sprite", name);
            if (name.size() != 1)
                report.warning(kCommonFile, path, "diagrams look up single characters only");
            if (!it->value.IsString()) {
                report.error(kCommonFile, path, "the picture must be a text (\"\" for none)");
                continue;
            }
            sprites_.insert(name);
            if (it->value.GetStringLength() > 0)
                context_.requireArt(kCommonFile, path, it->value.GetString());
        }
    }
    for (const char* key : {"panelUrl", "boxUrl", "arrowUrl"}) {
        const Value* url = JsonCheck::member(common, key);
        if (!url || !url->IsString()) {
            report.error(kCommonFile, std::string("/") + key, "missing or not a text");
        } else if (url->GetStringLength() > 0 || std::string(key) != "arrowUrl") {
            context_.requireArt(kCommonFile, std::string("/") + key, url->GetString());
        }
    }
    for (const char* key : {"panelWidth", "panelHeight", "boxHeight"}) {
        const Value* number = JsonCheck::member(common, key);
        if (!JsonCheck::isNumber(number) || number->GetDouble() <= 0)
            report.error(kCommonFile, std::string("/") + key, "must be a positive number");
    }
    int fontSize = 0;
    if (!JsonCheck::intValue(JsonCheck::member(common, "fontSize"), fontSize) || fontSize <= 0)
        report.error(kCommonFile, "/fontSize", "must be a positive whole number");
    checkColour(kCommonFile, JsonCheck::member(common, "textColor"), "/textColor");
}

void TutorialChecker::checkColour(const std::string& file, const Value* colour, const std::string& path) {
    if (!colour || !colour->IsObject()) {
        context_.report.error(file, path, "must be an object with \"R\", \"G\" and \"B\"");
        return;
    }
    for (const char* channel : {"R", "G", "B"}) {
        int value = 0;
        if (!JsonCheck::intValue(JsonCheck::member(*colour, channel), value) || value < 0 || value > 255)
            context_.report.error(file, JsonCheck::path(path, channel),
                                  "must be a whole number from 0 to 255");
    }
}

void TutorialChecker::checkPoint(const std::string& file, const Value& object, const char* member,
                                 const char* x, const char* y, const std::string& path) {
    const Value* point = JsonCheck::member(object, member);
    std::string at = JsonCheck::path(path, member);
    if (!point || !point->IsObject()) {
        context_.report.error(file, at,
                              std::string("must be an object with \"") + x + "\" and \"" + y + "\"");
        return;
    }
    for (const char* key : {x, y})
        if (!JsonCheck::isNumber(JsonCheck::member(*point, key)))
            context_.report.error(file, JsonCheck::path(at, key), "must be a number");
}

void TutorialChecker::checkText(const std::string& file, const Value* key, const std::string& path) {
    if (!key || !key->IsString()) {
        context_.report.error(file, path, "must be the key of a text of DocCSV/CookTutorial.csv");
        return;
    }
    std::string name(key->GetString(), key->GetStringLength());
    if (UINameUtil::sharedUINameUtil()->getUIName(name).empty())
        context_.report.error(file, path,
                              CheckReport::quote(name) + " is not a text of DocCSV/CookTutorial.csv");
}

bool TutorialChecker::hasPiece(const Script& script, int row, int col) const {
    if (row < 0 || col < 0 || row >= script.height || col >= script.width) return false;
    std::string tile = script.data.tiles[col + row * script.width];
    std::string code = script.piece(row, col);
    return CookGridData::SharedGridData()->GetGridByKey(tile).isBarrier == "N" && code != " " && code != "Z";
}

void TutorialChecker::checkScript(int level) {
    CheckReport& report = context_.report;
    Script script;
    script.file = scriptPath(level);
    script.level = level;
    CookLevelData* loader = CookLevelData::getInstance();
    if (loader->InitLveleData(level)) {
        script.levelLoaded = true;
        script.data = *loader;
        script.width = static_cast<int>(script.data.viewSize.width);
        script.height = static_cast<int>(script.data.viewSize.height);
    }
    rapidjson::Document document;
    if (!JsonCheck::load(script.file, document, report)) return;
    const Value* steps = JsonCheck::member(document, "steps");
    if (!steps || !steps->IsArray()) {
        report.error(script.file, "/steps", "missing or not an array");
        return;
    }
    if (steps->Empty()) report.warning(script.file, "/steps", "the script has no step");
    bool boardRestricted = false;
    for (rapidjson::SizeType i = 0; i < steps->Size(); ++i) {
        const Value& step = (*steps)[i];
        std::string path = JsonCheck::path("/steps", i);
        if (!step.IsObject()) {
            report.error(script.file, path, "a step must be an object");
            continue;
        }
        if (const Value* layer = JsonCheck::member(step, "tapLayer")) {
            checkTapLayer(script, *layer, JsonCheck::path(path, "tapLayer"));
            continue;
        }
        if (const Value* rows = JsonCheck::member(step, "disabledGemsArray")) {
            boardRestricted = true;
            checkLesson(script, *rows, JsonCheck::path(path, "disabledGemsArray"));
        }
        if (const Value* hint = JsonCheck::member(step, "hintOverlay")) {
            // The hint panel goes on the dimming layer that a restricted board step puts up.
            if (!boardRestricted)
                report.error(script.file, JsonCheck::path(path, "hintOverlay"),
                             "a hint needs a step with \"disabledGemsArray\" at or before it");
            checkHint(script, *hint, JsonCheck::path(path, "hintOverlay"));
        }
    }
}

void TutorialChecker::checkTapLayer(const Script& script, const Value& layer, const std::string& path) {
    CheckReport& report = context_.report;
    if (!layer.IsObject()) {
        report.error(script.file, path, "must be an object");
        return;
    }
    const Value* texts = JsonCheck::member(layer, "tutorialText");
    if (!texts || !texts->IsArray() || texts->Empty()) {
        report.error(script.file, JsonCheck::path(path, "tutorialText"),
                     "must be an array of at least one text key");
    } else {
        for (rapidjson::SizeType i = 0; i < texts->Size(); ++i)
            checkText(script.file, &(*texts)[i], JsonCheck::path(JsonCheck::path(path, "tutorialText"), i));
    }
    checkPoint(script.file, layer, "panelPos", "posX", "posY", path);
    checkPoint(script.file, layer, "panelSize", "width", "height", path);
    checkColour(script.file, JsonCheck::member(layer, "textColor"), JsonCheck::path(path, "textColor"));
    int fontSize = 0;
    if (!JsonCheck::intValue(JsonCheck::member(layer, "fontSize"), fontSize) || fontSize <= 0)
        report.error(script.file, JsonCheck::path(path, "fontSize"), "must be a positive whole number");

    const Value* areas = JsonCheck::member(layer, "tutorialAreaType");
    std::string areaPath = JsonCheck::path(path, "tutorialAreaType");
    if (!areas || !areas->IsString()) {
        report.error(script.file, areaPath, "must be a text of area names separated by \",\"");
        return;
    }
    const Value* coord = JsonCheck::member(layer, "GridCoord");
    std::string coordPath = JsonCheck::path(path, "GridCoord");
    for (const std::string& name : CookStringUtil::shareStringUtil()->split(areas->GetString(), ",")) {
        if (name == "Move" || name == "Target") {
            if (name == "Move" && script.levelLoaded && script.data.levelTpye == 2)
                report.warning(script.file, areaPath, "\"Move\" shows nothing on a time level");
        } else if (name == "Time") {
            if (script.levelLoaded && script.data.levelTpye == 1)
                report.warning(script.file, areaPath, "\"Time\" shows nothing on a move level");
        } else if (name == "Bomb" || name == "Clock") {
            std::string suffix = name == "Bomb" ? "#B" : "#T";
            bool found = false;
            for (const std::string& code : script.data.pieces)
                found = found || (code.size() == 3 && code.substr(1) == suffix);
            if (script.levelLoaded && !found)
                report.warning(script.file, areaPath,
                               CheckReport::quote(name) + " finds no such piece written on the board");
        } else if (name == "Grid") {
            if (!coord) report.warning(script.file, areaPath, "\"Grid\" needs \"GridCoord\"");
        } else {
            report.warning(script.file, areaPath,
                           CheckReport::quote(name) + " is not an area name and shows nothing");
        }
    }
    if (coord) {
        int row = 0, col = 0;
        if (!coord->IsArray() || coord->Size() != 2 || !JsonCheck::intValue(&(*coord)[0], row) ||
            !JsonCheck::intValue(&(*coord)[1], col)) {
            report.error(script.file, coordPath, "must be an array of two whole numbers: row, column");
        } else if (script.levelLoaded &&
                   (row < 0 || col < 0 || row >= script.height || col >= script.width)) {
            report.error(script.file, coordPath,
                         "(" + std::to_string(row) + ", " + std::to_string(col) + ") is off the board");
        } else if (script.levelLoaded && !hasPiece(script, row, col)) {
            report.warning(script.file, coordPath, "no piece stands there to highlight");
        }
    }
}

void TutorialChecker::checkLesson(const Script& script, const Value& rows, const std::string& path) {
    CheckReport& report = context_.report;
    if (!rows.IsArray()) {
        report.error(script.file, path, "must be an array of texts, one per board row");
        return;
    }
    std::vector<Position> swap;
    for (rapidjson::SizeType r = 0; r < rows.Size(); ++r) {
        std::string rowPath = JsonCheck::path(path, r);
        if (!rows[r].IsString()) {
            report.error(script.file, rowPath, "must be a text");
            continue;
        }
        std::string text(rows[r].GetString(), rows[r].GetStringLength());
        if (script.levelLoaded &&
            (static_cast<int>(r) >= script.height || static_cast<int>(text.size()) > script.width))
            report.warning(script.file, rowPath, "reaches past the board");
        for (std::size_t c = 0; c < text.size(); ++c)
            if (text[c] == '1') swap.push_back({static_cast<int>(r), static_cast<int>(c)});
    }
    if (swap.size() != 2) {
        report.error(
            script.file, path,
            std::to_string(swap.size()) + " pieces marked \"1\": the lesson needs exactly the two to swap");
        return;
    }
    if (!script.levelLoaded) return;
    Position a = swap[0], b = swap[1];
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
        bool locked =
            code != "@" &&
            CookGameObjData::SharedGameObjData()->GetOBJByKey(code.substr(0, code.find('#'))).canMove != "Y";
        if (overlay != "@" &&
            CookGameSubjoinData::SharedGameSubjoinData()->GetSubjoinForKey(overlay).canMove != "Y")
            locked = true;
        if (locked)
            report.error(script.file, path,
                         "the piece at (" + std::to_string(p.row) + ", " + std::to_string(p.col) +
                             ") cannot be swapped");
        if (locked) return;
    }

    // Whether the swap lines up three, from the pieces written in the level; random ones are unknown.
    auto codeAt = [&](int r, int c) -> std::string {
        if (!hasPiece(script, r, c)) return "";
        if (r == a.row && c == a.col) return script.piece(b.row, b.col);
        if (r == b.row && c == b.col) return script.piece(a.row, a.col);
        return script.piece(r, c);
    };
    if (codeAt(a.row, a.col) == "N" || codeAt(b.row, b.col) == "N") return;  // a colour ball always combines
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
        if (CookGameObjData::SharedGameObjData()->GetOBJByKey(start.substr(0, start.find('#'))).canRemove !=
            "Y")
            return 1;
        int length = 1;
        for (int sign : {-1, 1}) {
            for (int k = 1;; ++k) {
                std::string code = codeAt(p.row + sign * k * dr, p.col + sign * k * dc);
                if (code == "@") uncertain = true;
                if (code.empty() || code == "@" || colorOf(code) != colorOf(start)) break;
                ++length;
            }
        }
        return length;
    };
    for (Position p : swap)
        if (run(p, 0, 1) >= 3 || run(p, 1, 0) >= 3) return;
    if (uncertain)
        report.warning(script.file, path, "whether the lesson swap lines up three depends on random pieces");
    else
        report.error(script.file, path, "the lesson swap lines up nothing, so the step can never end");
}

void TutorialChecker::checkHint(const Script& script, const Value& hint, const std::string& path) {
    CheckReport& report = context_.report;
    if (!hint.IsObject()) {
        report.error(script.file, path, "must be an object");
        return;
    }
    checkPoint(script.file, hint, "panelPos", "posX", "posY", path);
    checkText(script.file, JsonCheck::member(hint, "tutorialText"), JsonCheck::path(path, "tutorialText"));
    const Value* pictures = JsonCheck::member(hint, "picInfo");
    if (!pictures) return;
    std::string picPath = JsonCheck::path(path, "picInfo");
    if (!pictures->IsObject()) {
        report.error(script.file, picPath, "must be an object");
        return;
    }
    for (const char* side : {"left", "right"}) {
        std::string sidePath = JsonCheck::path(picPath, side);
        std::string prefix = side[0] == 'l' ? "l" : "r";
        int rows = 0, columns = 0;
        bool sized = JsonCheck::intValue(JsonCheck::member(*pictures, prefix + "hengCnt"), rows) && rows > 0;
        if (!sized)
            report.error(script.file, JsonCheck::path(picPath, prefix + "hengCnt"),
                         "must be a positive whole number");
        if (!JsonCheck::intValue(JsonCheck::member(*pictures, prefix + "shuCnt"), columns) || columns <= 0) {
            report.error(script.file, JsonCheck::path(picPath, prefix + "shuCnt"),
                         "must be a positive whole number");
            sized = false;
        }
        const Value* diagram = JsonCheck::member(*pictures, side);
        if (!diagram || !diagram->IsObject()) {
            report.error(script.file, sidePath, "must be an object with \"bottom\", \"middle\" and \"top\"");
            continue;
        }
        for (const char* layer : {"bottom", "middle", "top"}) {
            const Value* strings = JsonCheck::member(*diagram, layer);
            std::string layerPath = JsonCheck::path(sidePath, layer);
            if (!strings || !strings->IsArray()) {
                report.error(script.file, layerPath, "must be an array of texts");
                continue;
            }
            if (sized && static_cast<int>(strings->Size()) > rows)
                report.warning(script.file, layerPath, "has more rows than the diagram");
            for (rapidjson::SizeType i = 0; i < strings->Size(); ++i) {
                const Value& line = (*strings)[i];
                if (!line.IsString()) {
                    report.error(script.file, JsonCheck::path(layerPath, i), "must be a text");
                    continue;
                }
                std::string text(line.GetString(), line.GetStringLength());
                if (sized && static_cast<int>(text.size()) > columns)
                    report.warning(script.file, JsonCheck::path(layerPath, i),
                                   "has more characters than the diagram has columns");
                for (char ch : text)
                    if (!sprites_.count(std::string(1, ch))) {
                        report.error(script.file, JsonCheck::path(layerPath, i),
                                     CheckReport::quote(std::string(1, ch)) +
                                         " is not in the \"sprite\" list of DocJSON/tutorial.json");
                        break;
                    }
            }
        }
    }
}
