/*
 * Turns the tutorial JSON, one common file and one script per level, into plain structs plus a
 * list of faults, and never stops at the first bad member. The public functions fetch a file's
 * text and parse it; the helpers in the unnamed namespace then walk the document and fill a struct
 * passed by reference. Each helper reports through a Faults object, which writes to a shared list
 * but keeps its own count, and that count decides whether a step stays usable. The common file has
 * to be read first, because its picture list is what the diagrams of a script are checked against.
 */
#include "Classes/tutorial/CookTutorialReader.h"

#include <rapidjson/document.h>

#include <cstdio>

#include "engine/files/FileUtils.h"
#include "engine/files/JsonText.h"

namespace {

using rapidjson::Value;

// Sizes a screen can show: beyond these a panel or its text would take more memory to draw than a
// phone has. Fonts as the layouts allow them; a diagram shows at most a board's rows or columns.
constexpr double kMaxSize = 1280;
constexpr int kMaxFontSize = 1000;
constexpr int kMaxDiagramCells = 9;

// Null stands for both "not an object" and "no such key", so callers test one pointer. The pointer
// leads into the parsed document and is valid only while that document lives unchanged.
const Value* member(const Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// JSON paths as the checker writes them: "/steps/1/hintOverlay".
std::string child(const std::string& base, const std::string& key) {
    // Escapes as JSON Pointer does, in one pass over the key, so that the "~" of an inserted "~1"
    // is not escaped again. A sprite named "/" under "/sprite" gives "/sprite/~1", which can't be
    // mistaken for a deeper level.
    std::string out = base + "/";
    for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return out;
}
std::string child(const std::string& base, rapidjson::SizeType index) {
    return base + "/" + std::to_string(index);
}

// Takes the result of member() directly, null included. IsInt() refuses texts, numbers written
// with a fraction such as 3.0, and values beyond a 32-bit int; on refusal out keeps its value.
bool wholeNumber(const Value* value, int& out) {
    if (!value || !value->IsInt()) return false;
    out = value->GetInt();
    return true;
}

// Reads the members of one part of a file, noting every fault with its path and one effect.
class Faults {
public:
    // Keeps a reference to the list, which must outlive this object. Several of these may write to
    // one list at the same time, each with its own effect text.
    Faults(std::vector<TutorialFault>& out, std::string effect) : out_(out), effect_(std::move(effect)) {}

    // Only faults added here are counted. One pushed straight into the list, or added through
    // another Faults on the same list, leaves this count alone, and readStep relies on that to
    // report a fault without dropping the step.
    void add(const std::string& where, const std::string& message) {
        out_.push_back({where, message, effect_});
        ++count_;
    }
    int count() const { return count_; }

    // A member that must be a text; "" when it is not.
    std::string text(const Value& object, const char* key, const std::string& base) {
        const Value* value = member(object, key);
        // The length is passed along so that a text holding a NUL character is copied whole.
        if (value && value->IsString()) return std::string(value->GetString(), value->GetStringLength());
        add(child(base, key), "missing or not a text");
        return "";
    }
    // A picture named by the data: a file below the data folder, or "" for none.
    std::string picture(const std::string& name, const std::string& where) {
        std::string why;
        // An empty name is accepted before the path check, so "no picture" is no fault. It also
        // means that a member text() has already reported, and returned as "", isn't reported
        // twice.
        if (name.empty() || engine::FileUtils::isDataPath(name, why)) return name;
        add(where, "\"" + name + "\" is " + why);
        return "";
    }
    // A size in points or design units: above 0 and at most kMaxSize.
    bool size(const Value& object, const char* key, const std::string& base, float& out) {
        const Value* value = member(object, key);
        // The type is tested before GetDouble(), which RapidJSON allows only on numbers. 1280
        // passes, 0 and 1280.5 don't; after a fault out still holds the default it came with.
        if (value && value->IsNumber() && value->GetDouble() > 0 && value->GetDouble() <= kMaxSize) {
            out = static_cast<float>(value->GetDouble());
            return true;
        }
        add(child(base, key),
            "must be a number above 0 and at most " + std::to_string(static_cast<int>(kMaxSize)));
        return false;
    }
    bool whole(const Value& object, const char* key, const std::string& base, int max, int& out) {
        // Read into a local first, so that a whole number outside 1 to max, such as 0, is reported
        // without overwriting the default in out.
        int value = 0;
        if (wholeNumber(member(object, key), value) && value > 0 && value <= max) {
            out = value;
            return true;
        }
        add(child(base, key), "must be a whole number from 1 to " + std::to_string(max));
        return false;
    }
    bool colour(const Value& object, const char* key, const std::string& base, engine::Color3B& out) {
        const Value* value = member(object, key);
        const std::string path = child(base, key);
        if (!value || !value->IsObject()) {
            add(path, "must be an object with \"R\", \"G\" and \"B\"");
            return false;
        }
        // Channels are gathered here and out is written only when all three are good, so a colour
        // is never half replaced. With R 255, G 300 and B 0 there is one fault, at the path of G,
        // and the old colour stays.
        int channels[3] = {0, 0, 0};
        bool ok = true;
        const char* names[3] = {"R", "G", "B"};
        for (int i = 0; i < 3; ++i)
            if (!wholeNumber(member(*value, names[i]), channels[i]) || channels[i] < 0 || channels[i] > 255) {
                add(child(path, names[i]), "must be a whole number from 0 to 255");
                ok = false;
            }
        if (ok)
            out = engine::Color3B(static_cast<std::uint8_t>(channels[0]),
                                  static_cast<std::uint8_t>(channels[1]),
                                  static_cast<std::uint8_t>(channels[2]));
        return ok;
    }
    // An object of two numbers, such as "panelPos" {"posX", "posY"}.
    bool point(const Value& object, const char* key, const char* x, const char* y, const std::string& base,
               float& outX, float& outY) {
        const Value* value = member(object, key);
        const std::string path = child(base, key);
        if (!value || !value->IsObject()) {
            add(path, std::string("must be an object with \"") + x + "\" and \"" + y + "\"");
            return false;
        }
        bool ok = true;
        // Unlike colour(), each coordinate is stored as soon as it proves to be a number: with a
        // bad y, x is still taken over. Any number is accepted, negative ones too.
        float* outs[2] = {&outX, &outY};
        const char* names[2] = {x, y};
        for (int i = 0; i < 2; ++i) {
            const Value* number = member(*value, names[i]);
            if (number && number->IsNumber()) {
                *outs[i] = static_cast<float>(number->GetDouble());
            } else {
                add(child(path, names[i]), "must be a number");
                ok = false;
            }
        }
        return ok;
    }
    // An array of texts; a non-text element becomes "" (so that indexes keep their rows).
    bool texts(const Value& array, const std::string& path, std::vector<std::string>& out) {
        // The value must already be known to be an array. Elements are appended to out, which
        // isn't cleared. For ["11", 5, "00"] out gains "11", "" and "00" with one fault at index
        // 1, so "00" is still row 2.
        bool ok = true;
        for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
            if (array[i].IsString()) {
                out.emplace_back(array[i].GetString(), array[i].GetStringLength());
            } else {
                add(child(path, i), "must be a text");
                out.emplace_back();
                ok = false;
            }
        }
        return ok;
    }

private:
    std::vector<TutorialFault>& out_;
    std::string effect_;
    int count_ = 0;
};

// Adds exactly one fault when it returns false, and callers then stop with their result not
// usable. Checking the top level here spares them a separate "missing" fault for every member of a
// file that is, say, an array.
bool parse(const std::string& text, rapidjson::Document& document, std::vector<TutorialFault>& faults,
           const std::string& effect) {
    engine::JsonText::Error error;
    if (!engine::JsonText::parse(text, document, engine::JsonText::Syntax::Relaxed, error)) {
        faults.push_back({error.where, error.message, effect});
        return false;
    }
    if (!document.IsObject()) {
        faults.push_back({"", "the top level is not a JSON object", effect});
        return false;
    }
    return true;
}

// Carries on after a faulty member so that one run lists everything wrong with the layer. It
// returns nothing: readStep looks at the fault count afterwards.
void readTapLayer(const Value& layer, const std::string& path, Faults& faults, TutorialTapLayer& out) {
    if (!layer.IsObject()) {
        faults.add(path, "must be an object");
        return;
    }
    const Value* texts = member(layer, "tutorialText");
    const std::string textsPath = child(path, "tutorialText");
    if (!texts || !texts->IsArray() || texts->Empty())
        faults.add(textsPath, "must be an array of at least one text key");
    else
        faults.texts(*texts, textsPath, out.textKeys);
    faults.point(layer, "panelPos", "posX", "posY", path, out.panelPos.x, out.panelPos.y);
    const Value* panelSize = member(layer, "panelSize");
    const std::string sizePath = child(path, "panelSize");
    if (!panelSize || !panelSize->IsObject()) {
        faults.add(sizePath, "must be an object with \"width\" and \"height\"");
    } else {
        // Two separate calls rather than a joined condition, so that a bad width doesn't keep the
        // height from being checked.
        faults.size(*panelSize, "width", sizePath, out.panelSize.width);
        faults.size(*panelSize, "height", sizePath, out.panelSize.height);
    }
    faults.colour(layer, "textColor", path, out.textColor);
    faults.whole(layer, "fontSize", path, kMaxFontSize, out.fontSize);
    const Value* areas = member(layer, "tutorialAreaType");
    if (areas && areas->IsString())
        out.areaTypes.assign(areas->GetString(), areas->GetStringLength());
    else
        faults.add(child(path, "tutorialAreaType"), "must be a text of area names separated by \",\"");
    // Optional: a fault arises only when the member is there but malformed. The size is tested
    // before the elements are indexed. The row may already be stored when the column fails, so
    // hasGridCoord is what tells that both are valid.
    if (const Value* coord = member(layer, "GridCoord")) {
        if (!coord->IsArray() || coord->Size() != 2 || !wholeNumber(&(*coord)[0], out.gridRow) ||
            !wholeNumber(&(*coord)[1], out.gridCol))
            faults.add(child(path, "GridCoord"), "must be an array of two whole numbers: row, column");
        else
            out.hasGridCoord = true;
    }
}

// The counts lie beside the side's object in "picInfo", not inside it. Faults in the structure go
// to faults and cost the step; a character without a picture goes to pictureFaults and costs only
// that picture.
void readDiagram(const Value& pictures, const char* side, const std::string& path, const TutorialStyle& style,
                 Faults& faults, Faults& pictureFaults, TutorialDiagram& out) {
    // The first letter of side picks the key names: "left" reads "lhengCnt" and "lshuCnt", and
    // every other side reads those starting with "r".
    const std::string prefix = side[0] == 'l' ? "l" : "r";
    faults.whole(pictures, (prefix + "hengCnt").c_str(), path, kMaxDiagramCells, out.rows);
    faults.whole(pictures, (prefix + "shuCnt").c_str(), path, kMaxDiagramCells, out.columns);
    const Value* diagram = member(pictures, side);
    const std::string sidePath = child(path, side);
    if (!diagram || !diagram->IsObject()) {
        faults.add(sidePath, "must be an object with \"bottom\", \"middle\" and \"top\"");
        return;
    }
    // This array and names run in parallel, so the order of the three entries must match in both.
    std::vector<std::string>* layers[3] = {&out.bottom, &out.middle, &out.top};
    const char* names[3] = {"bottom", "middle", "top"};
    for (int l = 0; l < 3; ++l) {
        const Value* strings = member(*diagram, names[l]);
        const std::string layerPath = child(sidePath, names[l]);
        if (!strings || !strings->IsArray()) {
            faults.add(layerPath, "must be an array of texts");
            // The remaining layers are still read and checked.
            continue;
        }
        // An element that isn't a text arrives as "", so the character check below finds nothing
        // in it and adds no second fault.
        faults.texts(*strings, layerPath, *layers[l]);
        for (std::size_t i = 0; i < layers[l]->size(); ++i)
            for (char ch : (*layers[l])[i])
                if (!style.pictures.count(std::string(1, ch))) {
                    pictureFaults.add(child(layerPath, static_cast<rapidjson::SizeType>(i)),
                                      "\"" + std::string(1, ch) +
                                          "\" is not in the \"sprite\" list of DocJSON/tutorial.json");
                    // One fault per string is enough: if neither "x" nor "y" is listed, "xy"
                    // reports only "x". The break leaves just the loop over characters, so the
                    // next string is checked as well.
                    break;
                }
    }
}

void readHint(const Value& hint, const std::string& path, const TutorialStyle& style, Faults& faults,
              Faults& pictureFaults, TutorialHint& out) {
    if (!hint.IsObject()) {
        faults.add(path, "must be an object");
        return;
    }
    faults.point(hint, "panelPos", "posX", "posY", path, out.panelPos.x, out.panelPos.y);
    const Value* key = member(hint, "tutorialText");
    if (key && key->IsString())
        out.textKey.assign(key->GetString(), key->GetStringLength());
    else
        faults.add(child(path, "tutorialText"), "must be the key of a text of DocCSV/CookTutorial.csv");
    const Value* pictures = member(hint, "picInfo");
    // A hint without diagrams is valid, so a missing "picInfo" is no fault.
    if (!pictures) return;
    const std::string picPath = child(path, "picInfo");
    if (!pictures->IsObject()) {
        faults.add(picPath, "must be an object");
        return;
    }
    // Set before the diagrams are read, so it stays true even if one of them turns out faulty; in
    // that case the fault count makes the whole step unusable.
    out.hasPictures = true;
    readDiagram(*pictures, "left", picPath, style, faults, pictureFaults, out.left);
    readDiagram(*pictures, "right", picPath, style, faults, pictureFaults, out.right);
}

// Fills one step and settles whether it can be played. A "tapLayer" wins: the step is then an
// overlay and its "hintOverlay" isn't read. Paths count from 0 and messages from 1, so index 1 is
// "/steps/1" in the path and "step 2" in the text.
void readStep(const Value& step, rapidjson::SizeType index, const TutorialStyle& style,
              std::vector<TutorialFault>& out, TutorialStep& result) {
    const std::string path = child("/steps", index);
    const std::string number = "step " + std::to_string(index + 1);
    Faults faults(out, number + " is passed over");
    if (!step.IsObject()) {
        faults.add(path, "a step must be an object");
        result.usable = false;
        return;
    }
    // A separate counter on the same list: a missing diagram picture is logged, but result.usable
    // below looks only at faults.
    Faults pictureFaults(out, "it draws nothing in " + number);
    const Value* rows = member(step, "disabledGemsArray");
    const std::string rowsPath = child(path, "disabledGemsArray");
    if (const Value* layer = member(step, "tapLayer")) {
        result.overlay = true;
        readTapLayer(*layer, child(path, "tapLayer"), faults, result.tapLayer);
        // Decided by the tap layer alone. Faults in the rows read next go through giftFaults and
        // don't take the overlay away.
        result.usable = faults.count() == 0;
        // An overlay restricts nothing, but the board builder keeps gifts off the cells that the
        // first step marks, whatever the step shows.
        if (rows && index == 0) {
            Faults giftFaults(out, "no cell is kept free of colour-ball gifts for it");
            if (rows->IsArray())
                giftFaults.texts(*rows, rowsPath, result.rows);
            else
                giftFaults.add(rowsPath, "must be an array of texts, one per board row");
        }
        return;
    }
    if (rows) {
        if (!rows->IsArray()) {
            faults.add(rowsPath, "must be an array of texts, one per board row");
        } else {
            result.restricts = true;
            faults.texts(*rows, rowsPath, result.rows);
            // Counted after texts() has filled the rows, so a row that wasn't a text is "" and
            // adds no mark.
            const std::size_t marked = CookTutorialReader::swapCells(result.rows).size();
            // The log calls a lesson without its two pieces a "tutorial data error".
            if (marked != 2) {
                const std::string message = std::to_string(marked) + (marked == 1 ? " piece" : " pieces") +
                                            " marked \"1\": the lesson needs exactly the two to swap";
                // With fewer than two marks there is nothing to swap, so the fault is counted and
                // the step passed over. With more, the fault is pushed directly, leaving the count
                // alone, and the step can still play: 1 mark drops the step, 3 marks keep it and
                // the first two in reading order are used.
                if (marked < 2) {
                    faults.add(rowsPath, message);
                    // add() has just appended to this same list, so back() is that fault; its
                    // general effect is replaced by the more specific one. Nothing may be added in
                    // between.
                    out.back().effect = "tutorial data error: " + number + " is passed over";
                } else {
                    out.push_back(
                        {rowsPath, message,
                         "tutorial data error: the finger slides between the first two of " + number});
                }
                // Both branches have just appended their fault, so back() is the lesson's own
                // entry in either case.
                out.back().lessonError = true;
            }
        }
    }
    if (const Value* hint = member(step, "hintOverlay")) {
        result.hasHint = true;
        readHint(*hint, child(path, "hintOverlay"), style, faults, pictureFaults, result.hint);
    }
    // Has to come after the rows and the hint, since both add to this count.
    result.usable = faults.count() == 0;
}

}  // namespace

// Pads to at least four digits: level 7 gives "DocJSON/tutorial_0007.json", and level 12345 keeps
// all its digits. Even the longest int makes 33 characters, well within the buffer.
std::string CookTutorialReader::scriptFile(int level) {
    char file[64];
    std::snprintf(file, sizeof file, "DocJSON/tutorial_%04d.json", level);
    return file;
}

// Collects the "1" cells as (row, column) from 0, row by row and left to right within the text.
// {"010", "001"} gives (0,1) and (1,2). Rows may differ in length or be empty. The order matters,
// because a lesson with too many marks goes by the first two.
std::vector<std::pair<int, int>> CookTutorialReader::swapCells(const std::vector<std::string>& rows) {
    std::vector<std::pair<int, int>> cells;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '1') cells.emplace_back(static_cast<int>(r), static_cast<int>(c));
    return cells;
}

CookTutorialReader::Common CookTutorialReader::readCommon() {
    std::string text;
    // A common file that can't be read adds no fault, unlike a level's script in readScript: the
    // result is simply a default Common.
    if (!engine::FileUtils::getInstance().getContents(kCommonFile, text)) return Common();
    return readCommonText(text);
}

CookTutorialReader::Common CookTutorialReader::readCommonText(const std::string& text) {
    Common common;
    rapidjson::Document document;
    if (!parse(text, document, common.faults, "no level has a tutorial")) return common;
    // Set once the text parses to an object. Faults found further down cost single entries or
    // members, not the whole file.
    common.usable = true;
    TutorialStyle& style = common.style;

    Faults levels(common.faults, "no level has a tutorial");
    const Value* list = member(document, "CookTutorialLevelID");
    if (!list || !list->IsArray()) {
        levels.add("/CookTutorialLevelID", "missing or not an array");
    } else {
        Faults entries(common.faults, "the entry is passed over");
        for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
            int level = 0;
            if (wholeNumber(&(*list)[i], level)) {
                style.levels.push_back(level);
                // Kept in step with style.levels: entry k of both belongs together and tells where
                // in the JSON array the level stood. [5, "x", 9] gives levels 5 and 9 with indexes
                // 0 and 2.
                common.levelIndexes.push_back(static_cast<int>(i));
            } else
                entries.add(child("/CookTutorialLevelID", i), "a level number must be a whole number");
        }
    }

    Faults pictures(common.faults, "the hint diagrams show no picture for it");
    const Value* sprite = member(document, "sprite");
    if (!sprite || !sprite->IsObject()) {
        pictures.add("/sprite", "missing or not an object");
    } else {
        // A text value always makes an entry, "" when its path is refused, so diagrams may use
        // that character without a further fault. A value that isn't a text makes no entry, and
        // diagrams using its name are then reported too. Diagrams look up one character at a time,
        // so a longer name is never found by them.
        for (auto it = sprite->MemberBegin(); it != sprite->MemberEnd(); ++it) {
            const std::string name(it->name.GetString(), it->name.GetStringLength());
            if (it->value.IsString())
                style.pictures[name] = pictures.picture(
                    std::string(it->value.GetString(), it->value.GetStringLength()), child("/sprite", name));
            else
                pictures.add(child("/sprite", name), "the picture must be a text (\"\" for none)");
        }
    }

    Faults members(common.faults, "the hint panels use the default");
    style.panelUrl = members.picture(members.text(document, "panelUrl", ""), "/panelUrl");
    style.boxUrl = members.picture(members.text(document, "boxUrl", ""), "/boxUrl");
    style.arrowUrl = members.picture(members.text(document, "arrowUrl", ""), "/arrowUrl");
    // From here on a faulty member leaves the value that TutorialStyle already holds, since
    // size(), whole() and colour() write only on success. The empty base makes paths such as
    // "/panelWidth".
    members.size(document, "panelWidth", "", style.panelWidth);
    members.size(document, "panelHeight", "", style.panelHeight);
    members.size(document, "boxHeight", "", style.boxHeight);
    members.whole(document, "fontSize", "", kMaxFontSize, style.fontSize);
    members.colour(document, "textColor", "", style.textColor);
    return common;
}

// Fetches the file and leaves the rest to readScriptText. Since the caller asked for this level's
// script, a file that can't be read is a fault here, and the file name is filled in even then.
CookTutorialReader::Script CookTutorialReader::readScript(int level, const TutorialStyle& style) {
    const std::string file = scriptFile(level);
    std::string text;
    if (!engine::FileUtils::getInstance().getContents(file, text)) {
        Script script;
        script.file = file;
        script.faults.push_back({"", "cannot read the file", "the level plays without its tutorial"});
        return script;
    }
    return readScriptText(file, text, style);
}

CookTutorialReader::Script CookTutorialReader::readScriptText(const std::string& file,
                                                              const std::string& text,
                                                              const TutorialStyle& style) {
    Script script;
    script.file = file;
    const std::string effect = "the level plays without its tutorial";
    rapidjson::Document document;
    if (!parse(text, document, script.faults, effect)) return script;
    const Value* steps = member(document, "steps");
    if (!steps || !steps->IsArray()) {
        script.faults.push_back({"/steps", "missing or not an array", effect});
        return script;
    }
    // Speaks for the script as a whole: it holds even when the array is empty or single steps are
    // unusable, as each step carries its own flag.
    script.usable = true;
    // One element per JSON entry, made before any is read, so a step that is passed over keeps its
    // place and step n stays element n - 1. The vector doesn't grow during the loop, so the
    // reference handed to readStep remains valid.
    script.steps.resize(steps->Size());
    for (rapidjson::SizeType i = 0; i < steps->Size(); ++i)
        readStep((*steps)[i], i, style, script.faults, script.steps[i]);
    return script;
}
