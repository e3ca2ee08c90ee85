/*
 * Assembles layout files in memory as Json trees. The widget builders start from widget() and add
 * their own fields; add() hangs the results under a parent, and file() wraps the finished root.
 * Animations are made apart from the tree: key frames go into an array, track() files that array
 * under a widget's name, and the caller puts the animation into the file's "animations".
 */
#include "tools/artgen/ui/LayoutKit.h"

namespace artgen::ui::layout {

Json widget(const char* type, const std::string& name, double x, double y) {
    Json w = Json::object();
    w.set("type", type);
    if (!name.empty()) w.set("name", name);
    w.set("x", x).set("y", y);
    return w;
}

Json panel(const std::string& name, double x, double y, double w, double h) {
    Json p = widget("Panel", name, x, y);
    p.set("size", Json::pair(w, h));
    return p;
}

Json image(const std::string& name, const std::string& file, double x, double y) {
    Json w = widget("ImageView", name, x, y);
    w.set("image", file);
    return w;
}

// A negative tag leaves the field out, while 0 is written as a real tag.
Json button(const std::string& name, int tag, const std::string& base, double x, double y) {
    Json w = widget("Button", name, x, y);
    if (tag >= 0) w.set("tag", tag);
    w.set("normal", ArtBook::normal(base))
        .set("pressed", ArtBook::pressed(base))
        .set("disabled", ArtBook::disabled(base));
    return w;
}

Json checkBox(const std::string& name, int tag, const std::string& box, const std::string& check, double x,
              double y) {
    Json w = widget("CheckBox", name, x, y);
    if (tag >= 0) w.set("tag", tag);
    w.set("box", box).set("check", check);
    return w;
}

Json atlas(const std::string& name, const AtlasFont& font, const std::string& value, double x, double y) {
    Json w = widget("AtlasLabel", name, x, y);
    w.set("charMap", font.file)
        .set("itemWidth", font.width)
        .set("itemHeight", font.height)
        .set("startChar", "0");
    w.set("text", value);
    return w;
}

Json text(const std::string& name, const std::string& value, double x, double y, double w, double h,
          double fontSize, unsigned rgb) {
    Json t = widget("Text", name, x, y);
    t.set("size", Json::pair(w, h)).set("text", value).set("font", kTextFont).set("fontSize", fontSize);
    // The colour is packed as 0xRRGGBB and written as three numbers: 0x6b3a1e becomes [107, 58,
    // 30].
    t.set("color", Json::array({static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff),
                                static_cast<int>(rgb & 0xff)}));
    t.set("hAlign", "center").set("vAlign", "center");
    return t;
}

// The first child creates the "children" array. The reference returned is to the element stored in
// the parent, so grandchildren must be added through it and not through the object passed in.
Json& add(Json& parent, Json child) {
    Json* children = parent.find("children");
    if (!children) {
        parent.set("children", Json::array());
        children = parent.find("children");
    }
    children->push(std::move(child));
    return children->items().back();
}

Json hidden(Json w) {
    w.set("visible", false);
    return w;
}

Json file(Json root) {
    Json f = Json::object();
    f.set("version", 1).set("designSize", Json::pair(720, 1280)).set("root", std::move(root));
    f.set("animations", Json::array());
    return f;
}

Json animation(const std::string& name, double duration, bool loop) {
    Json a = Json::object();
    a.set("name", name).set("duration", duration);
    if (loop) a.set("loop", true);
    a.set("tracks", Json::object());
    return a;
}

Json key(double t, const char* ease) {
    Json k = Json::object();
    k.set("t", t);
    if (ease) k.set("ease", ease);
    return k;
}

// `a` must come from animation(), which creates the "tracks" object written to here.
void track(Json& a, const std::string& widgetName, Json keys) {
    a.find("tracks")->set(widgetName, std::move(keys));
}

}  // namespace artgen::ui::layout
