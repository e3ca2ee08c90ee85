#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/ArmatureData.h"
#include "engine/ui/LayoutData.h"
#include "tools/cook-check/CheckContext.h"

// With art checks on: the art the game's code uses by name is there and has what the code plays.
// Every armature the tables or the code name has the movements (and frame events) played on it,
// every layout has the widgets (with their tags) and the animations its screen uses, the
// character atlases hold the glyphs their labels show, the pictures the code names exist, and
// every image an armature or a layout draws exists. Runs after the table checks (it reads the
// tables they loaded).
class ArtChecker {
public:
    explicit ArtChecker(CheckContext& context) : context_(context) {}
    // Runs every check; call with art checks on, after the table checks.
    void check();

    // A movement the code plays and what it relies on.
    struct MovementNeed {
        MovementNeed(std::string movement, std::string frameEvent = "", bool needsAnyEvent = false,
                     bool needsEnd = false)
            : name(std::move(movement)),
              event(std::move(frameEvent)),
              anyEvent(needsAnyEvent),
              ends(needsEnd) {}
        std::string name;
        std::string event;      // a frame event of this name must be in it ("" none)
        bool anyEvent = false;  // it must have at least one frame event
        bool ends = false;      // its end is waited for: it must not loop
    };
    struct WidgetNeed {
        std::string name;
        int tag = -1;  // the tag the code gives it (the file may carry it or not); -1 none
    };
    struct LayoutNeed {
        std::string file;
        std::vector<WidgetNeed> widgets;
        std::vector<std::string> animations;
    };
    // The layouts of the screens, with what each uses.
    static const std::vector<LayoutNeed>& layouts();

private:
    using Armatures = std::vector<std::shared_ptr<engine::ArmatureData>>;
    // The armatures of an export file, read once; null when missing (reported against `citing`
    // unless the table checks have already said so) or broken.
    const Armatures* armaturesOf(const std::string& file, const std::string& citing, const std::string& where,
                                 bool reportMissing);
    void requireArmature(const std::string& file, const std::string& armature,
                         const std::vector<MovementNeed>& movements, const std::string& citing,
                         const std::string& where, bool reportMissing = false);
    void checkKinds();
    void checkEffects();
    void checkLayouts();
    void checkAtlases();
    void checkNamedPictures();
    void checkFonts();
    void checkImages(const engine::LayoutData::WidgetSpec& def, const std::string& file,
                     const std::string& where);

    CheckContext& context_;
    std::map<std::string, std::unique_ptr<Armatures>> armatures_;  // null entry: unreadable
};
