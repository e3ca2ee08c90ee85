// A contact sheet for review: every fruit with every special mark and action, at the size a
// phone shows a cell and at full size. It writes no content.
#include <functional>

#include "tools/artgen/board/BoardFrame.h"
#include "tools/artgen/board/PieceDrawings.h"
#include "tools/artgen/canvas/ArtRegistry.h"
#include "tools/artgen/effects/EffectDrawings.h"

namespace artgen {

namespace {

Canvas drawn(int w, int h, const std::function<void(Canvas&)>& fn) {
    Canvas c(w, h);
    fn(c);
    return c;
}

// Draws `image` at (x, y) points from the cell's centre (y up), `w` points wide, turned clockwise.
struct Cell {
    Canvas& sheet;
    Vec2 centre;
    float px;  // pixels per point
    void put(const Canvas& image, float x, float y, float w, float degrees = 0) const {
        sheet.draw(image, centre + Vec2{x, -y} * px, w * px / image.width(), artgen::degrees(degrees));
    }
};

void marks(const Cell& c, int kind) {
    static const Canvas band =
        drawn(96, 32, [](Canvas& k) { EffectDrawings::band(k, Color::hex(0xfff07a)); });
    static const Canvas arrow = drawn(52, 52, EffectDrawings::arrow);
    static const Canvas ring = drawn(100, 100, [](Canvas& k) {
        EffectDrawings::ring(k, Color::hex(0xff7a1f), 0.1f);
        EffectDrawings::rays(k, 8, Color::hex(0xffb03a));
    });
    static const Canvas bomb = drawn(64, 64, EffectDrawings::bomb);
    static const Canvas watch = drawn(96, 96, EffectDrawings::stopwatch);
    const float d = 27, e = 19;
    switch (kind) {
        case 1:  // row
            c.put(band, 0, 0, 84);
            c.put(arrow, d, 0, 26);
            c.put(arrow, -d, 0, 26, 180);
            break;
        case 2:  // column
            c.put(band, 0, 0, 84, 90);
            c.put(arrow, 0, d, 26, -90);
            c.put(arrow, 0, -d, 26, 90);
            break;
        case 3:  // cross
            c.put(band, 0, 0, 84);
            c.put(band, 0, 0, 84, 90);
            for (auto [x, y, r] :
                 {std::tuple{d, 0.0f, 0.0f}, {-d, 0.0f, 180.0f}, {0.0f, d, -90.0f}, {0.0f, -d, 90.0f}})
                c.put(arrow, x, y, 26, r);
            break;
        case 4:  // diagonals
            c.put(band, 0, 0, 84, 45);
            c.put(band, 0, 0, 84, -45);
            for (auto [x, y, r] :
                 {std::tuple{e, e, -45.0f}, {-e, e, -135.0f}, {e, -e, 45.0f}, {-e, -e, 135.0f}})
                c.put(arrow, x, y, 24, r);
            break;
        case 5:  // area
            c.put(ring, 0, 0, 84);
            break;
        case 6:  // bomb action
            c.put(bomb, 22, 22, 40);
            break;
        case 7:  // time action, drawn at half size by the game
            c.put(watch, 22, 22, 40);
            break;
        default:
            break;
    }
}

void makeReview(ArtOutput& out) {
    const float sizes[] = {45, 90};  // pixels a cell: a phone's board, a 720-wide screen
    const int columns = 8, rows = 6;
    float total = 0;
    for (float s : sizes) total += s * rows + 20;
    Canvas sheet(int(columns * sizes[1]), int(total));
    sheet.clear(Color::hex(0x3d7fb8));
    const Canvas floorOdd = BoardFrame::floor(true), floorEven = BoardFrame::floor(false);
    float top = 10;
    for (float cellPx : sizes) {
        for (int r = 0; r < rows; ++r) {
            const auto& kind = PieceDrawings::kinds()[size_t(r)];
            Canvas body(PieceDrawings::kSize, PieceDrawings::kSize);
            kind.draw(body);
            for (int col = 0; col < columns; ++col) {
                Vec2 centre{(col + 0.5f) * cellPx, top + (r + 0.5f) * cellPx};
                sheet.draw((r + col) % 2 ? floorOdd : floorEven, centre, cellPx / BoardFrame::kCell);
                Cell cell{sheet, centre, cellPx / 84};
                cell.put(body, 0, 0, 84 * 0.95f);
                marks(cell, col);
            }
        }
        top += cellPx * rows + 20;
    }
    out.sheet("specials", sheet);
}

const ArtRegistry::Entry entry("review-sheet", makeReview);

}  // namespace

}  // namespace artgen
