/*
 * Turns layout JSON into live widget trees in two stages. readLayoutRoot and readWidget check the
 * document and fill WidgetSpec descriptions; readAnimations then checks the tracks against the
 * widget names found there, so the tree must be read first. build makes widgets from a
 * description, and loadDocument joins the stages through the caches and records each new root in
 * live_ until forgetRoot takes it out. Faults are reported on the cursor where they occur, and the
 * document's cursor is asked with ok() before a result is kept.
 */
#include "engine/ui/LayoutReader.h"

#include <algorithm>
#include <unordered_set>

#include "engine/anim/PoseReader.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

LayoutReader* g_instance = nullptr;

constexpr double kLongest = 3600;

using Type = LayoutData::Type;

// readWidget hands a row's keys to checkKeys along with the common ones, so a key read in its
// switch must be listed here too. A new type needs a row, its name in the error text, and cases in
// readWidget and build.
const struct {
    const char* name;
    Type type;
    std::initializer_list<const char*> keys;  // besides the keys every widget has
} kTypes[] = {
    {"Widget", Type::Widget, {"size"}},
    {"Panel", Type::Panel, {"size", "color", "image"}},
    {"ImageView", Type::ImageView, {"size", "image"}},
    {"Button", Type::Button, {"size", "normal", "pressed", "disabled"}},
    {"CheckBox", Type::CheckBox, {"size", "box", "check", "selected"}},
    {"AtlasLabel", Type::AtlasLabel, {"charMap", "itemWidth", "itemHeight", "startChar", "text"}},
    {"Text", Type::Text, {"size", "text", "font", "fontSize", "color", "hAlign", "vAlign"}},
};

// Rounds each channel to the nearest byte: 127.5 becomes 128, while 255 becomes 255.5 and
// truncates back to 255, so the cast stays in range. With three numbers the colour is opaque.
Color4B readColor(const JsonCursor& o, const char* key, Color4B fallback) {
    std::vector<double> c;
    if (!o.numbers(key, 3, 4, 0, 255, c)) return fallback;
    auto byte = [](double v) { return static_cast<std::uint8_t>(v + 0.5); };
    return Color4B(byte(c[0]), byte(c[1]), byte(c[2]), c.size() == 4 ? byte(c[3]) : 255);
}

// Fills def from one JSON object, then reads its children recursively. Many faults do not stop the
// read at once, so def may be half filled and must not be used unless the cursor is still ok
// afterwards.
void readWidget(const JsonCursor& w, LayoutData::WidgetSpec& def, int depth) {
    if (!w.isObject()) {
        w.fail("a widget must be an object");
        return;
    }
    std::string type = w.requireString("type");
    const auto* info =
        std::find_if(std::begin(kTypes), std::end(kTypes), [&](const auto& t) { return type == t.name; });
    if (info == std::end(kTypes)) {
        if (!type.empty())
            w.member("type").fail(
                "\"" + type +
                "\" is not one of Widget, Panel, ImageView, Button, CheckBox, AtlasLabel, Text");
        return;
    }
    def.type = info->type;
    w.checkKeys({"type", "name", "tag", "z", "x", "y", "scale", "scaleX", "scaleY", "rotation", "opacity",
                 "visible", "anchor", "enabled", "touchEnabled", "children"},
                info->keys);
    def.name = w.string("name");
    def.tag = w.integer("tag", -1, -2147483647, 2147483647);
    def.z = w.integer("z", 0, -100000, 100000);
    def.pose = PoseReader::read(w, Pose());
    double pair[2];
    // build always applies def.anchor, so without this line the description's default of 0.5, 0.5
    // would override the corner anchor that the Panel constructor sets. It must come before the
    // file's own "anchor" is read.
    if (def.type == Type::Panel) def.anchor = Vec2();
    if (w.pair("anchor", pair)) def.anchor = Vec2(static_cast<float>(pair[0]), static_cast<float>(pair[1]));
    if (w.pair("size", pair)) {
        if (pair[0] < 0 || pair[1] < 0) w.member("size").fail("must not be negative");
        def.size = Size(static_cast<float>(pair[0]), static_cast<float>(pair[1]));
        def.hasSize = true;
    }
    def.enabled = w.boolean("enabled", true);
    def.touchEnabled = w.boolean("touchEnabled", def.type == Type::Button || def.type == Type::CheckBox);
    switch (def.type) {
        case Type::Panel:
            def.color = readColor(w, "color", def.color);
            def.image = w.dataPath("image");
            break;
        case Type::ImageView:
            def.image = w.dataPath("image");
            break;
        case Type::Button:
            def.image = w.dataPath("normal");
            def.pressedImage = w.dataPath("pressed");
            def.disabledImage = w.dataPath("disabled");
            break;
        case Type::CheckBox:
            def.image = w.dataPath("box");
            def.checkImage = w.dataPath("check");
            def.selected = w.boolean("selected", false);
            break;
        case Type::AtlasLabel: {
            def.image = w.requireString("charMap");
            def.itemWidth = static_cast<int>(w.requireNumber("itemWidth", 1, 4096));
            def.itemHeight = static_cast<int>(w.requireNumber("itemHeight", 1, 4096));
            std::string start = w.string("startChar", "0");
            // size() counts bytes, so a character that takes several bytes in UTF-8 is refused.
            // The cast through unsigned char keeps a high byte positive where char is signed: 0xE9
            // gives 233, not -23.
            if (start.size() != 1) w.member("startChar").fail("must be one character");
            def.startChar = start.empty() ? '0' : static_cast<unsigned char>(start[0]);
            def.text = w.string("text");
            break;
        }
        case Type::Text: {
            def.text = w.string("text");
            def.font = w.string("font");
            def.fontSize = static_cast<float>(w.number("fontSize", 24, 1, 1000));
            Color4B c = readColor(w, "color", Color4B(255, 255, 255, 255));
            def.textColor = Color3B(c.r, c.g, c.b);
            std::string h = w.string("hAlign", "left"), v = w.string("vAlign", "top");
            if (h == "center")
                def.hAlign = TextHAlignment::Center;
            else if (h == "right")
                def.hAlign = TextHAlignment::Right;
            else if (h != "left")
                w.member("hAlign").fail("must be left, center or right");
            if (v == "center")
                def.vAlign = TextVAlignment::Center;
            else if (v == "bottom")
                def.vAlign = TextVAlignment::Bottom;
            else if (v != "top")
                w.member("vAlign").fail("must be top, center or bottom");
            break;
        }
        case Type::Widget:
            break;
    }
    // The root has depth 0, so a widget at depth 64 may still have children, but one at depth 65
    // fails before its children are read. This bounds the recursion here and, for descriptions
    // read this way, in collectNames and build.
    if (depth > 64) {
        w.fail("widgets are nested too deeply");
        return;
    }
    for (const JsonCursor& c : w.array("children", false)) {
        if (!w.ok()) break;
        // The reference from back() stays valid during the recursion, which adds only to the
        // child's own children vector.
        def.children.emplace_back();
        readWidget(c, def.children.back(), depth + 1);
    }
}

// Unnamed widgets are left out, so no track can address them; a name used twice counts once.
void collectNames(const LayoutData::WidgetSpec& def, std::unordered_set<std::string>& names) {
    if (!def.name.empty()) names.insert(def.name);
    for (const auto& c : def.children) collectNames(c, names);
}

// After a fault the returned list can hold partly read entries, so callers check the cursor before
// they keep it.
std::vector<LayoutData::Animation> readAnimations(const JsonCursor& root,
                                                  const LayoutData::WidgetSpec& widgets) {
    std::unordered_set<std::string> widgetNames, animationNames;
    collectNames(widgets, widgetNames);
    std::vector<LayoutData::Animation> out;
    for (const JsonCursor& a : root.array("animations", false)) {
        if (!root.ok()) break;
        if (!a.isObject()) {
            a.fail("an animation must be an object");
            break;
        }
        a.checkKeys({"name", "duration", "loop", "tracks"});
        LayoutData::Animation animation;
        animation.name = a.requireString("name");
        // insert() gives false in .second for a name already in the set. Lookups by name return
        // the first match, so a second animation with that name could never be reached.
        if (!animation.name.empty() && !animationNames.insert(animation.name).second)
            a.member("name").fail("animation \"" + animation.name + "\" is defined twice");
        animation.duration = a.requireNumber("duration", 0, kLongest);
        animation.loop = a.boolean("loop", false);
        // Duration 0 is accepted for an animation that plays once, but a loop of length 0 has no
        // period to repeat.
        if (animation.loop && animation.duration <= 0)
            a.member("duration").fail("a looping animation needs a duration above 0");
        JsonCursor tracks = a.member("tracks");
        if (!tracks.isNull() && !tracks.isObject()) tracks.fail("must be an object of widget names");
        for (const std::string& widget : tracks.keys()) {
            JsonCursor keys = tracks.member(widget.c_str());
            if (!widgetNames.count(widget)) {
                keys.fail("there is no widget \"" + widget + "\"");
                break;
            }
            LayoutData::Track track;
            track.widget = widget;
            KeyframeTrack read = PoseReader::readTrack(keys, Pose(), animation.duration, &track.keyFields);
            track.keys = read.keys();
            // The track's mask is the union of its keys' masks: keys with masks 1 and 4 give 5, so
            // a field set by a single key counts for the whole track.
            for (unsigned f : track.keyFields) track.fields |= f;
            animation.tracks.push_back(std::move(track));
        }
        out.push_back(std::move(animation));
    }
    return out;
}

// Reads the widget tree of a parsed document (false: the fault is on the cursor).
bool readLayoutRoot(const JsonCursor& doc, LayoutData::WidgetSpec& root, Size* designSize) {
    if (!doc.ok()) return false;
    if (!doc.isObject()) {
        doc.fail("the file must hold an object with \"root\"");
        return false;
    }
    doc.checkKeys({"version", "designSize", "root", "animations"});
    doc.integer("version", 1, 1, 1);
    double size[2];
    // pair() is called even when designSize is null, so a load reads the key just as parse() does
    // and merely drops the result.
    if (doc.pair("designSize", size) && designSize)
        *designSize = Size(static_cast<float>(size[0]), static_cast<float>(size[1]));
    if (!doc.has("root")) {
        doc.fail("\"root\" is missing");
        return false;
    }
    readWidget(doc.member("root"), root, 0);
    return doc.ok();
}

}  // namespace

LayoutReader* LayoutReader::getInstance() {
    if (!g_instance) g_instance = new LayoutReader;
    return g_instance;
}

// Drops the parsed documents, descriptions and record of live roots, but not the trees themselves,
// which may die later.
void LayoutReader::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

// The message can contain text from the layout file, so it is passed as an argument to "%s"; a %
// in it must not act as a format. A later success does not clear lastError_, so judge a load by
// its returned pointer.
bool LayoutReader::fail(const std::string& error) {
    lastError_ = error;
    Log::error("%s", error.c_str());
    return false;
}

Widget* LayoutReader::load(const std::string& file) {
    return loadDocument(file, nullptr);
}

// Empties all three caches for this file first, so that neither an old tree description nor old
// animations are mixed with the given text. If the text reads well it stays cached, and later
// load() calls for the file use it.
Widget* LayoutReader::loadFromString(const std::string& file, const std::string& text) {
    documents_.erase(file);
    layouts_.erase(file);
    LayoutAnimationManager::getInstance()->cache(file, nullptr);
    JsonCursor doc = JsonCursor::parse(text, file);
    return loadDocument(file, &doc);
}

Widget* LayoutReader::loadDocument(const std::string& file, const JsonCursor* given) {
    LayoutAnimationManager* animations = LayoutAnimationManager::getInstance();
    std::shared_ptr<const LayoutData::WidgetSpec> def;
    if (auto it = layouts_.find(file); it != layouts_.end()) def = it->second;
    LayoutAnimationManager::Animations anims = animations->cached(file);
    // If only one half was purged, the whole document is read again but only the missing half is
    // stored; the other stays the object that earlier trees share. A file without animations
    // caches an empty list, not a null pointer, so that alone causes no new read.
    if (!def || !anims) {
        auto doc = documents_.find(file);
        if (given) {
            doc = documents_.insert_or_assign(file, *given).first;
        } else if (doc == documents_.end()) {
            std::string text;
            if (!FileUtils::getInstance().getContents(file, text)) {
                fail(file + ": the layout file is missing or unreadable");
                return nullptr;
            }
            doc = documents_.emplace(file, JsonCursor::parse(text, file)).first;
        }
        const JsonCursor& document = doc->second;
        auto widgets = std::make_shared<LayoutData::WidgetSpec>();
        if (!readLayoutRoot(document, *widgets, nullptr)) {
            // The message is copied before the erase because document refers into the entry being
            // destroyed. Dropping the entry lets the next load read the file afresh instead of
            // meeting the same broken document.
            std::string error = document.error();
            documents_.erase(file);
            fail(error);
            return nullptr;
        }
        // The track names are checked against the tree just read, even when def came from the
        // cache. This must happen before widgets is moved from below.
        auto animationList =
            std::make_shared<std::vector<LayoutData::Animation>>(readAnimations(document, *widgets));
        if (!document.ok()) {
            std::string error = document.error();
            documents_.erase(file);
            fail(error);
            return nullptr;
        }
        // Both halves are stored only after the animations have passed too, so a broken document
        // adds nothing to either cache.
        if (!def) layouts_[file] = def = std::move(widgets);
        if (!anims) animations->cache(file, anims = std::move(animationList));
    }
    Widget* root = build(*def);
    // The root must know its file name, because its destructor uses it to take this raw pointer
    // back out of live_.
    root->setLayoutSource(file, std::move(anims));
    live_[file].push_back(root);
    return root;
}

// Works on its own cursor, apart from the reader's caches and lastError_, and unlike a load it
// keeps the design size. The ok() check at the end covers the tree and the animations alike.
std::shared_ptr<const LayoutData> LayoutReader::parse(const std::string& text, const std::string& file,
                                                      std::string& error) {
    JsonCursor doc = JsonCursor::parse(text, file);
    auto data = std::make_shared<LayoutData>();
    data->file = file;
    if (readLayoutRoot(doc, data->root, &data->designSize))
        data->animations = readAnimations(doc, data->root);
    if (!doc.ok()) {
        error = doc.error();
        return nullptr;
    }
    error.clear();
    return data;
}

Widget* LayoutReader::build(const LayoutData::WidgetSpec& def) {
    Widget* widget = nullptr;
    switch (def.type) {
        case Type::Widget:
            widget = Widget::create();
            break;
        case Type::Panel:
            widget = Panel::create();
            break;
        case Type::ImageView:
            widget = ImageView::create();
            break;
        case Type::Button:
            widget = Button::create();
            break;
        case Type::CheckBox:
            widget = CheckBox::create();
            break;
        case Type::AtlasLabel:
            widget = AtlasLabel::create(def.text, def.image, def.itemWidth, def.itemHeight, def.startChar);
            break;
        case Type::Text:
            widget = TextLabel::create(def.text, def.font, def.fontSize);
            break;
    }
    widget->setName(def.name);
    widget->setTag(def.tag);
    widget->setAnchorPoint(def.anchor);
    // The size is set before the images because setSize marks it as fixed, and showImage leaves a
    // fixed size alone. A text's size goes to setTextBox below instead, as the box to wrap and
    // align in.
    if (def.hasSize && def.type != Type::AtlasLabel && def.type != Type::Text) widget->setSize(def.size);
    switch (def.type) {
        case Type::Panel: {
            auto* panel = static_cast<Panel*>(widget);
            panel->setBackgroundColor(def.color);
            if (!def.image.empty()) panel->setBackgroundImage(def.image);
            break;
        }
        case Type::ImageView:
            static_cast<ImageView*>(widget)->loadTexture(def.image);
            break;
        case Type::Button:
            static_cast<Button*>(widget)->loadTextures(def.image, def.pressedImage, def.disabledImage);
            break;
        case Type::CheckBox: {
            auto* box = static_cast<CheckBox*>(widget);
            box->loadTextures(def.image, def.checkImage);
            box->setSelected(def.selected);
            break;
        }
        case Type::Text: {
            auto* text = static_cast<TextLabel*>(widget);
            text->setTextColor(def.textColor);
            // Without a size the label stays as large as its text, and the alignments are not
            // applied.
            if (def.hasSize) text->setTextBox(def.size, def.hAlign, def.vAlign);
            break;
        }
        case Type::Widget:
        case Type::AtlasLabel:
            break;
    }
    widget->setPose(def.pose);
    widget->setEnabled(def.enabled);
    widget->setTouchEnabled(def.touchEnabled);
    for (const LayoutData::WidgetSpec& child : def.children) widget->addChild(build(child), child.z);
    return widget;
}

// When the newest tree dies, the one built before it becomes the answer.
Widget* LayoutReader::getLoadedLayout(const std::string& file) const {
    auto it = live_.find(file);
    return it == live_.end() || it->second.empty() ? nullptr : it->second.back();
}

// Reads g_instance directly, since getInstance() would create a new reader for a tree that
// outlives destroyInstance. A root that the present reader never recorded is not found, and
// nothing changes.
void LayoutReader::forgetRoot(Widget* root) {
    if (!g_instance) return;
    auto it = g_instance->live_.find(root->getLayoutFile());
    if (it == g_instance->live_.end()) return;
    auto& roots = it->second;
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    if (roots.empty()) g_instance->live_.erase(it);
}

}  // namespace engine
