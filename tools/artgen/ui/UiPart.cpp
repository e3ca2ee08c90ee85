/*
 * Registers the "ui" art part, which draws all pictures before writing the layouts, because those
 * measure a picture.
 */
#include "tools/artgen/canvas/ArtRegistry.h"
#include "tools/artgen/ui/UiArt.h"

namespace artgen::ui {

namespace {

void makeUi(ArtOutput& out) {
    ArtBook book(out);
    drawFonts(book);
    drawBackgrounds(book);
    drawCommon(book);
    drawScreens(book);
    writeLayouts(book);
}

const ArtRegistry::Entry entry("ui", makeUi);

}  // namespace

}  // namespace artgen::ui
