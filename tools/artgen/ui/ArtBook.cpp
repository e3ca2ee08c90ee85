/*
 * The drawing overloads end in the canvas ones, which note the size and pass the picture on, so
 * size() knows a path only after it was drawn.
 */
#include "tools/artgen/ui/ArtBook.h"

#include "tools/artgen/ui/Kit.h"

namespace artgen::ui {

void ArtBook::png(const std::string& path, const Canvas& canvas) {
    sizes_[path] = canvas.size();
    out_.png(path, canvas);
}

void ArtBook::jpeg(const std::string& path, const Canvas& canvas) {
    sizes_[path] = canvas.size();
    out_.jpeg(path, canvas, 90);
}

void ArtBook::png(const std::string& path, int w, int h, const std::function<void(Canvas&)>& draw) {
    Canvas c(w, h);
    draw(c);
    png(path, c);
}

void ArtBook::button(const std::string& base, int w, int h, const std::function<void(Canvas&)>& draw,
                     bool greyWhenOff) {
    png(normal(base), w, h, draw);
    {
        kit::ToneScope pressedTone(kit::Tone::Pressed);
        png(pressed(base), w, h, draw);
    }
    // The pressed tone has ended with its block; this one lasts until the return, and Normal is
    // set outright when greying is off.
    kit::ToneScope offTone(greyWhenOff ? kit::Tone::Disabled : kit::Tone::Normal);
    png(disabled(base), w, h, draw);
}

Vec2 ArtBook::size(const std::string& path) const {
    auto it = sizes_.find(path);
    return it == sizes_.end() ? Vec2{} : it->second;
}

}  // namespace artgen::ui
