#pragma once

#include "tools/artgen/ui/ArtBook.h"

// The UI part of the generator: its pictures, by screen, and the layout files placed from them.
namespace artgen::ui {

void drawFonts(ArtBook& book);
void drawBackgrounds(ArtBook& book);
void drawCommon(ArtBook& book);
void drawScreens(ArtBook& book);
void writeLayouts(ArtBook& book);

}  // namespace artgen::ui
