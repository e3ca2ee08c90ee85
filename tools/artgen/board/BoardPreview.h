#pragma once

#include "tools/artgen/canvas/Canvas.h"

namespace artgen {

// A contact sheet of a board with holes, laid out the way the board places its floor tiles and
// border quarters, with cell layers, pieces and overlays on it: for looking at the joins.
class BoardPreview {
public:
    static Canvas render();
};

}  // namespace artgen
