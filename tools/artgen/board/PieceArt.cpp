// The pieces: one export file per kind under CookPiece/<armature>/, with the movements the game
// plays on a piece (idle, falling, landing, selection, removal).
#include "tools/artgen/board/PieceArmature.h"
#include "tools/artgen/board/PieceDrawings.h"
#include "tools/artgen/canvas/ArtRegistry.h"

namespace artgen {

namespace {

void makePieces(ArtOutput& out) {
    const int n = int(PieceDrawings::kinds().size());
    Canvas sheet(PieceDrawings::kSize * n, PieceDrawings::kSize * 3 + 90);
    sheet.clear(Color::hex(0xf6ecd9));
    int i = 0;
    for (const PieceDrawings::Kind& kind : PieceDrawings::kinds()) {
        const std::string dir = "CookPiece/" + kind.name + "/";
        Canvas body(PieceDrawings::kSize, PieceDrawings::kSize);
        kind.draw(body);
        Canvas burst(PieceDrawings::kSize, PieceDrawings::kSize);
        PieceDrawings::burst(burst, kind.burst, kind.color);
        Canvas spark(40, 40);
        PieceDrawings::spark(spark);
        Canvas glow(PieceDrawings::kSize, PieceDrawings::kSize);
        PieceDrawings::glow(glow, kind.key == "N" ? Color::hex(0xfff0a0) : kind.color);
        out.png(dir + kind.name + ".png", body);
        out.png(dir + kind.name + "_burst.png", burst);
        out.png(dir + kind.name + "_spark.png", spark);
        out.png(dir + kind.name + "_glow.png", glow);
        out.armatures(dir + kind.name + ".ExportJson",
                      {PieceArmature::piece(kind.name, kind.name, kind.key == "N")});

        // Sheet: the piece at full size, on the floor at phone size (about 45 px a cell), and its burst.
        float x = PieceDrawings::kSize * (i + 0.5f);
        sheet.draw(body, {x, 50});
        sheet.fill(Shape::rect({x, 150}, {25, 25}), i % 2 ? Color::hex(0xe9d4b0) : Color::hex(0xf3e3c6));
        sheet.draw(body, {x, 150}, 0.45f);
        sheet.draw(burst, {x, 250});
        ++i;
    }
    out.sheet("pieces", sheet);
}

const ArtRegistry::Entry entry("board-pieces", makePieces);

}  // namespace

}  // namespace artgen
