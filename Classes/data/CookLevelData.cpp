/*
 * Turns the JSON text of a level into board layers, objectives and chances, and publishes them
 * only when the whole text has passed its checks. The kind tables are filled first, then the board
 * size, layers, objective and chances are read into a local content object. The size precedes the
 * layers because they are measured against it, and the layers precede the targets because some
 * target counts are taken from them. A failing step records where and why, which is logged and
 * kept as the result, while the level loaded before stays as it was.
 */
#include "Classes/data/CookLevelData.h"

#include <rapidjson/document.h>

#include <cstdio>

#include "Classes/data/ActionData.h"
#include "Classes/data/CookGameObjData.h"
#include "Classes/data/CookGridData.h"
#include "Classes/data/CookSingleton.h"
#include "Classes/data/CookStringUtil.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/JsonText.h"

namespace {

using rapidjson::Value;

// A load error. The place is a path into the document with indexes from 0, such as
// /board/tiles/2/5 for the sixth string of the third row; it is empty when the document as a whole
// is meant.
struct Failure {
    std::string where;
    std::string message;
};

// Gives null for a value that is not an object as well as for a missing key, so callers need a
// single test. FindMember() is used because operator[] asserts on a missing name.
const Value* member(const Value& object, const std::string& key) {
    if (!object.IsObject()) return nullptr;
    // StringRef points at the characters of key without copying them; that is enough because the
    // name is used only for this search.
    Value name(rapidjson::StringRef(key.data(), key.size()));
    auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// Numbers are read as integers; anything else (missing, a fraction, a text) reads as 0.
int intOf(const Value* value) {
    // An integer beyond the range of int fails IsInt() too, so 3000000000 reads as 0 and is not
    // cut down to some other number.
    return value && value->IsInt() ? value->GetInt() : 0;
}

// The arguments are passed as long long, so a pattern must use %lld for them; arguments it does
// not use are ignored. Text beyond 159 characters is cut off.
std::string format(const char* pattern, long long a, long long b = 0, long long c = 0) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
    return buffer;
}

// Where a flattened string stood in the file. Rows need not be as wide as the board, so the flat
// index alone does not tell: after rows of 2 and 3 strings, index 3 is row 1, element 1.
struct LayerEntry {
    int row;
    int element;
};

// Appends every string of every row of board[name]; false (and the failure) when a row is not an
// array, an element is not a string, or the layer holds fewer strings than the board has cells.
bool readLayer(const Value& board, const char* name, int cells, std::vector<std::string>& out,
               std::vector<LayerEntry>* origins, Failure& failure) {
    std::string path = std::string("/board/") + name;
    const Value* layer = member(board, name);
    // A missing layer is not rejected here. It leaves the output empty, and as a board has at
    // least one cell, the count check below turns it down.
    if (layer && layer->IsArray()) {
        for (rapidjson::SizeType r = 0; r < layer->Size(); ++r) {
            const Value& row = (*layer)[r];
            if (!row.IsArray()) {
                failure = {path + format("/%lld", r), "a row must be an array of strings"};
                return false;
            }
            for (rapidjson::SizeType e = 0; e < row.Size(); ++e) {
                if (!row[e].IsString()) {
                    failure = {path + format("/%lld/%lld", r, e), "must be a string"};
                    return false;
                }
                out.emplace_back(row[e].GetString(), row[e].GetStringLength());
                if (origins) origins->push_back({static_cast<int>(r), static_cast<int>(e)});
            }
        }
    }
    // Only the total is checked, not the length of a row, and surplus strings are kept: a board of
    // 3 by 2 cells accepts 7 strings and refuses 5.
    if (static_cast<long long>(out.size()) < cells) {
        if (!layer || !layer->IsArray())
            failure = {path, "missing or not an array of rows"};
        else
            failure = {path, format("holds %lld strings, fewer than the %lld cells of the board",
                                    static_cast<long long>(out.size()), cells)};
        return false;
    }
    return true;
}

bool readSize(const Value& root, engine::Size& size, int& cells, Failure& failure) {
    const Value* board = member(root, "board");
    const Value* visible = board ? member(*board, "visibleSize") : nullptr;
    if (!visible || !visible->IsObject()) {
        failure = {"/board/visibleSize", "missing: the board needs a width and a height"};
        return false;
    }
    const Value* width = member(*visible, "width");
    const Value* height = member(*visible, "height");
    for (auto [value, name] : {std::pair{width, "width"}, std::pair{height, "height"}}) {
        // Both members are tested for null here, which is what allows them to be dereferenced
        // after the loop.
        if (!value || !value->IsInt() || value->GetInt() <= 0) {
            failure = {std::string("/board/visibleSize/") + name, "must be a positive integer"};
            return false;
        }
    }
    // The product is formed in long long because two valid int sizes can overflow int: 100000 by
    // 100000 is 10000000000.
    long long w = width->GetInt(), h = height->GetInt();
    if (w * h > CookLevelData::kMaxCells) {
        failure = {"/board/visibleSize",
                   format("a board has at most %lld cells, not %lld", CookLevelData::kMaxCells, w * h)};
        return false;
    }
    size = engine::Size(static_cast<float>(w), static_cast<float>(h));
    cells = static_cast<int>(w * h);
    return true;
}

// Objectives of a collect or clear level: one record per kind of the table (in table order) that
// "target" names, with count -1 standing for every fitting entry of the layer; counts of 0 are
// dropped.
template <typename Record, typename CountAll>
std::vector<targetNum> readTargets(const Value* target, const std::vector<Record>& kinds,
                                   std::string Record::*iconName, CountAll countAll) {
    std::vector<targetNum> targets;
    if (!target || !target->IsObject()) return targets;
    // Walking the table and not the JSON object sets the order of the result; a name in "target"
    // that no kind has is passed over without an error.
    for (const Record& kind : kinds) {
        const Value* count = member(*target, kind.key);
        if (!count) continue;
        targetNum record{kind.key, kind.*iconName, intOf(count)};
        // The -1 is replaced before the test for 0, so a kind with no fitting entry drops out as
        // well. A count that is not an integer has already been read as 0 and goes the same way.
        if (record.count == -1) record.count = countAll(kind.key);
        if (record.count != 0) targets.push_back(record);
    }
    return targets;
}

// Collects the weights in table order. Unlike in readTargets(), a value of 0 stays in the list, so
// the list is empty only when the object is missing or names no known kind.
template <typename Record, typename Prob>
std::vector<Prob> readChances(const Value* chances, const std::vector<Record>& kinds) {
    std::vector<Prob> list;
    if (!chances || !chances->IsObject()) return list;
    for (const Record& kind : kinds)
        if (const Value* value = member(*chances, kind.key)) list.push_back({kind.key, intOf(value)});
    return list;
}

// The kind part of a code: "A1" gives "A". An empty code gives an empty string, because substr()
// accepts position 0 there.
std::string firstCharacter(const std::string& code) {
    return code.substr(0, 1);
}

}  // namespace

CookLevelData* CookLevelData::getInstance() {
    return CookSingleton<CookLevelData>::get();
}

void CookLevelData::destroyInstance() {
    CookSingleton<CookLevelData>::destroy();
}

std::string CookLevelData::levelPath(int level) {
    char path[64];
    // Level 12 gives "CookLevel/12.json"; even the longest int fits the buffer.
    std::snprintf(path, sizeof path, "CookLevel/%d.json", level);
    return path;
}

std::string CookLevelData::GetGridTileById(int index) const {
    // The index is the flattened position, col + row × width. The upper bound is the number of
    // strings read, which can exceed the number of cells.
    if (index < 0 || index >= static_cast<int>(tiles.size())) return "";
    return tiles[index];
}

bool CookLevelData::InitLveleData(int level) {
    std::string file = levelPath(level);
    std::string text;
    if (!engine::FileUtils::getInstance().getContents(file, text)) {
        // An unreadable file never gets to loadFromText(), so its result is set and logged here,
        // with no place inside the document.
        result_ = {false, file, "", "cannot read the file"};
        engine::Log::error("%s", result_.describe().c_str());
        return false;
    }
    return loadFromText(text, file, level);
}

bool CookLevelData::loadFromText(const std::string& text, const std::string& file, int level) {
    CookGameObjData* pieceKinds = CookGameObjData::SharedGameObjData();
    CookGridData* cellKinds = CookGridData::SharedGridData();
    ActionData* actions = ActionData::SharedActionData();
    // The targets and chances walk these tables and the barrier check looks kinds up in them, so
    // they must be filled before anything is read. Repeated loads cost nothing here, as initData()
    // reads a file once.
    pieceKinds->initData();
    cellKinds->initData();
    actions->initData();

    Failure failure;
    CookLevelContent loaded;
    // Captures by reference, so the failure must be filled in before the call. It returns false so
    // that callers can return its result directly.
    auto fail = [&]() {
        result_ = {false, file, failure.where, failure.message};
        engine::Log::error("%s", result_.describe().c_str());
        return false;
    };

    rapidjson::Document document;
    engine::JsonText::Error syntax;
    if (!engine::JsonText::parse(text, document, engine::JsonText::Syntax::Strict, syntax)) {
        failure = {syntax.where, syntax.message};
        return fail();
    }
    if (!document.IsObject()) {
        failure = {"", "the top level is not a JSON object"};
        return fail();
    }

    int cells = 0;
    if (!readSize(document, loaded.viewSize, cells, failure)) return fail();
    // readSize() has succeeded, so "board" exists and the pointer is not null.
    const Value& board = *member(document, "board");
    // Origins are kept for the pieces alone, since only the random piece check at the end has to
    // lead back from a cell to its place in the file.
    std::vector<LayerEntry> pieceOrigins;
    // The chain stops at the first layer that fails, so the failure describes that one.
    if (!readLayer(board, "tiles", cells, loaded.tiles, nullptr, failure) ||
        !readLayer(board, "pieces", cells, loaded.pieces, &pieceOrigins, failure) ||
        !readLayer(board, "subjoin", cells, loaded.subjoin, nullptr, failure))
        return fail();

    const Value* objective = member(document, "Objective");
    // Without an objective the fields keep 0, which matches none of the three types below, so no
    // target is read and the level still loads.
    if (objective) {
        loaded.levelTpye = intOf(member(*objective, "levelTpye"));
        loaded.levelCondition = intOf(member(*objective, "levelCondition"));
        loaded.targetType = intOf(member(*objective, "targetType"));
    }
    const Value* target = objective ? member(*objective, "target") : nullptr;
    // The type decides how "target" is read: as one number for a score level, as an object of
    // counts by kind key for the other two.
    if (loaded.targetType == kScoreObjective) {
        loaded.target = intOf(target);
    } else if (loaded.targetType == kCollectObjective) {
        loaded.objTargets =
            readTargets(target, pieceKinds->GetOBJData(), &OBJ::animName, [&](const std::string& key) {
                int count = 0;
                for (const std::string& code : loaded.pieces)
                    if (firstCharacter(code) == key && cellKinds->GetGridByKey(code).isBarrier != "Y")
                        ++count;
                return count;
            });
    } else if (loaded.targetType == kClearObjective) {
        loaded.gridTargets =
            readTargets(target, cellKinds->GetGridData(), &Grid::animName, [&](const std::string& key) {
                // Serves a count of -1: with the tiles "A1", "B", "A" and "A1", the key "A" gives
                // 3.
                int count = 0;
                for (const std::string& code : loaded.tiles)
                    if (firstCharacter(code) == key) ++count;
                return count;
            });
    }

    loaded.objProbs = readChances<OBJ, ObjProb>(member(document, "gemSpawnChance"), pieceKinds->GetOBJData());
    loaded.actionProbs =
        readChances<ObjAction, ActionProb>(member(document, "ActionChance"), actions->GetActionData());
    loaded.levelMasteryScore1 = intOf(member(document, "levelMasteryScore1"));
    loaded.levelMasteryScore2 = intOf(member(document, "levelMasteryScore2"));
    loaded.levelMasteryScore3 = intOf(member(document, "levelMasteryScore3"));

    // A random piece draws its kind from the spawn weights: without any, it cannot be made.
    if (loaded.objProbs.empty()) {
        // Only the cells of the board are checked, not surplus strings. Each layer holds at least
        // that many entries, so i is valid in both. A random piece matters only where the cell
        // kind has "N" as its barrier value.
        for (int i = 0; i < cells; ++i) {
            if (loaded.pieces[i] != "@" || cellKinds->GetGridByKey(loaded.tiles[i]).isBarrier != "N")
                continue;
            // The origins were stored in the same order as the pieces, so entry i names the row
            // and element as the file has them, whatever the row lengths.
            failure = {format("/board/pieces/%lld/%lld", pieceOrigins[i].row, pieceOrigins[i].element),
                       "a random piece (\"@\") needs at least one piece kind in \"gemSpawnChance\""};
            return fail();
        }
    }

    // The old level is replaced only here, after the last check that can fail. The new content
    // started from defaults, so a field the file lacks does not keep the value of the level
    // before. The result and the level number are not part of CookLevelContent and are set
    // separately.
    static_cast<CookLevelContent&>(*this) = std::move(loaded);
    result_ = {true, file, "", ""};
    loadedLevel_ = level;
    return true;
}
