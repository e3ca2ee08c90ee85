/*
 * Checks each level from 1 to the configured maximum, then looks for level files outside that
 * range. checkLevel first lets the game's loader take the file, then parses it again as plain
 * JSON, and gives up on the level if either fails. Both views go into one Level for the checks
 * that follow: the document shows what was written, the loaded data what the game keeps of it.
 * Each check reports on its own, and the verdicts also depend on the shared piece, cell and
 * overlay tables.
 */
#include "tools/cook-check/LevelChecker.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "Classes/data/ActionData.h"
#include "Classes/data/CookGameObjData.h"
#include "Classes/data/CookGameSubjoinData.h"
#include "Classes/data/CookGridData.h"
#include "Classes/data/CookLevelData.h"
#include "engine/files/FileUtils.h"
#include "tools/cook-check/CheckNumbers.h"

namespace {

// What a level may ask for; beyond it the data is a typo, and sums and products of it would leave
// the int range.
constexpr int kMostMoves = 999;
constexpr int kMostSeconds = 3600;
constexpr int kMostScore = 100000000;
// Low enough that 2147 kinds at the highest weight still add up to less than INT_MAX.
constexpr int kMostWeight = 1000000;

using Value = JsonCheck::Value;

// Rows and columns count from 0, as JSON arrays do: layer "tiles", row 2, column 5 gives
// "/board/tiles/2/5".
std::string cellPath(const char* layer, int row, int col) {
    return "/board/" + std::string(layer) + "/" + std::to_string(row) + "/" + std::to_string(col);
}

bool hasPieceKind(const std::string& key) {
    for (const OBJ& kind : CookGameObjData::SharedGameObjData()->GetOBJData())
        if (kind.key == key) return true;
    return false;
}

// The integer members a level needs: an error when one is there but is not an integer.
bool readInt(CheckReport& report, const std::string& file, const Value& object, const char* key,
             const std::string& path, int& out) {
    const Value* value = JsonCheck::member(object, key);
    if (!value) {
        report.error(file, JsonCheck::path(path, key), "missing");
        return false;
    }
    // On failure `out` keeps the caller's starting value. checkObjective relies on this: a limit
    // type that cannot be read stays 0 and matches neither limit type.
    if (!JsonCheck::intValue(value, out)) {
        report.error(
            file, JsonCheck::path(path, key),
            std::string("must be a whole number, not ") + JsonCheck::typeName(*value) + ": the game reads 0");
        return false;
    }
    return true;
}

}  // namespace

void LevelChecker::checkAll() {
    if (context_.maxLevel <= 0) return;  // already reported with the configuration
    for (int number = 1; number <= context_.maxLevel; ++number) checkLevel(number);
    checkStrayFiles();
}

void LevelChecker::checkStrayFiles() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(context_.dataDir) / "CookLevel";
    // With `ec` passed, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        int number = 0;
        // Only a name that is wholly a number is taken for a level: "12.json" is looked at,
        // "12b.json" is passed over.
        if (entry.path().extension() != ".json" ||
            !CheckNumbers::parseInt(entry.path().stem().string(), number))
            continue;
        if (number < 1 || number > context_.maxLevel)
            context_.report.warning("CookLevel/" + name, "",
                                    "level " + std::to_string(number) + " is past \"max_level\" (" +
                                        std::to_string(context_.maxLevel) + ") and is never offered");
    }
}

void LevelChecker::checkLevel(int number) {
    CheckReport& report = context_.report;
    std::string file = CookLevelData::levelPath(number);
    if (!engine::FileUtils::getInstance().isFileExist(file)) {
        report.error(file, "",
                     "level " + std::to_string(number) + " is offered (\"max_level\" is " +
                         std::to_string(context_.maxLevel) + ") but its file is missing");
        return;
    }
    CookLevelData* loader = CookLevelData::getInstance();
    // The loader goes first because checkShape indexes the board layers without testing their
    // types, so a level it refuses must not get that far.
    if (!loader->InitLveleData(number)) {
        const CookLevelLoadResult& result = loader->getLoadResult();
        report.error(file, result.where, result.message);
        return;
    }
    rapidjson::Document document;
    // The second reading is needed because a value of the wrong type reaches the loaded data as 0,
    // where it looks like a written 0.
    if (!JsonCheck::load(file, document, report)) return;
    Level level{file, &document, *loader};
    level.width = static_cast<int>(level.data.viewSize.width);
    level.height = static_cast<int>(level.data.viewSize.height);

    if (level.width > 8)
        report.warning(
            file, "/board/visibleSize/width",
            "the board is laid out for 8 columns: columns past the eighth are drawn off the right edge");
    if (level.height > 9)
        report.warning(file, "/board/visibleSize/height", "rows past the ninth run under the prop bar");
    for (const char* layer : {"tiles", "pieces", "subjoin"}) checkShape(level, layer);
    checkCells(level);
    checkObjective(level);
    checkChances(level);
    checkStars(level);
    checkRefill(level);
    checkStartingLines(level);
    checkPlayable(level);
}

// Looks for the least a board needs to be played: two open neighbours for a swap and three open
// cells in line for a match. It then counts the colours of the random pieces.
void LevelChecker::checkPlayable(const Level& level) {
    CheckReport& report = context_.report;
    bool swap = false, line = false;
    for (int r = 0; r < level.height; ++r)
        for (int c = 0; c < level.width; ++c) {
            if (!playable(level, r, c)) continue;
            // Tells whether the n - 1 cells after this one in a direction are playable; the cell
            // itself has been tested already. Looking right and down is enough, as a run is found
            // from its left or top end: with columns 2, 3 and 4 open, the line shows up at column
            // 2.
            auto open = [&](int dr, int dc, int n) {
                for (int i = 1; i < n; ++i)
                    if (r + dr * i >= level.height || c + dc * i >= level.width ||
                        !playable(level, r + dr * i, c + dc * i))
                        return false;
                return true;
            };
            swap = swap || open(0, 1, 2) || open(1, 0, 2);
            line = line || open(0, 1, 3) || open(1, 0, 3);
        }
    // A line of three contains a swap, so one test covers both faults, and the message names the
    // more basic one.
    if (!line)
        report.error(level.file, "/board/tiles",
                     !swap ? "no two playable cells are side by side: no swap is ever possible"
                           : "no three playable cells in a row or column: no line of three can ever form");

    // One or two colours to draw from: every refill lines up by itself, the board never comes to
    // rest, and the player never gets a move.
    std::set<std::string> colours;
    // Colours are counted, not kinds: two removable kinds of the same colour add one entry, and
    // kinds of weight 0 or that do not line up add none.
    for (const ObjProb& prob : level.data.objProbs) {
        OBJ kind = CookGameObjData::SharedGameObjData()->GetOBJByKey(prob.key);
        if (prob.prob > 0 && kind.canRemove == "Y") colours.insert(kind.color);
    }
    // An empty set is left out, since without removable random pieces no refill lines up by
    // itself. Missing and zero weights are the business of checkChances.
    if (!colours.empty() && colours.size() < 3)
        report.error(level.file, "/gemSpawnChance",
                     "random pieces come in " + std::to_string(colours.size()) +
                         (colours.size() == 1 ? " colour" : " colours") +
                         ": the refill lines up by itself for ever and the player never gets a move; "
                         "give weights to 3 or more");
}

void LevelChecker::checkShape(const Level& level, const char* layer) {
    const Value& rows = (*level.document)["board"][layer];
    std::string path = std::string("/board/") + layer;
    // The size written in visibleSize is the measure, as the later checks walk the board by it and
    // not by the layer's own length.
    if (static_cast<int>(rows.Size()) != level.height)
        context_.report.error(
            level.file, path,
            std::to_string(rows.Size()) + " rows for a board of " + std::to_string(level.height));
    // Each row is compared by itself, so a short fourth row is cited as "/board/tiles/3" and the
    // others stay out of the report.
    for (rapidjson::SizeType r = 0; r < rows.Size(); ++r)
        if (static_cast<int>(rows[r].Size()) != level.width)
            context_.report.error(level.file, JsonCheck::path(path, r),
                                  std::to_string(rows[r].Size()) + " strings for a board of " +
                                      std::to_string(level.width) + " columns");
}

bool LevelChecker::playable(const Level& level, int row, int col) const {
    // The one definition of an open cell for all the checks here: a kind whose isBarrier is "N".
    // For a key that is not in the table, the answer depends on what GetGridByKey returns, which
    // is why checkCells also keeps cellKnown.
    return CookGridData::SharedGridData()->GetGridByKey(level.tile(row, col)).isBarrier == "N";
}

void LevelChecker::checkCells(const Level& level) {
    CheckReport& report = context_.report;
    const std::string& file = level.file;
    for (int r = 0; r < level.height; ++r) {
        for (int c = 0; c < level.width; ++c) {
            const std::string tile = level.tile(r, c);
            // Remembers whether the tile's kind exists. Where it does not, that error is enough,
            // and the warnings about things lying on a hole are held back, because nobody can say
            // whether the cell is one.
            bool cellKnown = false;
            for (const Grid& kind : CookGridData::SharedGridData()->GetGridData())
                if (kind.key == tile) cellKnown = true;
            if (!cellKnown)
                report.error(file, cellPath("tiles", r, c), CheckReport::quote(tile) + " is not a cell kind");
            bool open = playable(level, r, c);

            const std::string code = level.piece(r, c);
            // A blank and a plain "Z" pass on every cell. "@" passes on an open cell only; on a
            // known hole it gets the same warning as a piece.
            if (code != " " && code != "Z") {
                if (!open) {
                    if (cellKnown)
                        report.warning(file, cellPath("pieces", r, c), "a piece on a hole is ignored");
                } else if (code != "@") {
                    // Splits the code into kind and action. "R#B" gives the key "R" with the hash
                    // at 1 and the action "B"; without a "#" the position is npos, and substr then
                    // takes the whole code as the key.
                    std::size_t hash = code.find('#');
                    std::string key = code.substr(0, hash);
                    if (!hasPieceKind(key)) {
                        report.error(file, cellPath("pieces", r, c),
                                     CheckReport::quote(key) + " is not a piece kind");
                    } else if (key == "Z") {
                        report.error(file, cellPath("pieces", r, c),
                                     "\"Z\" has no art and cannot carry an action");
                    } else if (hash != std::string::npos) {
                        std::string action = code.substr(hash + 1);
                        // The hash must stand at position 1, so a two-letter kind with an action
                        // is warned about even when the kind exists and the action is "B" or "T".
                        if (hash != 1 || (action != "B" && action != "T"))
                            report.warning(
                                file, cellPath("pieces", r, c),
                                CheckReport::quote(code) +
                                    ": only a one-letter kind with \"#B\" or \"#T\" carries an action");
                        else if (action == "T" && level.data.levelTpye == kMoveLimit)
                            report.warning(file, cellPath("pieces", r, c),
                                           "a time bonus does nothing on a move level");
                    }
                }
            }

            const std::string overlay = level.overlay(r, c);
            // "@" means no overlay and is fine on holes too, so it leaves before the hole test.
            if (overlay == "@") continue;
            if (!open) {
                if (cellKnown)
                    report.warning(file, cellPath("subjoin", r, c), "an overlay on a hole is ignored");
                continue;
            }
            bool overlayKnown = false;
            for (const Subjoin& kind : CookGameSubjoinData::SharedGameSubjoinData()->GetGameSubjoinData())
                if (kind.key == overlay) overlayKnown = true;
            if (!overlayKnown)
                report.error(file, cellPath("subjoin", r, c),
                             CheckReport::quote(overlay) + " is not an overlay kind (\"@\" for none)");
        }
    }
}

void LevelChecker::checkObjective(const Level& level) {
    CheckReport& report = context_.report;
    const std::string& file = level.file;
    // Read from the document, because the checks below must tell a missing member from a written
    // 0.
    const Value* objective = JsonCheck::member(*level.document, "Objective");
    if (!objective || !objective->IsObject()) {
        report.error(file, "/Objective", "missing: the level has no limit and no objective");
        return;
    }
    int limitType = 0, limit = 0, targetType = 0;
    if (readInt(report, file, *objective, "levelTpye", "/Objective", limitType) && limitType != kMoveLimit &&
        limitType != kTimeLimit)
        report.error(file, "/Objective/levelTpye",
                     "must be 1 (moves) or 2 (seconds), not " + std::to_string(limitType));
    if (readInt(report, file, *objective, "levelCondition", "/Objective", limit)) {
        // Any type but the time limit is measured in moves, the tighter bound: 1200 passes as
        // seconds and fails otherwise.
        const int most = limitType == kTimeLimit ? kMostSeconds : kMostMoves;
        if (limit <= 0 || limit > most)
            report.error(file, "/Objective/levelCondition",
                         "the limit must be from 1 to " + std::to_string(most) +
                             (limitType == 2 ? " seconds" : " moves") + ", not " + std::to_string(limit));
    }
    // The type decides what form the target must have, so without it the target cannot be judged.
    if (!readInt(report, file, *objective, "targetType", "/Objective", targetType)) return;
    const Value* target = JsonCheck::member(*objective, "target");
    if (!target) {
        report.error(file, "/Objective/target", "missing");
        return;
    }
    if (targetType == kScoreObjective) {
        int score = 0;
        // Text, fractions and numbers below 1 share this message; only a whole positive score goes
        // on to the upper bound.
        if (!JsonCheck::intValue(target, score) || score <= 0)
            report.error(file, "/Objective/target", "a score level needs a positive whole score");
        else if (score > kMostScore)
            report.error(file, "/Objective/target",
                         "the score must be from 1 to " + std::to_string(kMostScore) + ", not " +
                             std::to_string(score));
    } else if (targetType == kCollectObjective || targetType == kClearObjective) {
        if (!target->IsObject()) {
            report.error(file, "/Objective/target",
                         std::string("must be an object of kind keys and counts, not ") +
                             JsonCheck::typeName(*target));
            return;
        }
        if (targetType == kCollectObjective)
            checkPieceTargets(level, *target);
        else
            checkCellTargets(level, *target);
        // Taken from the loaded data, since an entry the loader dropped takes no room on the
        // screen: five written entries with one dropped make four and pass. If all are dropped,
        // nothing is left to reach.
        const std::vector<targetNum>& kept =
            targetType == kCollectObjective ? level.data.objTargets : level.data.gridTargets;
        if (kept.size() > 4)
            report.error(file, "/Objective/target",
                         std::to_string(kept.size()) + " objectives: the screen has room for four");
        if (kept.empty())
            report.error(file, "/Objective/target", "no objective remains: the level is won at once");
    } else {
        report.error(
            file, "/Objective/targetType",
            "must be 1 (score), 2 (collect pieces) or 3 (clear cells), not " + std::to_string(targetType));
    }
}

// Gathers the kinds that can turn up in the level: those drawn at random, those written on
// playable cells, and whatever these turn into, step by step. The list has no duplicates. "N" is
// appended last, as a sign that some kind in it makes specials.
std::vector<std::string> LevelChecker::obtainableKinds(const Level& level) const {
    std::vector<std::string> kinds;
    auto add = [&](const std::string& key) {
        // Refusing duplicates is what ends the loop below when two kinds turn into each other.
        // Refusing "N" leaves the specials flag as its only way in.
        if (!key.empty() && key != "N" && std::find(kinds.begin(), kinds.end(), key) == kinds.end())
            kinds.push_back(key);
    };
    // The first kind counts even at weight 0, because it is the one drawn when every weight is 0.
    // It is recognised by its address, so the loop must go by reference.
    for (const ObjProb& prob : level.data.objProbs)
        if (prob.prob > 0 || &prob == &level.data.objProbs.front()) add(prob.key);
    for (int r = 0; r < level.height; ++r)
        for (int c = 0; c < level.width; ++c) {
            std::string code = level.piece(r, c);
            if (code != "@" && code != " " && code != "Z" && playable(level, r, c))
                add(code.substr(0, code.find('#')));
        }
    bool specials = false;
    // The list grows while it is walked, hence the index and the fresh size each round; an
    // iterator could be left dangling by push_back. If P turns into Q and Q into S, a list that
    // starts with P alone ends as P, Q, S.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        OBJ kind = CookGameObjData::SharedGameObjData()->GetOBJByKey(kinds[i]);
        // For an unknown key the lookup may give back another record, whose links must not be
        // followed.
        if (kind.key != kinds[i]) continue;
        if (kind.removeTo != "N") add(kind.removeTo);
        // mergeTo is followed only under disposeMode "2", and its values "N" and "B" are not taken
        // as kinds to add.
        if (kind.disposeMode == "2" && kind.mergeTo != "N" && kind.mergeTo != "B") add(kind.mergeTo);
        if (kind.makesSpecial == "Y") specials = true;
    }
    // Done after the loop, so "N" is never looked up as a kind itself.
    if (specials) kinds.push_back("N");
    return kinds;
}

// Judges each collect objective on its own. An entry that cannot count at all gets one error and
// is left; one that can is then tested for whether its pieces can be removed, can appear, and are
// enough.
void LevelChecker::checkPieceTargets(const Level& level, const Value& target) {
    CheckReport& report = context_.report;
    std::vector<std::string> obtainable = obtainableKinds(level);
    for (auto it = target.MemberBegin(); it != target.MemberEnd(); ++it) {
        std::string key(it->name.GetString(), it->name.GetStringLength());
        std::string path = JsonCheck::path("/Objective/target", key);
        int count = 0;
        if (!JsonCheck::intValue(&it->value, count)) {
            report.error(level.file, path,
                         "the count must be a whole number: the game reads 0 and drops the objective");
            continue;
        }
        OBJ kind = CookGameObjData::SharedGameObjData()->GetOBJByKey(key);
        if (kind.key != key) {
            report.error(level.file, path,
                         CheckReport::quote(key) + " is not a piece kind: the objective is ignored");
            continue;
        }
        if (count == 0 || count < -1) {
            report.error(level.file, path,
                         "the count must be positive or -1 (all of them), not " + std::to_string(count));
            continue;
        }
        // The kind is known and the count is positive or -1 by now, so an entry absent from the
        // loaded targets is one that was dropped because -1 found nothing to count.
        bool kept = false;
        for (const targetNum& t : level.data.objTargets) kept = kept || t.key == key;
        if (!kept) {
            report.error(level.file, path,
                         "-1 counts no " + CheckReport::quote(key) +
                             " written in the piece layer: the objective is dropped");
            continue;
        }
        // One of the three ways to lose a piece is enough: its own removal, a hit by an effect, or
        // a neighbour's effect of mode "2".
        if (kind.canRemove != "Y" && kind.hitByEffects != "Y" && kind.neighbourEffect != "2")
            report.error(level.file, path, "pieces of " + CheckReport::quote(key) + " can never be removed");
        if (std::find(obtainable.begin(), obtainable.end(), key) == obtainable.end())
            report.error(level.file, path,
                         "no piece of " + CheckReport::quote(key) + " can appear in this level");
        bool spawned = false;
        for (const ObjProb& prob : level.data.objProbs)
            spawned = spawned || (prob.key == key && prob.prob > 0);
        // Counts the pieces fixed on the board, with any action cut off and pieces on holes left
        // out, as those never come into play.
        int written = 0;
        for (int r = 0; r < level.height; ++r)
            for (int c = 0; c < level.width; ++c)
                if (level.piece(r, c).substr(0, level.piece(r, c).find('#')) == key && playable(level, r, c))
                    ++written;
        bool produced = false;
        // Only kinds that can appear here are asked what they turn into; a source elsewhere in the
        // table would give this level nothing.
        for (const std::string& other : obtainable) {
            OBJ source = CookGameObjData::SharedGameObjData()->GetOBJByKey(other);
            produced =
                produced || source.removeTo == key || (source.disposeMode == "2" && source.mergeTo == key);
        }
        // The written pieces are the whole supply only if none is spawned or produced. Asking for
        // 12 with 5 on the board is then an error, while one source lifts the bound. A count of -1
        // never exceeds `written` and passes.
        if (!spawned && !produced && count > written)
            report.error(level.file, path,
                         "asks for " + std::to_string(count) + " but the board holds " +
                             std::to_string(written) + " and no more can appear");
    }
}

// Judges each clear objective by following how cells change from layer to layer. The most a board
// can give is the number of playable cells whose chain reaches the wanted kind.
void LevelChecker::checkCellTargets(const Level& level, const Value& target) {
    CheckReport& report = context_.report;
    const std::vector<Grid>& kinds = CookGridData::SharedGridData()->GetGridData();
    // Gives null for an unknown key, which both reports a bad objective and ends a chain that
    // leads to a kind the table lacks.
    auto find = [&](const std::string& key) -> const Grid* {
        for (const Grid& kind : kinds)
            if (kind.key == key) return &kind;
        return nullptr;
    };
    std::vector<std::string> obtainable = obtainableKinds(level);
    for (auto it = target.MemberBegin(); it != target.MemberEnd(); ++it) {
        std::string key(it->name.GetString(), it->name.GetStringLength());
        std::string path = JsonCheck::path("/Objective/target", key);
        int count = 0;
        if (!JsonCheck::intValue(&it->value, count)) {
            report.error(level.file, path,
                         "the count must be a whole number: the game reads 0 and drops the objective");
            continue;
        }
        const Grid* kind = find(key);
        if (!kind) {
            report.error(level.file, path,
                         CheckReport::quote(key) + " is not a cell kind: the objective is ignored");
            continue;
        }
        if (count == 0 || count < -1) {
            report.error(level.file, path,
                         "the count must be positive or -1 (all of them), not " + std::to_string(count));
            continue;
        }
        if (kind->canRemove != "Y") {
            report.error(level.file, path, "cells of " + CheckReport::quote(key) + " never lose a layer");
            continue;
        }
        // "ALL" needs no particular piece. Any other value must be among the obtainable kinds; "N"
        // is there when some obtainable kind makes specials.
        if (kind->removeBy != "ALL" &&
            std::find(obtainable.begin(), obtainable.end(), kind->removeBy) == obtainable.end())
            report.error(
                level.file, path,
                "only " + CheckReport::quote(kind->removeBy) + " clears these cells, and it cannot appear");
        // Every cell whose chain of layers passes through the key can be counted once.
        int reachable = 0;
        for (int r = 0; r < level.height; ++r)
            for (int c = 0; c < level.width; ++c) {
                if (!playable(level, r, c)) continue;
                // Holds the kinds already visited from this cell, so a chain that leads back to
                // itself stops instead of running for ever.
                std::set<std::string> seen;
                for (const Grid* step = find(level.tile(r, c)); step && seen.insert(step->key).second;
                     step = step->removeTo == "N" ? nullptr : find(step->removeTo)) {
                    if (step->key == key) {
                        // With layers P to Q to S, a cell that starts as P counts once for each of
                        // the three keys, but a cell that starts as S counts for S alone. Six
                        // cells of P therefore meet a count of 6 for S, and 7 is too many.
                        ++reachable;
                        break;
                    }
                }
            }
        // For -1 the loaded target holds the number the loader worked out, and that number is
        // compared with the reachable cells. If it is still -1 afterwards, no usable target was
        // kept.
        int asked = count;
        for (const targetNum& t : level.data.gridTargets)
            if (t.key == key) asked = t.count;
        if (count == -1 && asked == -1) {
            report.error(level.file, path,
                         "-1 counts no tile " + CheckReport::quote(key) + ": the objective is dropped");
        } else if (asked > reachable) {
            report.error(level.file, path,
                         "asks for " + std::to_string(asked) + " but the board can give at most " +
                             std::to_string(reachable));
        }
        if (kind->armatureFile == "N")
            report.warning(level.file, path, "the objective icon has no animation to show");
    }
}

// Checks the weights of random pieces and the chances of actions. Single entries are judged as
// written in the document, the totals by what the loader kept.
void LevelChecker::checkChances(const Level& level) {
    CheckReport& report = context_.report;
    // A missing member gives no message of its own here; the empty weight list is reported further
    // down.
    const Value* spawn = JsonCheck::member(*level.document, "gemSpawnChance");
    if (spawn && !spawn->IsObject()) {
        report.error(level.file, "/gemSpawnChance", "must be an object of piece kinds and weights");
    } else if (spawn) {
        for (auto it = spawn->MemberBegin(); it != spawn->MemberEnd(); ++it) {
            std::string key(it->name.GetString(), it->name.GetStringLength());
            std::string path = JsonCheck::path("/gemSpawnChance", key);
            int weight = 0;
            // The unknown kind comes first, because the weight of an ignored entry does not
            // matter.
            if (!hasPieceKind(key))
                report.warning(level.file, path,
                               CheckReport::quote(key) + " is not a piece kind and is ignored");
            else if (!JsonCheck::intValue(&it->value, weight) || weight < 0 || weight > kMostWeight)
                report.error(level.file, path,
                             "the weight must be a whole number from 0 to " + std::to_string(kMostWeight) +
                                 (it->value.IsNumber() ? ", not " + JsonCheck::numberText(it->value) : ""));
            else if (key == "N" || key == "Z")
                report.error(level.file, path,
                             "random pieces of " + CheckReport::quote(key) +
                                 " are plain pieces without art or special");
        }
    }
    // Weights above the limit are reported but may still be in the list, so the sum is kept in
    // long long. Negative ones count as 0 and cannot cancel others: 5 and -5 make 5.
    long long total = 0;
    for (const ObjProb& prob : level.data.objProbs) total += std::max(prob.prob, 0);
    // An empty list leaves nothing to draw and is an error; a list of zeros still yields its first
    // kind and gets a warning.
    if (level.data.objProbs.empty())
        report.error(level.file, "/gemSpawnChance", "no piece kind has a weight: the board cannot refill");
    else if (total == 0)
        report.warning(level.file, "/gemSpawnChance",
                       "every weight is 0: every random piece is the first kind");

    const Value* actions = JsonCheck::member(*level.document, "ActionChance");
    if (actions && !actions->IsObject()) {
        report.error(level.file, "/ActionChance", "must be an object of action keys and chances");
        return;
    }
    // Action chances are optional, unlike piece weights, so leaving them out is no problem.
    if (!actions) return;
    for (auto it = actions->MemberBegin(); it != actions->MemberEnd(); ++it) {
        std::string key(it->name.GetString(), it->name.GetStringLength());
        std::string path = JsonCheck::path("/ActionChance", key);
        int chance = 0;
        if (key != "B" && key != "T") {
            report.error(level.file, path, "only \"B\" (bomb) and \"T\" (time bonus) give pieces an action");
        } else if (!JsonCheck::intValue(&it->value, chance) || chance < 0 || chance > 100) {
            report.error(
                level.file, path,
                "the chance must be a whole percentage from 0 to 100" +
                    (it->value.IsNumber() ? ", not " + JsonCheck::numberText(it->value) : std::string()));
        } else if (key == "T" && chance > 0 && level.data.levelTpye == kMoveLimit) {
            report.warning(level.file, path, "a time bonus does nothing on a move level");
        }
    }
}

// Checks the three star scores, then whether a score level ends too early for the first star. That
// last test stays in whole thousandths and long long: a first star at 10000 needs 5760 points, so
// a target of 5000 compares 5000000 with 5760000 and is warned about.
void LevelChecker::checkStars(const Level& level) {
    CheckReport& report = context_.report;
    int scores[3] = {0, 0, 0};
    // Cleared instead of returning at once, so that all three scores get their own errors before
    // the order is judged.
    bool known = true;
    for (int i = 0; i < 3; ++i) {
        std::string key = "levelMasteryScore" + std::to_string(i + 1);
        if (!readInt(report, level.file, *level.document, key.c_str(), "", scores[i])) {
            known = false;
        } else if (scores[i] <= 0 || scores[i] > kMostScore) {
            report.error(level.file, "/" + key,
                         "a star score must be from 1 to " + std::to_string(kMostScore) + ", not " +
                             std::to_string(scores[i]));
            known = false;
        }
    }
    if (!known) return;
    // Equal scores fail too: 1000, 3000, 3000 is reported at the third score. When both steps are
    // wrong, the second score is cited.
    if (scores[1] <= scores[0] || scores[2] <= scores[1])
        report.error(level.file, scores[1] <= scores[0] ? "/levelMasteryScore2" : "/levelMasteryScore3",
                     "star scores must increase strictly: " + std::to_string(scores[0]) + ", " +
                         std::to_string(scores[1]) + ", " + std::to_string(scores[2]));
    // The first star lights while the score is between 57.6 % and 81.8 % of the first star score.
    if (level.data.targetType == kScoreObjective && level.data.target > 0 &&
        level.data.target * 1000LL < scores[0] * 576LL)
        report.warning(level.file, "/Objective/target", "the level is won before the first star can light");
}

// Walks each column from row 0 downwards to see whether new pieces can enter. One open column is
// enough, so the first one found ends the check, and the error is reached only when all are
// closed.
void LevelChecker::checkRefill(const Level& level) {
    for (int c = 0; c < level.width; ++c) {
        for (int r = 0; r < level.height; ++r) {
            Grid kind = CookGridData::SharedGridData()->GetGridByKey(level.tile(r, c));
            // A barrier that lets nothing fall closes the column for the cells below it. A barrier
            // with another canFall value is passed, so a playable cell under it still counts as
            // open.
            if (kind.canFall == "N" && kind.isBarrier != "N") break;
            if (kind.isBarrier == "N") return;  // new pieces enter this column
        }
    }
    context_.report.error(level.file, "/board/tiles",
                          "no column is open to the top: new pieces can never enter");
}

void LevelChecker::checkStartingLines(const Level& level) {
    // Gives the colour of the fixed piece in a cell, or "" for whatever cannot be part of a line:
    // beyond the edge, on a hole, left to chance, or not removable. The edge is tested before the
    // cell is read, as callers ask up to two cells further on.
    auto kindAt = [&](int r, int c) -> std::string {
        if (r >= level.height || c >= level.width || !playable(level, r, c)) return "";
        std::string code = level.piece(r, c);
        if (code == "@" || code == " " || code == "Z") return "";
        OBJ kind = CookGameObjData::SharedGameObjData()->GetOBJByKey(code.substr(0, code.find('#')));
        return kind.canRemove == "Y" ? kind.color : "";
    };
    for (int r = 0; r < level.height; ++r)
        for (int c = 0; c < level.width; ++c) {
            std::string color = kindAt(r, c);
            // Needed because empty answers equal each other: three cells without a fixed piece
            // would otherwise pass for a line.
            if (color.empty()) continue;
            // Looks right and down from each cell, so a line is reported at its left or top end. A
            // row of four gives two warnings, at its first and second cell.
            bool across = kindAt(r, c + 1) == color && kindAt(r, c + 2) == color;
            bool down = kindAt(r + 1, c) == color && kindAt(r + 2, c) == color;
            if (across || down)
                context_.report.warning(
                    level.file, cellPath("pieces", r, c),
                    "fixed pieces form a line of three at the start and go before the first move");
        }
}
