#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/files/JsonCursor.h"
#include "engine/ui/LayoutData.h"

namespace engine {

class Widget;

// Loads layout files (docs/formats/layout.md) into widget trees. Reading a file goes through three
// caches, each of which can be emptied on its own (a later load refills it from the file):
// the parsed documents (purgeParsedData), the widget tree descriptions (purgeLoadedLayouts) and
// the layout animations (LayoutAnimationManager::purge). Trees already built are not affected.
// It also remembers, per file, the trees built from it that are still alive, so that animations
// can be played by file name. One per process; destroyInstance() resets it.
class LayoutReader {
public:
    static LayoutReader* getInstance();
    static void destroyInstance();

    // A new widget tree (autoreleased), or null with an error in the log naming the file and the
    // fault when the file is missing or broken.
    Widget* load(const std::string& file);
    // The same for a text given as the content of `file` (tests, tools).
    Widget* loadFromString(const std::string& file, const std::string& text);
    const std::string& getLastError() const { return lastError_; }

    // Reads a whole layout without building it (the content checker); null with `error` when broken.
    static std::shared_ptr<const LayoutData> parse(const std::string& text, const std::string& file,
                                                   std::string& error);
    static Widget* build(const LayoutData::WidgetSpec& def);

    // The tree built last from `file` that is still alive, or null.
    Widget* getLoadedLayout(const std::string& file) const;

    void purgeParsedData() { documents_.clear(); }
    void purgeLoadedLayouts() { layouts_.clear(); }

    // Called by a layout root as it dies.
    static void forgetRoot(Widget* root);

private:
    LayoutReader() = default;
    Widget* loadDocument(const std::string& file, const JsonCursor* given);
    bool fail(const std::string& error);

    std::unordered_map<std::string, JsonCursor> documents_;
    std::unordered_map<std::string, std::shared_ptr<const LayoutData::WidgetSpec>> layouts_;
    std::unordered_map<std::string, std::vector<Widget*>> live_;  // oldest first
    std::string lastError_;
};

}  // namespace engine
