#pragma once

#include <functional>
#include <map>
#include <string>

#include "tools/artgen/canvas/ArtOutput.h"
#include "tools/artgen/canvas/Canvas.h"

namespace artgen::ui {

// The UI images of one run: hands each to the output and remembers its size, so that the
// layouts place widgets from the sizes the pictures really have.
class ArtBook {
public:
    explicit ArtBook(ArtOutput& out) : out_(out) {}

    void png(const std::string& path, const Canvas& canvas);
    void jpeg(const std::string& path, const Canvas& canvas);
    // A w × h picture drawn by `draw`.
    void png(const std::string& path, int w, int h, const std::function<void(Canvas&)>& draw);
    // A button in three files drawn by the same function: "<base>.png" at rest, "<base>_press.png"
    // pressed and "<base>_off.png" disabled (the kit's tone changes the colours).
    void button(const std::string& base, int w, int h, const std::function<void(Canvas&)>& draw,
                bool greyWhenOff = true);

    Vec2 size(const std::string& path) const;
    // The three image paths of a button.
    static std::string pressed(const std::string& base) { return base + "_press.png"; }
    static std::string disabled(const std::string& base) { return base + "_off.png"; }
    static std::string normal(const std::string& base) { return base + ".png"; }

    ArtOutput& out() { return out_; }

private:
    ArtOutput& out_;
    std::map<std::string, Vec2> sizes_;
};

}  // namespace artgen::ui
