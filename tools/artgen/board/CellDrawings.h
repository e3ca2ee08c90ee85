#pragma once

#include "tools/artgen/canvas/Canvas.h"

namespace artgen {

// The layers a cell can carry (frosting of one to three layers, and a strawberry glaze that only
// strawberries take off) and the overlays over a piece (cage, double cage, jam), each over one cell
// of `kSize` pixels. Layer counts show as the number of piped rims as well as by colour.
class CellDrawings {
public:
    static constexpr int kSize = 100;

    static void frosting(Canvas& c, int layers);
    static void glaze(Canvas& c);
    static void cage(Canvas& c, bool doubled);
    static void jam(Canvas& c);

    // Crumbs of a broken layer, bars of a broken cage, drops of jam.
    static void crumbs(Canvas& c, Color color);
    static void bars(Canvas& c, bool doubled);
    static void splash(Canvas& c, Color color);
    // A white streak of light that crosses a layer.
    static void shine(Canvas& c);
};

}  // namespace artgen
