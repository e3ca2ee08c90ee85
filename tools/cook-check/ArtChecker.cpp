/*
 * Looks up the art that the game's tables, code and layouts name, and reports what is absent,
 * unreadable or short of a part the game asks for. check() runs six passes. The table and effect
 * passes go through requireArmature(), which takes a parsed file from the cache behind
 * armaturesOf() and compares its movements with a list of needs. The layout pass parses each
 * layout and walks its widget tree, while the atlas, picture and font passes work from the fixed
 * lists above them. Findings go to the shared report, and a failed item is skipped so that the
 * pass carries on with the next one.
 */
#include "tools/cook-check/ArtChecker.h"

#include <set>

#include "Classes/data/ActionData.h"
#include "Classes/data/CookGameObjData.h"
#include "Classes/data/CookGameSubjoinData.h"
#include "Classes/data/CookGridData.h"
#include "Classes/screens/CookLayouts.h"
#include "engine/anim/ArmatureReader.h"
#include "engine/files/FileUtils.h"
#include "engine/render/FontCache.h"
#include "engine/render/Image.h"
#include "engine/ui/LayoutReader.h"

namespace {

// The engine's readers say "FILE: WHERE: WHAT"; the report wants the place on its own.
void reportReaderError(CheckReport& report, const std::string& file, const std::string& error) {
    // The file name is dropped only when the message really starts with it. "a.json: root/button:
    // bad size" gives the place "root/button" and the text "bad size"; a message with no further
    // colon is reported whole, with an empty place.
    std::string rest = error.rfind(file + ": ", 0) == 0 ? error.substr(file.size() + 2) : error;
    const std::size_t colon = rest.find(": ");
    if (colon == std::string::npos)
        report.error(file, "", rest);
    else
        report.error(file, rest.substr(0, colon), rest.substr(colon + 2));
}

using MovementNeed = ArtChecker::MovementNeed;
using LayoutNeed = ArtChecker::LayoutNeed;

// Each suffix is joined to the prefix to give a need with a name and nothing more: the movement
// has to exist, but no event or ending is asked of it. "tx_skillAnimation_" with "H" asks for
// "tx_skillAnimation_H".
std::vector<MovementNeed> named(const std::string& prefix, std::initializer_list<const char*> suffixes) {
    std::vector<MovementNeed> out;
    for (const char* s : suffixes) out.emplace_back(prefix + s);
    return out;
}

// The effects the code creates by fixed file and armature name.
struct EffectNeed {
    // Both pointers refer to string literals in the list below, so they stay valid for the whole
    // run and need no owner.
    const char* file;
    const char* armature;
    std::vector<MovementNeed> movements;
};
// The list is built on the first call and shared by later ones. The movement names must match the
// art files letter for letter, including odd ones such as "tx_Complete_light" inside
// "tx_complete", because findMovement() is given them as they stand.
const std::vector<EffectNeed>& effects() {
    static const std::vector<EffectNeed> list = {
        {"tx_Effects/tx_skillAnimation/tx_skillAnimation.ExportJson", "tx_skillAnimation",
         named("tx_skillAnimation_", {"H", "V", "HV", "Bomb", "X"})},
        {"tx_Effects/tx_Light_skill/tx_Light_skill.ExportJson",
         "tx_Light_skill",
         {{"tx_Light_skill_H", "", true},
          {"tx_Light_skill_V", "", true},
          {"tx_Light_skill_HV", "", true},
          {"tx_Light_skill_X", "", true},
          {"tx_Light_skill_zhadan", "", true}}},
        {"tx_Effects/tx_daoju_chuizi/tx_daoju_chuizi.ExportJson",
         "tx_daoju_chuizi",
         {{"tx_daoju_chuizi_Static"}, {"tx_daoju_chuizi_Remove", "", false, true}}},
        {"tx_Effects/tx_daoju_chanzi/tx_daoju_chanzi.ExportJson",
         "tx_daoju_chanzi",
         {{"tx_daoju_chanzi_Remove", "", false, true}}},
        {"tx_Effects/tx_daoju_daodan/tx_daoju_daodan.ExportJson",
         "tx_daoju_daodan",
         {{"tx_daoju_daodan_Remove", "", false, true}}},
        {"tx_Effects/tx_daoju_pingzi/tx_daoju_pingzi.ExportJson",
         "tx_daoju_pingzi",
         {{"tx_daoju_pingzi_Remove", "", false, true}}},
        {"tx_Effects/tx_complete/tx_complete.ExportJson", "tx_complete", {{"tx_Complete_light"}}},
        {"tx_Effects/tx_win_star/tx_win_star.ExportJson",
         "tx_win_star",
         {{"tx_win_star_Light", "", false, true}}},
        {"tx_Effects/tx_award/tx_award.ExportJson", "tx_award", {{"tx_Reward_light"}}},
        {"tx_coin/Cookcoin.ExportJson", "coin", {{"coin_add"}}},
        {"UI/CookADplay/Cookgift/tx_libaohe1.ExportJson",
         "tx_libaohe1",
         {{"tx_libaohe_Static"}, {"tx_libaohe_Lizi", "", true}, {"tx_libaohe_Shuaxin"}}},
    };
    return list;
}

// Pictures and other files the code loads by a fixed name.
const char* const kNamedFiles[] = {
    "mainBG/Main.jpg",
    "mainBG/Main2.jpg",
    "mainBG/Game.jpg",
    "UI/CookPiece/Cook_Piece_1.png",
    "UI/CookPiece/Cook_Piece_2.png",
    "UI/CookPiece/Cook_Piece_C.png",
    "UI/CookPiece/Cook_Piece_C_1.png",
    "UI/CookPiece/Cook_kongbai.png",
    "UI/CookPiece/Cook_map.png",
    "UI/CookPiece/Cook_map2.png",
    "UI/CookTutorial/arrow.png",
    "UI/CookTutorial/mask.png",
    "UI/CookTutorial/skip.png",
    "UI/CookTutorial/tx_picture_panel.png",
    "UI/Cookcoins_reward/Cook_coins.png",
    "UI/Cookcoins_reward/Cook_reward_bottom.png",
    "UI/Cookcommon/Cook_btn_home.png",
    "UI/Cookcommon/Cook_btn_home_off.png",
    "UI/Cookcommon/Cook_btn_home_press.png",
    "UI/Cookcommon/Cook_dialog_small.png",
    "UI/Cookgame/Cook_finish.png",
    "UI/Cookgame/Cook_score.png",
    "UI/Cookgame/Cook_target.png",
    "UI/Cookgame/Cook_target_panel.png",
    "UI/Cookgame/Cook_ui_panel_3.png",
    "UI/Cookgift/Cook_gift_tip_again.png",
    "UI/Cooklevel/Cook_level_lock.png",
    "UI/Cooklevel/Cook_level_star1.png",
    "UI/Cooklevel/Cook_level_star2.png",
    "UI/Cooklevel/Cook_level_unlock.png",
    "UI/Cooklevel/Cook_panel.png",
    "UI/Cooklevel/Cook_words.png",
    "UI/Cookother/Cook_box_select.png",
    "UI/Cookother/Cook_finger.png",
    "UI/Cookother/Cook_load_imge.png",
    "UI/Cookother/Cook_loading.png",
    "UI/Cookother/Cook_white_bg.png",
    "UI/Cookyitem/Cook_item_a.png",
    "UI/Cookyitem/Cook_item_b.png",
    "UI/Cookyitem/Cook_item_c.png",
    "UI/Cookyitem/Cook_item_d.png",
    "UI/Cookyitem/Cook_item_add.png",
    "UI/Cookyitem/Cook_item_number.png",
    "UI/Cookyitem/words_item_a.png",
    "UI/Cookyitem/words_item_b&c.png",
    "UI/Cookyitem/words_item_d.png",
    "tx_jiashiPP/jiashipaopao.plist",
    "tx_jiashiPP/jiashipaopao.png",
};

// Character atlases: glyph size, and how many glyphs from "0" on the labels need ("9" is the
// tenth; ":" and ";" the eleventh and twelfth).
struct AtlasNeed {
    const char* file;
    int width, height, glyphs;
};
// The sizes here must be those of one glyph cell, since checkAtlases() divides the picture by
// them. A label that starts using a further character needs a higher count here, or the check will
// pass an atlas that is too short for it.
const AtlasNeed kAtlases[] = {
    {"UI/Cookfont/font_game.png", 54, 80, 12},                // moves, seconds, the gift's ";%d"
    {"UI/Cookfont/font_game_goal.png", 54, 80, 10},           // objective counts, target score
    {"UI/Cookfont/font_item&reborn_btn.png", 30, 48, 10},     // prop stock, prices, floating points
    {"UI/Cookfont/font_level.png", 28, 50, 10},               // level numbers
    {"UI/Cookcoins_reward/Cook_coins_font.png", 34, 38, 12},  // coin rewards ":%d"
};

const char* const kTextFonts[] = {"fonts/VAG Rounded LT Pro Thin.ttf"};

}  // namespace

const std::vector<LayoutNeed>& ArtChecker::layouts() {
    // The game's own declarations: a widget renamed in the game is looked for under its new name.
    static const std::vector<LayoutNeed> list = [] {
        // Copies each declaration into the checker's own form, keeping the widget's tag beside its
        // name for the comparison in checkLayouts(). The result is kept in a static, so this runs
        // once and callers share one list by reference.
        std::vector<LayoutNeed> out;
        for (const CookLayoutSpec& spec : CookLayouts::all()) {
            LayoutNeed need;
            need.file = spec.file;
            for (const CookWidget& w : spec.widgets) need.widgets.push_back({w.name, w.tag});
            for (const char* animation : spec.animations) need.animations.emplace_back(animation);
            out.push_back(std::move(need));
        }
        return out;
    }();
    return list;
}

// The order of the passes sets the order of the findings. checkKinds() and checkEffects() also
// share the armature cache, so a file named by both is read by the first and only looked up by the
// second.
void ArtChecker::check() {
    checkKinds();
    checkEffects();
    checkLayouts();
    checkAtlases();
    checkNamedPictures();
    checkFonts();
}

const ArtChecker::Armatures* ArtChecker::armaturesOf(const std::string& file, const std::string& citing,
                                                     const std::string& where, bool reportMissing) {
    // A file is read on its first request and the outcome is kept, a null pointer standing for one
    // that could not be used. However many kinds name the same file, its reader error and its bad
    // bone pictures are therefore reported once.
    auto found = armatures_.find(file);
    if (found == armatures_.end()) {
        std::string text, error;
        auto read = std::make_unique<Armatures>();
        if (!engine::FileUtils::getInstance().getContents(file, text)) {
            read.reset();
        } else if (!engine::ArmatureReader::read(text, file, *read, error)) {
            reportReaderError(context_.report, file, error);
            read.reset();
        } else {
            // The pictures are checked here, at load time, and not for each caller. A bone with no
            // image name has nothing to look up, and an empty answer from artProblem() means that
            // the picture is in order.
            for (const auto& armature : *read)
                for (const auto& bone : armature->bones)
                    if (std::string problem = bone.image.empty() ? "" : context_.artProblem(bone.image);
                        !problem.empty())
                        context_.report.error(file, armature->name + "/" + bone.name, "image " + problem);
        }
        found = armatures_.emplace(file, std::move(read)).first;
        // Null covers both a file that was not found and one that did not parse. Text in hand
        // means the reader's own error has been reported above, so a second message about the same
        // file is held back.
        if (!found->second && text.empty() && reportMissing)
            context_.report.error(citing, where, "\"" + file + "\" does not exist");
    }
    // The cache keeps ownership; callers get a plain pointer, null when the file is unusable, and
    // must not delete it.
    return found->second.get();
}

void ArtChecker::requireArmature(const std::string& file, const std::string& armatureName,
                                 const std::vector<MovementNeed>& movements, const std::string& citing,
                                 const std::string& where, bool reportMissing) {
    const Armatures* all = armaturesOf(file, citing, where, reportMissing);
    // Nothing is added here: armaturesOf() has already reported the trouble, or the caller asked
    // it to keep quiet about a missing file.
    if (!all) return;
    // The loop does not stop at a match, so if two armatures in a file share the name, the last
    // one is the one checked.
    const engine::ArmatureData* armature = nullptr;
    for (const auto& a : *all)
        if (a->name == armatureName) armature = a.get();
    if (!armature) {
        // The finding is filed under the art file, so the text also says who asked for the
        // armature, for example "(named by DocCSV/CookGrid.csv kind X)". An empty `where` adds no
        // trailing space.
        context_.report.error(file, "",
                              "has no armature \"" + armatureName + "\" (named by " + citing +
                                  (where.empty() ? "" : " " + where) + ")");
        return;
    }
    for (const MovementNeed& need : movements) {
        const engine::ArmatureData::Movement* m = armature->findMovement(need.name);
        const std::string at = armatureName + "/" + need.name;
        // Without the movement there are no events or loop flag to look at, so the rest of this
        // need is skipped and the next one is tried.
        if (!m) {
            context_.report.error(file, armatureName, "has no movement \"" + need.name + "\"");
            continue;
        }
        // A named event has to be found by its exact name; `anyEvent` below is content with
        // whatever event the movement has. A need can ask for both, and each failure is reported
        // separately.
        if (!need.event.empty()) {
            bool has = false;
            for (const auto& e : m->events) has = has || e.name == need.event;
            if (!has) context_.report.error(file, at, "has no frame event \"" + need.event + "\"");
        }
        if (need.anyEvent && m->events.empty())
            context_.report.error(file, at, "has no frame event: the game waits for its first one");
        // A looping movement starts over instead of finishing, so code that waits for its end
        // would wait for ever.
        if (need.ends && m->loop) context_.report.error(file, at, "loops: the game waits for its end");
    }
}

void ArtChecker::checkKinds() {
    const auto& pieces = CookGameObjData::SharedGameObjData()->GetOBJData();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const OBJ& kind = pieces[i];
        // An armature file of "N" means the same as an empty one: the row has no armature to
        // check. This is a different column from the key, where "N" is an ordinary kind that gets
        // one more movement below.
        if (kind.key == "Z" || kind.armatureFile.empty() || kind.armatureFile == "N") continue;
        std::vector<MovementNeed> needs =
            named(kind.animName, {"_Static", "_MoveDown", "_MoveEnd", "_SelectMe", "_UnSelectMe"});
        // Both removal movements must carry the frame event "RemoveEnd"; a movement with the right
        // name but without that event is still an error.
        needs.push_back({kind.animName + "_Remove", "RemoveEnd"});
        needs.push_back({kind.animName + "_Remove2", "RemoveEnd"});
        if (kind.key == "N") needs.push_back({kind.animName + "_Removing"});
        requireArmature(kind.armatureFile, kind.armatureName, needs, "DocCSV/CookGameObj.csv",
                        "kind " + kind.key);
    }
    // Cells follow the same pattern with only two movements, named from the row's animName: "abc"
    // asks for "abc_Static" and "abc_Remove". The armature itself is looked up by armatureName,
    // which may differ from that prefix.
    const auto& cells = CookGridData::SharedGridData()->GetGridData();
    for (const Grid& kind : cells) {
        if (kind.armatureFile.empty() || kind.armatureFile == "N") continue;
        requireArmature(kind.armatureFile, kind.armatureName,
                        {{kind.animName + "_Static", "", true}, {kind.animName + "_Remove", "", false, true}},
                        "DocCSV/CookGrid.csv", "kind " + kind.key);
    }
    const auto& overlays = CookGameSubjoinData::SharedGameSubjoinData()->GetGameSubjoinData();
    for (const Subjoin& kind : overlays) {
        if (kind.armatureFile.empty() || kind.armatureFile == "N") continue;
        requireArmature(kind.armatureFile, kind.armatureName,
                        {{kind.animName + "_Static"}, {kind.animName + "_Remove", "", true}},
                        "DocCSV/CookSubjoin.csv", "kind " + kind.key);
    }
    const auto& actions = ActionData::SharedActionData()->GetActionData();
    for (const ObjAction& row : actions) {
        if (row.armatureFile.empty() || row.armatureFile == "N") continue;
        // Rows with keys other than those below keep an empty list, so just the file and the
        // armature are checked for them. A new action whose movements matter needs a branch of its
        // own here.
        std::vector<MovementNeed> needs;
        if (row.key == "B" || row.key == "T")
            needs = named(row.armatureName, {"_Static", "_Remove"});
        else if (row.key == "LIUXING")
            needs = {{"tx_liuxing1"}, {"tx_liuxing2"}, {"tx_liuxing_remove"}};
        else if (row.key == "CaiqiuBoom")
            needs = {{"caiqiu_boom"}};
        requireArmature(row.armatureFile, row.armatureName, needs, "DocCSV/CookAction.csv", "row " + row.key);
    }
}

void ArtChecker::checkEffects() {
    // No table row names these files, so each is cited as its own source, and a missing one is
    // asked to be reported.
    for (const EffectNeed& e : effects()) requireArmature(e.file, e.armature, e.movements, e.file, "", true);
}

void ArtChecker::checkImages(const engine::LayoutData::WidgetSpec& def, const std::string& file,
                             const std::string& where) {
    // The place is the path of names from the root, such as "Panel/Button/Icon", so that a finding
    // can be traced to one widget even when its name occurs more than once in the layout.
    const std::string at = where.empty() ? def.name : where + "/" + def.name;
    // The four pictures are all optional, and an empty name is passed over. Each bad one gets its
    // own error, so one widget can appear in the report several times.
    for (const std::string* image : {&def.image, &def.pressedImage, &def.disabledImage, &def.checkImage})
        if (std::string problem = image->empty() ? "" : context_.artProblem(*image); !problem.empty())
            context_.report.error(file, at, "image " + problem);
    if (!def.font.empty()) {
        const engine::Font* face = engine::FontCache::getInstance().fontFor(def.font);
        if (!face) context_.report.error(file, at, "font \"" + def.font + "\" resolves to no readable face");
    }
    // Children are visited whatever was found on their parent, with the parent's path as their
    // starting point.
    for (const auto& child : def.children) checkImages(child, file, at);
}

namespace {
// Flattens the widget tree into names and tags. A multimap is used because a layout may repeat a
// name, and each copy's tag has to be kept. A widget with no name is left out, yet its children
// are still collected.
void collect(const engine::LayoutData::WidgetSpec& def, std::multimap<std::string, int>& out) {
    if (!def.name.empty()) out.emplace(def.name, def.tag);
    for (const auto& c : def.children) collect(c, out);
}
}  // namespace

void ArtChecker::checkLayouts() {
    for (const LayoutNeed& need : layouts()) {
        std::string text, error;
        // A layout that is missing or does not parse gets one error and is skipped, since a
        // finding for each widget it should hold would only repeat the same cause.
        if (!engine::FileUtils::getInstance().getContents(need.file, text)) {
            context_.report.error(need.file, "", "the layout does not exist");
            continue;
        }
        std::shared_ptr<const engine::LayoutData> layout =
            engine::LayoutReader::parse(text, need.file, error);
        if (!layout) {
            reportReaderError(context_.report, need.file, error);
            continue;
        }
        std::multimap<std::string, int> widgets;
        collect(layout->root, widgets);
        for (const WidgetNeed& w : need.widgets) {
            // One widget of the name is enough to meet the need, but each copy has its tag
            // compared. A negative tag on either side means there is nothing to compare: 7 in the
            // file against the game's 5 gives a warning, -1 gives none.
            auto [first, last] = widgets.equal_range(w.name);
            if (first == last) {
                context_.report.error(need.file, "", "has no widget \"" + w.name + "\"");
                continue;
            }
            // The game tags its buttons itself; a different tag in the file is a trap for the next reader.
            for (auto it = first; it != last; ++it)
                if (w.tag >= 0 && it->second >= 0 && it->second != w.tag)
                    context_.report.warning(need.file, w.name,
                                            "carries tag " + std::to_string(it->second) +
                                                ", the game gives it " + std::to_string(w.tag));
        }
        for (const std::string& a : need.animations)
            if (!layout->findAnimation(a))
                context_.report.error(need.file, "", "has no layout animation \"" + a + "\"");
        checkImages(layout->root, need.file, "");
    }
}

void ArtChecker::checkAtlases() {
    for (const AtlasNeed& a : kAtlases) {
        std::string bytes, error;
        if (!engine::FileUtils::getInstance().getContents(a.file, bytes)) {
            context_.report.error(a.file, "", "the character atlas does not exist");
            continue;
        }
        engine::Image image;
        // The picture is decoded in full because its real width and height are needed for the
        // count below, not just proof that the file is there.
        if (!image.decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), error)) {
            context_.report.error(a.file, "", "cannot be read as a picture: " + error);
            continue;
        }
        // Both divisions drop the remainder, so a glyph cut off at the edge does not count. With
        // cells of 54 x 80, a picture of 648 x 80 holds 12 glyphs, while one of 640 x 80 holds 11
        // and fails a need of 12.
        const int glyphs = (image.width() / a.width) * (image.height() / a.height);
        if (glyphs < a.glyphs)
            context_.report.error(a.file, "",
                                  std::to_string(image.width()) + " x " + std::to_string(image.height()) +
                                      " holds " + std::to_string(glyphs) + " glyphs of " +
                                      std::to_string(a.width) + " x " + std::to_string(a.height) +
                                      "; its labels need " + std::to_string(a.glyphs) + " from \"0\" on");
    }
}

void ArtChecker::checkNamedPictures() {
    for (const char* path : kNamedFiles) {
        std::string problem = context_.artProblem(path);
        // This depends on the wording artProblem() uses. If that phrase changed, a missing file
        // would fall to the branch below and still be reported as an error, only with a different
        // text.
        if (problem.find("does not exist") != std::string::npos)
            context_.report.error(path, "", "the game loads this file and it does not exist");
        else if (!problem.empty())
            context_.report.error(path, "", "the game loads this file, and " + problem);
    }
}

void ArtChecker::checkFonts() {
    // Each name goes through the same font cache as the layouts' fonts in checkImages(), and a
    // null face is an error in both places.
    for (const char* name : kTextFonts)
        if (!engine::FontCache::getInstance().fontFor(name))
            context_.report.error(name, "", "the font resolves to no readable face");
}
