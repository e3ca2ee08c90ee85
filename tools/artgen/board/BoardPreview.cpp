/*
 * Composes a sample board from three character maps into one image. render() paints in passes:
 * background, floor tiles, borders, frosting or glaze, pieces, then cages and jam, so a later pass
 * covers an earlier one. drawBorders() looks at the neighbours of one cell and hands border
 * quarters to Painter, which turns positions within a cell into canvas points. The maps share one
 * row and column index, so they must all keep the size given in Layout.
 */
#include "tools/artgen/board/BoardPreview.h"

#include <string>
#include <vector>

#include "tools/artgen/board/BoardFrame.h"
#include "tools/artgen/board/CellDrawings.h"
#include "tools/artgen/board/PieceDrawings.h"

namespace artgen {

namespace {

// '.' a hole, 'X' a plain cell, '1'–'3' frosting layers, 'S' glaze.
const std::vector<std::string> kTiles = {
    "..XXXX..", ".XX12XX.", "XX3..SXX", "XX2..XXX", "XXXXXX.X", ".XXXXXX.", "..XXXX..",
};
// Pieces: kind keys, ' ' none.
const std::vector<std::string> kPieces = {
    "  ABCD  ", " EFNABC ", "DEF  ABC", "KW    UM", "PABCDE F", " FEDCBA ", "  ABCD  ",
};
// Overlays: 'C' cage, '2' double cage, 'J' jam.
const std::vector<std::string> kOverlays = {
    "        ", "   C    ", "2       ", "      J ", "  J  C  ", "        ", "   2    ",
};

// Border quarters reach 42 points past the board; a margin smaller than that would cut them off.
constexpr int kMargin = 50;
constexpr float kCell = BoardFrame::kCell;

// The size is set by hand and must match the 7 rows of 8 characters in the maps. Outside the board
// normal() is false and barrier() true, so a neighbour test there never reads past a string.
struct Layout {
    int width = 8, height = 7;
    bool inside(int r, int c) const { return r >= 0 && c >= 0 && r < height && c < width; }
    bool normal(int r, int c) const { return inside(r, c) && kTiles[r][c] != '.'; }
    bool barrier(int r, int c) const { return !normal(r, c); }
};

class Painter {
public:
    explicit Painter(Canvas& c) : canvas_(c) {}
    // Draws `image` centred on (hx, hy) in the holder of cell (r, c), y up from its bottom-left.
    void at(int r, int c, const Canvas& image, float hx, float hy, float degrees = 0) {
        // Rows count downwards but hy counts upwards, hence the subtraction: cell (0, 0) with hx =
        // 21 and hy = 63 gives (71, 71), the centre of its upper left quarter.
        Vec2 p{kMargin + c * kCell + hx, kMargin + r * kCell + kCell - hy};
        canvas_.draw(image, p, 1, artgen::degrees(degrees));
    }

private:
    Canvas& canvas_;
};

// Pieces land in holes or outside the board, never on a playable cell. Angles turn clockwise: the
// straight piece has its playable side at the top, so 90 turns that side to the right and -90 to
// the left.
void drawBorders(Painter& paint, const Layout& L, int row, int col) {
    const Canvas straight = BoardFrame::straight(), outer = BoardFrame::outerCorner(),
                 inner = BoardFrame::innerCorner();
    const float w = kCell, h = kCell, p = BoardFrame::kQuarter, q = BoardFrame::kQuarter;
    const int W = L.width, H = L.height;
    auto N = [&](int r, int c) { return L.normal(r, c); };
    auto B = [&](int r, int c) { return L.barrier(r, c); };
    // An outer corner needs a playable diagonal neighbour and barriers on the two sides next to
    // it. The hole code at the end fills a quarter only if one of those sides is playable, so no
    // quarter gets both.
    if (B(row, col) && row > 0 && col > 0 && N(row - 1, col - 1) && B(row - 1, col) && B(row, col - 1))
        paint.at(row, col, outer, 0.25f * w, 0.75f * h, 0);
    if (B(row, col) && row > 0 && col + 1 < W && N(row - 1, col + 1) && B(row - 1, col) && B(row, col + 1))
        paint.at(row, col, outer, 0.75f * w, 0.75f * h, 90);
    if (B(row, col) && row + 1 < H && col > 0 && N(row + 1, col - 1) && B(row + 1, col) && B(row, col - 1))
        paint.at(row, col, outer, 0.25f * w, 0.25f * h, -90);
    if (B(row, col) && row + 1 < H && col + 1 < W && N(row + 1, col + 1) && B(row + 1, col) &&
        B(row, col + 1))
        paint.at(row, col, outer, 0.75f * w, 0.25f * h, 180);
    // A playable cell at the board's edge has no hole beside it to carry the border, so the border
    // hangs outside: two quarters centred 21 points off the edge cover the 84 points of the side.
    if (col == 0 && N(row, 0)) {
        paint.at(row, col, straight, -q / 2, 0.75f * h, 90);
        paint.at(row, col, straight, -q / 2, 0.25f * h, 90);
    }
    // A hole at the board's edge rounds off the end of the outside strip of the playable cell next
    // to it.
    if (col == 0 && !N(row, 0) && row > 0 && N(row - 1, 0)) paint.at(row, col, outer, -p / 2, h - p / 2, 90);
    if (col == 0 && !N(row, 0) && row + 1 < H && N(row + 1, 0)) paint.at(row, col, outer, -p / 2, p / 2, 180);
    if (col == W - 1 && N(row, col)) {
        paint.at(row, col, straight, w + q / 2, 0.75f * h, -90);
        paint.at(row, col, straight, w + q / 2, 0.25f * h, -90);
    }
    if (col == W - 1 && !N(row, col) && row > 0 && N(row - 1, col))
        paint.at(row, col, outer, w + p / 2, h - p / 2, 0);
    if (col == W - 1 && !N(row, col) && row + 1 < H && N(row + 1, col))
        paint.at(row, col, outer, w + p / 2, p / 2, -90);
    if (row == 0 && N(0, col)) {
        paint.at(row, col, straight, 0.25f * w, h + q / 2, 180);
        paint.at(row, col, straight, 0.75f * w, h + q / 2, 180);
    }
    if (row == 0 && !N(0, col) && col > 0 && N(0, col - 1)) paint.at(row, col, outer, p / 2, h + p / 2, -90);
    if (row == 0 && !N(0, col) && col + 1 < W && N(0, col + 1))
        paint.at(row, col, outer, w - p / 2, h + p / 2, -180);
    if (row == H - 1 && N(row, col)) {
        paint.at(row, col, straight, 0.25f * w, -q / 2, 0);
        paint.at(row, col, straight, 0.75f * w, -q / 2, 0);
    }
    if (row == H - 1 && !N(row, col) && col > 0 && N(row, col - 1))
        paint.at(row, col, outer, p / 2, -p / 2, 0);
    if (row == H - 1 && !N(row, col) && col + 1 < W && N(row, col + 1))
        paint.at(row, col, outer, w - p / 2, -p / 2, 90);
    if (row == 0 && col == 0 && N(0, 0)) paint.at(row, col, outer, -p / 2, h + p / 2, 180);
    if (row == 0 && col == W - 1 && N(0, col)) paint.at(row, col, outer, w + p / 2, h + p / 2, -90);
    if (row == H - 1 && col == 0 && N(row, 0)) paint.at(row, col, outer, -p / 2, -p / 2, 90);
    if (row == H - 1 && col == W - 1 && N(row, col)) paint.at(row, col, outer, w + p / 2, -p / 2, 0);

    if (!B(row, col)) return;
    // The inside of a hole: four quarters, changed by the neighbours.
    bool left = col > 0 && !B(row, col - 1), right = col + 1 < W && !B(row, col + 1);
    // Where two adjoining sides are playable, one inner corner replaces the straight edges. Hole
    // (4, 6) has playable cells on all four sides and gets four inner corners; (0, 1) has them
    // only below and to the right, so its upper left quarter stays empty.
    if (row >= 1 && !B(row - 1, col)) {
        if (left)
            paint.at(row, col, inner, 0.25f * w, 0.75f * h, 0);
        else
            paint.at(row, col, straight, 0.25f * w, 0.75f * h, 0);
        if (right)
            paint.at(row, col, inner, 0.75f * w, 0.75f * h, 90);
        else
            paint.at(row, col, straight, 0.75f * w, 0.75f * h, 0);
    } else {
        if (left) paint.at(row, col, straight, 0.25f * w, 0.75f * h, -90);
        if (right) paint.at(row, col, straight, 0.75f * w, 0.75f * h, 90);
    }
    if (row + 1 < H && !B(row + 1, col)) {
        if (left)
            paint.at(row, col, inner, 0.25f * w, 0.25f * h, -90);
        else
            paint.at(row, col, straight, 0.25f * w, 0.25f * h, 180);
        // Both pieces take 180 here, unlike the upper right quarter, where the inner corner needs
        // 90 and the straight edge 0.
        paint.at(row, col, right ? inner : straight, 0.75f * w, 0.25f * h, 180);
    } else {
        if (left) paint.at(row, col, straight, 0.25f * w, 0.25f * h, -90);
        if (right) paint.at(row, col, straight, 0.75f * w, 0.25f * h, 90);
    }
}

}  // namespace

Canvas BoardPreview::render() {
    Layout L;
    Canvas c(int(kMargin * 2 + kCell * L.width), int(kMargin * 2 + kCell * L.height));
    c.fill(Shape::rect(c.centre(), c.centre()),
           Paint::linear({0, 0}, {0, float(c.height())},
                         {{0, Color::hex(0x6fc3d9)}, {1, Color::hex(0x3d7fb8)}}));
    Painter paint(c);
    const Canvas floorOdd = BoardFrame::floor(true), floorEven = BoardFrame::floor(false);
    for (int r = 0; r < L.height; ++r)
        for (int col = 0; col < L.width; ++col)
            if (L.normal(r, col))
                paint.at(r, col, (r + col) % 2 ? floorOdd : floorEven, kCell / 2, kCell / 2);
    for (int r = 0; r < L.height; ++r)
        for (int col = 0; col < L.width; ++col) drawBorders(paint, L, r, col);

    // Also applied to the CellDrawings layers, which fill a cell exactly only while both kSize
    // values are equal.
    const float scale = kCell / PieceDrawings::kSize;
    auto centre = [&](int r, int col) {
        return Vec2{kMargin + (col + 0.5f) * kCell, kMargin + (r + 0.5f) * kCell};
    };
    for (int r = 0; r < L.height; ++r)
        for (int col = 0; col < L.width; ++col) {
            // Cell (1, 3) shows the stacking: '1' puts one frosting layer on the floor, 'N' a
            // piece over it and 'C' a single cage on top.
            char t = kTiles[r][col];
            if (t == '.' || t == 'X') continue;
            Canvas layer(CellDrawings::kSize, CellDrawings::kSize);
            if (t == 'S')
                CellDrawings::glaze(layer);
            else
                CellDrawings::frosting(layer, t - '0');
            c.draw(layer, centre(r, col), scale);
        }
    for (int r = 0; r < L.height; ++r)
        for (int col = 0; col < L.width; ++col) {
            char k = kPieces[r][col];
            if (k == ' ' || !L.normal(r, col)) continue;
            // A letter that matches no kind draws nothing and raises no error.
            for (const auto& kind : PieceDrawings::kinds())
                if (kind.key[0] == k) {
                    Canvas body(PieceDrawings::kSize, PieceDrawings::kSize);
                    kind.draw(body);
                    c.draw(body, centre(r, col), scale * 0.95f);
                }
        }
    for (int r = 0; r < L.height; ++r)
        for (int col = 0; col < L.width; ++col) {
            // Apart from a space and 'J', any character becomes a cage, doubled only for '2'.
            char o = kOverlays[r][col];
            if (o == ' ' || !L.normal(r, col)) continue;
            Canvas cover(CellDrawings::kSize, CellDrawings::kSize);
            if (o == 'J')
                CellDrawings::jam(cover);
            else
                CellDrawings::cage(cover, o == '2');
            c.draw(cover, centre(r, col), scale);
        }
    return c;
}

}  // namespace artgen
