#pragma once

#include "tools/artgen/canvas/Canvas.h"

namespace artgen {

// The board's floor tiles and the four quarter images of its border. Every quarter is the same
// cross-section (a caramel rim against the playable cells, then a soft shadow outwards) laid
// along a different edge, so the pieces join without seams whichever way the board places them.
class BoardFrame {
public:
    static constexpr int kCell = 84;     // floor tiles and the holder are one cell of points
    static constexpr int kQuarter = 42;  // border pieces are a quarter of it
    static constexpr float kRim = 11;    // rim width from the playable edge

    // The colour of the border at distance `s` from the playable edge (nothing below 0).
    static Color profile(float s);

    static Canvas floor(bool odd);
    // "Cook_Piece_C_1.png": a straight edge, playable side at the top.
    static Canvas straight();
    // "Cook_Piece_2.png": an outer corner around a playable cell off the top-left corner.
    static Canvas outerCorner();
    // "Cook_Piece_1.png": an inner corner, playable cells above and to the left.
    static Canvas innerCorner();
    // "Cook_Piece_C.png": the inside of a hole (clear, the background shows).
    static Canvas plain();
    // "Cook_kongbai.png": the clear holder the cell hangs its border on.
    static Canvas holder();
};

}  // namespace artgen
