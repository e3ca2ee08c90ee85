/*
 * Checks the game's data tables through the game's own table classes, so the tests run on the
 * records those classes hold. checkAll loads the tables, gathers their keys into sets and then
 * runs one check per table; the sets come first because a table may refer to its own later rows or
 * to another table. A table check first judges the file as a whole and stops if it has no rows to
 * go through, then reports each bad cell by row and column. Findings go to the report in the
 * shared context, which also receives the highest level number.
 */
#include "tools/cook-check/TableChecker.h"

#include <algorithm>
#include <map>

#include "Classes/board/CookMoveLogic.h"
#include "Classes/data/ActionData.h"
#include "Classes/data/CookConfigData.h"
#include "Classes/data/CookGameObjData.h"
#include "Classes/data/CookGameSubjoinData.h"
#include "Classes/data/CookGridData.h"
#include "Classes/data/UINameUtil.h"
#include "tools/cook-check/CheckNumbers.h"

namespace {

// Column numbers in kColumns start at 0, so the width a table needs is the highest one plus one: a
// last column of 5 needs 6 columns. The order of the entries in kColumns does not matter.
template <typename Record>
int neededColumns() {
    int last = 0;
    for (const auto& column : Record::kColumns) last = std::max(last, column.column);
    return last + 1;
}

// A set holds a repeated key once, which is enough for asking whether a kind exists; checkFile
// reports the repeats themselves.
template <typename Record>
std::set<std::string> keysOf(const std::vector<Record>& records) {
    std::set<std::string> keys;
    for (const Record& record : records) keys.insert(record.key);
    return keys;
}

}  // namespace

std::string TableChecker::Cell::where() const {
    return "row " + std::to_string(reader->getLineNumber(row)) + ", column " + std::to_string(column + 1) +
           " (" + name + ")";
}

void TableChecker::checkAll() {
    CookConfigData::SharedConfigData();
    UINameUtil::sharedUINameUtil()->initData();
    CookGameObjData::SharedGameObjData()->initData();
    CookGridData::SharedGridData()->initData();
    CookGameSubjoinData::SharedGameSubjoinData()->initData();
    ActionData::SharedActionData()->initData();
    // These sets must be filled before the checks below run: checkCells looks up removeBy in the
    // piece keys, and removeTo may name a row further down its own table.
    pieceKeys_ = keysOf(CookGameObjData::SharedGameObjData()->GetOBJData());
    cellKeys_ = keysOf(CookGridData::SharedGridData()->GetGridData());
    overlayKeys_ = keysOf(CookGameSubjoinData::SharedGameSubjoinData()->GetGameSubjoinData());
    actionKeys_ = keysOf(ActionData::SharedActionData()->GetActionData());

    checkConfig();
    checkTexts();
    checkPieces();
    checkCells();
    checkOverlays();
    checkActions();
}

// Returns false when there is nothing to go through: no readable file, or no row below the header.
// Carriage returns and missing columns are reported but still return true, so the caller goes on
// to the cells. A neededColumns of 0 or less turns the width test off.
bool TableChecker::checkReader(const HCSVFile* reader, const char* file, int neededColumns) {
    CheckReport& report = context_.report;
    if (!reader || reader->getPath().empty()) {
        report.error(file, "", "cannot read the file");
        return false;
    }
    // A file saved with CRLF line ends tends to show the mark on row after row, so the loop stops
    // at the first such row and the file gets a single error. The header row is searched too.
    for (int row = 0; row < reader->getRowCount(); ++row) {
        bool cr = false;
        // The column count is that of the widest row, so the last text of a shorter row can stand
        // in an earlier column; hence the search over the whole row.
        for (int col = 0; col < reader->getColCount(); ++col) {
            const std::string& text = reader->getData(row, col);
            if (!text.empty() && text.back() == '\r') cr = true;
        }
        if (cr) {
            report.error(file, "row " + std::to_string(reader->getLineNumber(row)),
                         "the line ends in a carriage return: save the file with LF line ends");
            break;
        }
    }
    if (reader->getRowCount() < 2) {
        report.error(file, "", "the table has no rows below its header");
        return false;
    }
    if (neededColumns > 0 && reader->getColCount() < neededColumns)
        report.error(file, "",
                     "the widest row has " + std::to_string(reader->getColCount()) +
                         " columns; the table needs " + std::to_string(neededColumns));
    return true;
}

// Tests what the kind tables have in common: a usable file and keys that are present and unique.
// Bad keys do not make it return false, so callers must skip records with an empty key themselves.
template <typename Record>
bool TableChecker::checkFile(const CookKindTable<Record>& table, const char* file) {
    const HCSVFile* reader = table.getReader();
    if (!checkReader(reader, file, neededColumns<Record>())) return false;
    CheckReport& report = context_.report;
    std::map<std::string, int> firstLine;
    for (std::size_t i = 0; i < table.records().size(); ++i) {
        // Record i belongs to row i + 1, because row 0 is the header. The same step is made in
        // cell(), and both rely on the records keeping the order of the rows.
        int row = static_cast<int>(i) + 1;
        const Record& record = table.records()[i];
        std::string where = "row " + std::to_string(reader->getLineNumber(row));
        if (record.key.empty()) {
            report.error(file, where + ", column 1 (key)", "the key is empty");
            continue;
        }
        // When the key is already present, found points to the earlier entry, which still holds
        // the line of the first row. A third row with the same key is therefore also compared with
        // the first, not the second.
        auto [found, inserted] = firstLine.emplace(record.key, reader->getLineNumber(row));
        if (!inserted)
            report.warning(file, where + ", column 1 (key)",
                           "key " + CheckReport::quote(record.key) + " repeats row " +
                               std::to_string(found->second) + ": lookups find the first");
    }
    return true;
}

// Finds the column of a record field by comparing member pointers, so callers name the field and
// need no column numbers. A field that kColumns does not hold is taken to be the key in column 0.
template <typename Record>
TableChecker::Cell TableChecker::cell(const CookKindTable<Record>& table, std::size_t index,
                                      std::string Record::*field) const {
    for (const auto& column : Record::kColumns)
        if (column.field == field)
            return {table.getReader(), static_cast<int>(index) + 1, column.column, column.name};
    return {table.getReader(), static_cast<int>(index) + 1, 0, "key"};
}

// The comparison is exact: a small "y", an empty cell or a "Y" with a trailing space is an error.
void TableChecker::flag(const char* file, const Cell& cell) {
    const std::string& text = cell.text();
    if (text != "Y" && text != "N")
        context_.report.error(file, cell.where(), "must be \"Y\" or \"N\", not " + CheckReport::quote(text));
}

// Accepts a cell that holds one of the allowed special values or a key from the set. The special
// values are tried first, so they pass even if no row has such a key.
void TableChecker::reference(const char* file, const Cell& cell, const std::set<std::string>& keys,
                             const char* kindName, std::initializer_list<const char*> allowed) {
    const std::string& text = cell.text();
    for (const char* value : allowed)
        if (text == value) return;
    if (keys.count(text)) return;
    // Joins the special values for the message: with "N" and "B" allowed, the text ends in a
    // bracket that says nor "N" or "B".
    std::string also;
    for (const char* value : allowed)
        also += std::string(also.empty() ? "" : " or ") + CheckReport::quote(value);
    context_.report.error(
        file, cell.where(),
        CheckReport::quote(text) + " is not " + kindName + (also.empty() ? "" : " (nor " + also + ")"));
}

// Follows removeTo from each record until it reaches a kind with "N", a kind that is not in the
// table, or a kind already passed. Each record starts its own walk, so every row that leads into a
// loop is reported, not just one row per loop.
template <typename Record>
void TableChecker::removeToChains(const char* file, const CookKindTable<Record>& table,
                                  std::string Record::*removeTo, bool mustEndInX) {
    const std::vector<Record>& records = table.records();
    // Takes the first record with the key, the same one that the repeated-key warning says lookups
    // find.
    auto find = [&](const std::string& key) -> const Record* {
        for (const Record& record : records)
            if (record.key == key) return &record;
        return nullptr;
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        // A kind that goes straight to nothing has no chain to follow, so mustEndInX is not
        // applied to it.
        if (records[i].*removeTo == "N" || records[i].*removeTo == "") continue;
        std::vector<std::string> chain{records[i].key};
        // If the named kind does not exist, next is null and the walk ends without a report; the
        // callers check the reference itself with reference().
        const Record* next = find(records[i].*removeTo);
        while (next) {
            chain.push_back(next->key);
            // The start is in the chain from the beginning, so a return to it counts as well. With
            // P to Q and Q to P, the chain grows to P, Q, P; P now occurs twice and the message
            // shows "P -> Q -> P". Without this test the while loop would not end.
            if (std::count(chain.begin(), chain.end(), next->key) > 1) {
                std::string text;
                for (const std::string& key : chain) text += (text.empty() ? "" : " -> ") + key;
                context_.report.error(file, cell(table, i, removeTo).where(),
                                      "the removeTo chain loops: " + text);
                break;
            }
            // Here next is the last kind of the chain. For P to Q to X with "N" in the row of X,
            // the walk stops at X and the chain passes.
            if (next->*removeTo == "N") {
                if (mustEndInX && next->key != "X")
                    context_.report.warning(
                        file, cell(table, i, removeTo).where(),
                        "the removeTo chain ends in " + CheckReport::quote(next->key) + ", not in \"X\"");
                break;
            }
            next = find(next->*removeTo);
        }
    }
}

void TableChecker::checkPieces() {
    const char* file = OBJ::kFile;
    const CookGameObjData& table = *CookGameObjData::SharedGameObjData();
    if (!checkFile(table, file)) return;
    const std::vector<OBJ>& kinds = table.GetOBJData();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const OBJ& kind = kinds[i];
        // checkFile has already reported the empty key, so the rest of that row is left alone.
        if (kind.key.empty()) continue;
        // "Z" stands for "no piece" in level files: its row only has to exist.
        if (kind.key == "Z") continue;
        // Member pointers let one loop test all the flags and still give each error its own
        // column. A new flag field must be added to this list, or its cells go unchecked.
        for (auto field : {&OBJ::canRemove, &OBJ::canMove, &OBJ::canFall, &OBJ::affectsNeighbours,
                           &OBJ::affectsNeighboursOnBlast, &OBJ::hitsCell, &OBJ::canSpecial,
                           &OBJ::makesSpecial, &OBJ::hitByEffects, &OBJ::canCarryAction})
            flag(file, cell(table, i, field));
        if (kind.color.empty())
            context_.report.error(file, cell(table, i, &OBJ::color).where(), "the colour is empty");
        if (kind.animName.empty())
            context_.report.error(file, cell(table, i, &OBJ::animName).where(),
                                  "the animation name is empty");
        if (kind.neighbourEffect != "2" && kind.neighbourEffect != "3")
            context_.report.warning(file, cell(table, i, &OBJ::neighbourEffect).where(),
                                    "expected \"2\" (broken by a neighbour) or \"3\", not " +
                                        CheckReport::quote(kind.neighbourEffect));
        if (kind.disposeMode != "1" && kind.disposeMode != "2")
            context_.report.warning(file, cell(table, i, &OBJ::disposeMode).where(),
                                    CheckReport::quote(kind.disposeMode) +
                                        " is neither \"1\" nor \"2\": chains of this kind are ignored");
        reference(file, cell(table, i, &OBJ::removeTo), pieceKeys_, "a piece kind", {"N"});
        // "B" passes here even without a row of its own. If that kind is missing, the test after
        // the loop reports it once for the whole table.
        reference(file, cell(table, i, &OBJ::mergeTo), pieceKeys_, "a piece kind", {"N", "B"});
        if (!CheckNumbers::isScoreColor(kind.scoreColor))
            context_.report.warning(
                file, cell(table, i, &OBJ::scoreColor).where(),
                CheckReport::quote(kind.scoreColor) +
                    " is not three numbers 0-255 separated by \";\": the score shows white");
        if (kind.armatureName.empty())
            context_.report.error(file, cell(table, i, &OBJ::armatureName).where(),
                                  "the armature name is empty");
        context_.requireArt(file, cell(table, i, &OBJ::armatureFile).where(), kind.armatureFile);
        // An empty cell means that no sound is asked for, so only a filled one is looked up.
        if (!kind.removeSound.empty())
            context_.requireSound(file, cell(table, i, &OBJ::removeSound).where(), kind.removeSound);
        // A kind broken by a neighbour plays its animation name as a sound.
        if (kind.neighbourEffect == "2" && !kind.animName.empty())
            context_.requireSound(file, cell(table, i, &OBJ::animName).where(), kind.animName);
    }
    // Pieces may end their chain in any kind, so only loops are reported here.
    removeToChains(file, table, &OBJ::removeTo, false);
    for (const char* key : {"A", "B", "C", "D", "E", "F", "N"})
        if (!pieceKeys_.count(key))
            context_.report.error(file, "", "the piece kind " + CheckReport::quote(key) + " is missing");
    if (!pieceKeys_.count("Z")) context_.report.warning(file, "", "the piece kind \"Z\" is missing");
}

// Cell kinds depend on two tables: removeTo names another cell kind, while removeBy names a piece
// kind or "ALL". Rules that join several columns follow the tests of the single columns.
void TableChecker::checkCells() {
    const char* file = Grid::kFile;
    const CookGridData& table = *CookGridData::SharedGridData();
    if (!checkFile(table, file)) return;
    const std::vector<Grid>& kinds = table.GetGridData();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const Grid& kind = kinds[i];
        if (kind.key.empty()) continue;
        for (auto field : {&Grid::isBarrier, &Grid::canFall, &Grid::canRemove})
            flag(file, cell(table, i, field));
        reference(file, cell(table, i, &Grid::removeTo), cellKeys_, "a cell kind", {"N"});
        reference(file, cell(table, i, &Grid::removeBy), pieceKeys_, "a piece kind", {"ALL"});
        // "N" is a valid reference, so the test above lets it pass; it is wrong only together with
        // canRemove "Y".
        if (kind.canRemove == "Y" && kind.removeTo == "N")
            context_.report.error(file, cell(table, i, &Grid::removeTo).where(),
                                  "a cell that loses layers must name the cell kind it becomes");
        if (kind.canRemove == "Y" && kind.isBarrier == "Y")
            context_.report.warning(file, cell(table, i, &Grid::canRemove).where(),
                                    "a hole holds no piece, so it never loses a layer");
        // "N" in the file column means that the cell has no animation. Its two names are then not
        // needed, and the row is an error only if the cell can lose layers.
        if (kind.armatureFile != "N") {
            if (kind.animName.empty())
                context_.report.error(file, cell(table, i, &Grid::animName).where(),
                                      "the animation name is empty");
            if (kind.armatureName.empty())
                context_.report.error(file, cell(table, i, &Grid::armatureName).where(),
                                      "the armature name is empty");
            context_.requireArt(file, cell(table, i, &Grid::armatureFile).where(), kind.armatureFile);
        } else if (kind.canRemove == "Y") {
            context_.report.error(file, cell(table, i, &Grid::armatureFile).where(),
                                  "a cell that loses layers needs an animation: its removal ends with it");
        }
        if (!kind.removeSound.empty())
            context_.requireSound(file, cell(table, i, &Grid::removeSound).where(), kind.removeSound);
    }
    // Unlike pieces and overlays, a cell that changes has to arrive at the plain kind "X"; a chain
    // that stops at another kind gets a warning.
    removeToChains(file, table, &Grid::removeTo, true);
    if (!cellKeys_.count("X")) context_.report.error(file, "", "the plain cell kind \"X\" is missing");
}

// Overlays differ from cells in two ways: removeTo may be "N" even when canRemove is "Y", and "N"
// is not accepted as the animation file.
void TableChecker::checkOverlays() {
    const char* file = Subjoin::kFile;
    const CookGameSubjoinData& table = *CookGameSubjoinData::SharedGameSubjoinData();
    if (!checkFile(table, file)) return;
    const std::vector<Subjoin>& kinds = table.GetGameSubjoinData();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const Subjoin& kind = kinds[i];
        if (kind.key.empty()) continue;
        // The row is still checked further after this error, so its other mistakes show up in the
        // same run.
        if (kind.key == "@")
            context_.report.error(file, cell(table, i, &Subjoin::key).where(),
                                  "\"@\" means \"no overlay\" in level files and cannot be a key");
        for (auto field : {&Subjoin::canMove, &Subjoin::canFall, &Subjoin::fallIn, &Subjoin::canRemove,
                           &Subjoin::removePiece})
            flag(file, cell(table, i, field));
        reference(file, cell(table, i, &Subjoin::removeTo), overlayKeys_, "an overlay kind", {"N"});
        if (kind.animName.empty())
            context_.report.error(file, cell(table, i, &Subjoin::animName).where(),
                                  "the animation name is empty");
        if (kind.armatureName.empty())
            context_.report.error(file, cell(table, i, &Subjoin::armatureName).where(),
                                  "the armature name is empty");
        if (kind.armatureFile == "N")
            context_.report.error(
                file, cell(table, i, &Subjoin::armatureFile).where(),
                "an overlay needs an animation: it is replaced when its removal fires an event");
        else
            context_.requireArt(file, cell(table, i, &Subjoin::armatureFile).where(), kind.armatureFile);
        if (!kind.removeSound.empty())
            context_.requireSound(file, cell(table, i, &Subjoin::removeSound).where(), kind.removeSound);
    }
    removeToChains(file, table, &Subjoin::removeTo, false);
}

// Actions have no flags and no removeTo, so what is checked is their animation and the presence of
// the four keys listed at the end.
void TableChecker::checkActions() {
    const char* file = ObjAction::kFile;
    const ActionData& table = *ActionData::SharedActionData();
    if (!checkFile(table, file)) return;
    const std::vector<ObjAction>& kinds = table.GetActionData();
    // The board draws these two actions by fixed names.
    const std::map<std::string, std::string> fixedNames{{"B", "tx_zhadan"}, {"T", "tx_jiashi"}};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const ObjAction& kind = kinds[i];
        if (kind.key.empty()) continue;
        if (kind.armatureName.empty())
            context_.report.error(file, cell(table, i, &ObjAction::armatureName).where(),
                                  "the armature name is empty");
        // Only "B" and "T" are in the map; other keys give end() and may use any armature name
        // that is not empty.
        auto fixed = fixedNames.find(kind.key);
        if (fixed != fixedNames.end() && kind.armatureName != fixed->second)
            context_.report.warning(file, cell(table, i, &ObjAction::armatureName).where(),
                                    "the board shows this action as " + CheckReport::quote(fixed->second) +
                                        ", not " + CheckReport::quote(kind.armatureName));
        // "N" stands for no file here, so it must not be looked up as art.
        if (kind.armatureFile != "N")
            context_.requireArt(file, cell(table, i, &ObjAction::armatureFile).where(), kind.armatureFile);
    }
    for (const char* key : {"B", "T", "LIUXING", "CaiqiuBoom"})
        if (!actionKeys_.count(key))
            context_.report.error(file, "", "the action " + CheckReport::quote(key) + " is missing");
}

// The config table holds keys with a value and a number column, so it is read cell by cell from
// the reader and does not go through checkFile. It maps keys to rows first and then looks for the
// keys it knows; other keys are tested only for repeats.
void TableChecker::checkConfig() {
    const char* file = CookConfigData::kFile;
    CookConfigData* config = CookConfigData::SharedConfigData();
    const HCSVFile* reader = config->getReader();
    if (!checkReader(reader, file, 2)) return;
    std::map<std::string, int> rows;
    for (int row = 1; row < reader->getRowCount(); ++row) {
        const std::string& key = reader->getData(row, 0);
        std::string where = "row " + std::to_string(reader->getLineNumber(row));
        if (!rows.emplace(key, row).second)
            context_.report.warning(
                file, where + ", column 1 (key)",
                "key " + CheckReport::quote(key) + " repeats: its first text is used, its last price");
    }
    // 0 can stand for "not found" because row 0 is the header and the map is filled from row 1 on.
    auto rowOf = [&](const char* key) {
        auto found = rows.find(key);
        return found == rows.end() ? 0 : found->second;
    };
    auto where = [&](int row, int column, const char* name) {
        return "row " + std::to_string(reader->getLineNumber(row)) + ", column " +
               std::to_string(column + 1) + " (" + name + ")";
    };
    // Props keep their description in column 1 and their price in column 2. A missing prop is
    // reported once and skipped, since row 0 would otherwise be read as its data.
    for (const char* key : {"chuizi", "chanzi", "daodan", "pingzi"}) {
        int row = rowOf(key);
        if (!row) {
            context_.report.error(file, "", "the prop " + CheckReport::quote(key) + " is missing");
            continue;
        }
        if (reader->getData(row, 1).empty())
            context_.report.warning(file, where(row, 1, "value"), "the prop has no description");
        int price = 0;
        // The price is compared only after parseInt has succeeded, so text that is not a number
        // gets the same error as 0 or a negative price.
        if (!CheckNumbers::parseInt(reader->getData(row, 2), price) || price <= 0)
            context_.report.error(file, where(row, 2, "number"),
                                  "the price must be a positive whole number, not " +
                                      CheckReport::quote(reader->getData(row, 2)));
    }
    // Both keys need a positive whole number in column 1; what follows depends on the key. The
    // literals are wrapped in std::string before the comparison because == on two char pointers
    // would compare addresses.
    for (const char* key : {"speed", "max_level"}) {
        int row = rowOf(key);
        int value = 0;
        if (!row) {
            context_.report.error(file, "", "the key " + CheckReport::quote(key) + " is missing");
        } else if (!CheckNumbers::parseInt(reader->getData(row, 1), value) || value <= 0) {
            context_.report.error(
                file, where(row, 1, "value"),
                "must be a positive whole number, not " + CheckReport::quote(reader->getData(row, 1)));
        } else if (std::string(key) == "speed" && value > CookMoveLogic::kMaxSpeed) {
            context_.report.error(file, where(row, 1, "value"),
                                  "the speed must be from 1 to " + std::to_string(CookMoveLogic::kMaxSpeed) +
                                      ", not " + std::to_string(value) +
                                      ": a fall over the screen's height would take " +
                                      std::to_string(value / 4) + " s");
        } else if (std::string(key) == "max_level") {
            // Reached only with a value above 0. If the key is missing or its text is bad,
            // maxLevel keeps the value it had before.
            context_.maxLevel = value;
        }
    }
}

// Texts are checked by row like the config, but repeats are looked for from row 0 on, so a text
// key equal to the header's first cell is reported too.
void TableChecker::checkTexts() {
    const char* file = UINameUtil::kFile;
    const HCSVFile* reader = UINameUtil::sharedUINameUtil()->getReader();
    if (!checkReader(reader, file, 2)) return;
    std::map<std::string, int> lines;
    for (int row = 0; row < reader->getRowCount(); ++row) {
        const std::string& key = reader->getData(row, 0);
        std::string where = "row " + std::to_string(reader->getLineNumber(row));
        // When emplace fails, the map still holds the line of the first row with this key, which
        // the message reads back through lines[key]. A repeated row is not tested for an empty
        // text, because the first text is the one shown.
        if (!lines.emplace(key, reader->getLineNumber(row)).second)
            context_.report.warning(file, where + ", column 1 (key)",
                                    "key " + CheckReport::quote(key) + " repeats row " +
                                        std::to_string(lines[key]) + ": the first text is shown");
        else if (row > 0 && reader->getData(row, 1).empty())
            context_.report.warning(file, where + ", column 2 (text)", "the text is empty");
    }
}
