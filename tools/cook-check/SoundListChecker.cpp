/*
 * Turns the sound list into reports about bad entries and a set of sound names in the shared
 * context. An array entry counts by its first member alone, which maps a name to a file path. The
 * set is filled before the fixed names are looked up in it, so a played sound whose only entry was
 * rejected is also reported as not listed.
 */
#include "tools/cook-check/SoundListChecker.h"

#include <map>

#include "tools/cook-check/JsonCheck.h"

namespace {

// Every sound the game plays by a fixed name: the two background tracks and the effects.
const char* const kPlayedNames[] = {"bgm1",        "bgm2",          "btnClick",
                                    "elimate",     "error",         "hecheng",
                                    "caiqiu",      "skillH",        "skillV",
                                    "skillHV",     "skillX",        "skillBomb",
                                    "drop1",       "xiediao",       "tips",
                                    "prop1",       "prop2",         "prop3",
                                    "prop4",       "showTarget",    "showTargetClose",
                                    "collect",     "complete",      "targetComplete",
                                    "starLighten", "addTime",       "timeWarning",
                                    "shock",       "goldDeduction", "win",
                                    "lose",        "popStar",       "ui_winstar1",
                                    "ui_winstar2", "ui_winstar3",   "ui_open_chest"};

}  // namespace

void SoundListChecker::check() {
    CheckReport& report = context_.report;
    rapidjson::Document document;
    // An unreadable file or a missing array ends the check here or just below, before
    // soundListRead is set and before the played names are compared.
    if (!JsonCheck::load(kFile, document, report)) return;
    const JsonCheck::Value* list = JsonCheck::member(document, "soundUrl");
    if (!list || !list->IsArray()) {
        report.error(kFile, "/soundUrl", "missing or not an array: no sound can be played");
        return;
    }
    std::map<std::string, std::string> firstPath;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        const JsonCheck::Value& entry = (*list)[i];
        std::string where = JsonCheck::path("/soundUrl", i);
        if (!entry.IsObject() || entry.MemberCount() == 0) {
            report.error(kFile, where, "must be an object whose first member maps a sound name to a file");
            continue;
        }
        const auto& first = *entry.MemberBegin();
        // Passing the length keeps a name whole even if it contains a null character.
        std::string name(first.name.GetString(), first.name.GetStringLength());
        where = JsonCheck::path(where, name);
        if (!first.value.IsString()) {
            report.error(kFile, where,
                         "the file must be a text, not " + std::string(JsonCheck::typeName(first.value)));
            continue;
        }
        std::string path(first.value.GetString(), first.value.GetStringLength());
        // emplace changes nothing when the name is already present, so a repeat is dropped before
        // its file is checked. If "win" maps to a.mp3 and later to b.mp3, only a.mp3 reaches
        // requireArt.
        if (!firstPath.emplace(name, path).second) {
            report.warning(kFile, where, "sound \"" + name + "\" is listed again: its first file is played");
            continue;
        }
        if (path.empty())
            report.error(kFile, where, "the file is empty: the sound is silent");
        else
            context_.requireArt(kFile, where, path);
        // A name with an empty path still counts as listed, so it gets the error above and not a
        // second one below.
        context_.soundNames.insert(name);
    }
    context_.soundListRead = true;
    for (const char* name : kPlayedNames)
        if (!context_.soundNames.count(name))
            report.error(kFile, "/soundUrl", std::string("sound \"") + name + "\" is not listed");
}
