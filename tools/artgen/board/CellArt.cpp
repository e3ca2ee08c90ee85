// Cells, their layers and the overlays: the floor tiles and border quarters the board lays out
// (UI/CookPiece/), and one export file per cell kind (CookGrid/) and overlay kind (CookSubjoin/).
#include <string>
#include <vector>

#include "tools/artgen/board/BoardFrame.h"
#include "tools/artgen/board/BoardPreview.h"
#include "tools/artgen/board/CellDrawings.h"
#include "tools/artgen/canvas/ArtRegistry.h"

namespace artgen {

namespace {

using K = KeySpec;
// The same 84 as PieceArmature::kCell, so layers, overlays and pieces cover the same square. The
// drawings are 100 pixels wide, so their pixel coordinates are not armature points.
constexpr float kCell = 84;

BoneSpec bone(const std::string& name, const std::string& image) {
    return {name, image, std::pair{kCell, kCell}, std::nullopt, {}};
}

// A cell layer: idles with a glint now and then; its removal crumbles it, showing the layer below
// (`below`, empty for none) as it goes.
ArmatureSpec cellArmature(const std::string& name, const std::string& below) {
    // The bone names "next", "layer", "shine" and "crumbs" are what the movement tracks below
    // refer to, so a bone and its track have to be renamed together.
    ArmatureSpec a;
    a.name = name;
    if (!below.empty()) {
        BoneSpec next = bone("next", below + ".png");
        // Hidden from the start, because the idle movement has no track for this bone; the removal
        // alone fades it in.
        next.setup.opacity = 0;
        a.bones.push_back(next);
    }
    a.bones.push_back(bone("layer", name + ".png"));
    BoneSpec shine = bone("shine", name + "_shine.png");
    shine.setup.opacity = 0;
    BoneSpec crumbs = bone("crumbs", name + "_crumbs.png");
    crumbs.setup.visible = false;
    a.bones.push_back(shine);
    a.bones.push_back(crumbs);

    // The glint fills 2.2 to 2.8 of a loop 3 long, peaking at opacity 170. The track starts and
    // ends at 0, so the loop restarts without a flash.
    MovementSpec still{name + "_Static", 3, true, {}, {}};
    still
        .track("shine", {K(0).opacity(0), K(2.2f).opacity(0).ease("inOut"),
                         K(2.5f).opacity(170).ease("inOut"), K(2.8f).opacity(0)})
        .event(0.2f, "Idle");
    // The times interlock: the layer below is fully opaque at 0.3, the broken layer has faded out
    // at 0.34, and "RemoveEnd" fires at 0.4, while the crumbs fly on to 0.45. No gap opens between
    // the old layer and the new one.
    MovementSpec gone{name + "_Remove", 0.45f, false, {}, {}};
    gone.track("layer",
               {K(0).scale(1).ease("out"), K(0.08f).scale(1.07f).ease("in"), K(0.34f).scale(0.7f).opacity(0)})
        .track("crumbs",
               {K(0).visible(true).scale(0.55f).opacity(255).ease("out"), K(0.45f).scale(1.3f).opacity(0)})
        .event(0.4f, "RemoveEnd");
    // Added under the same condition as the "next" bone, so no track names a bone that the
    // armature lacks.
    if (!below.empty()) gone.track("next", {K(0).opacity(0), K(0.3f).opacity(255)});
    a.movements = {still, gone};
    return a;
}

// An overlay: its removal hands over to what replaces it at once (the first frame event) and
// flies apart on top.
ArmatureSpec overlayArmature(const std::string& name, bool wobble) {
    ArmatureSpec a;
    a.name = name;
    BoneSpec bits = bone("bits", name + "_bits.png");
    // The bits stay invisible through the idle movement; the first key of their removal track
    // switches them on.
    bits.setup.visible = false;
    a.bones = {bone("cover", name + ".png"), bits};
    MovementSpec still{name + "_Static", 2, true, {}, {}};
    if (wobble)
        still.track("cover", {K(0).squash(1, 1).ease("inOut"), K(1).squash(1.03f, 0.97f).ease("inOut"),
                              K(2).squash(1, 1)});
    // "Break" comes at 0.05, before the cover reaches its first swell at 0.1 and well before it
    // has faded at 0.3, so the replacement is already there when the cover clears.
    MovementSpec gone{name + "_Remove", 0.45f, false, {}, {}};
    gone.track("cover",
               {K(0).scale(1).ease("out"), K(0.1f).scale(1.12f).ease("in"), K(0.3f).scale(1.3f).opacity(0)})
        .track("bits",
               {K(0).visible(true).scale(0.6f).opacity(255).ease("out"), K(0.45f).scale(1.35f).opacity(0)})
        .event(0.05f, "Break");
    a.movements = {still, gone};
    return a;
}

// Takes a plain function pointer, so a lambda passed here must capture nothing. Each call starts
// from its own new canvas.
Canvas draw(void (*fn)(Canvas&)) {
    Canvas c(CellDrawings::kSize, CellDrawings::kSize);
    fn(c);
    return c;
}

void makeCells(ArtOutput& out) {
    out.png("UI/CookPiece/Cook_map.png", BoardFrame::floor(true));
    out.png("UI/CookPiece/Cook_map2.png", BoardFrame::floor(false));
    out.png("UI/CookPiece/Cook_kongbai.png", BoardFrame::holder());
    out.png("UI/CookPiece/Cook_Piece_C_1.png", BoardFrame::straight());
    out.png("UI/CookPiece/Cook_Piece_2.png", BoardFrame::outerCorner());
    out.png("UI/CookPiece/Cook_Piece_1.png", BoardFrame::innerCorner());
    out.png("UI/CookPiece/Cook_Piece_C.png", BoardFrame::plain());

    // Drawn once and written into all four layer folders.
    Canvas shine = draw(CellDrawings::shine);
    std::vector<Canvas> frosting;
    // All three frostings are drawn before any export, since each serves in its own folder and the
    // first two serve again as the layer below. Index 0 holds the one-layer frosting.
    for (int layers = 1; layers <= 3; ++layers) {
        Canvas c(CellDrawings::kSize, CellDrawings::kSize);
        CellDrawings::frosting(c, layers);
        frosting.push_back(c);
    }
    // The same three colours as kFrosting in CellDrawings.cpp, in the same order; change both, or
    // the crumbs stop matching their layer.
    const Color crumbColour[] = {Color::hex(0xffc9da), Color::hex(0xff8fb5), Color::hex(0xd9457c)};
    for (int layers = 1; layers <= 3; ++layers) {
        const std::string name = "CookGrid_" + std::to_string(layers);
        const std::string dir = "CookGrid/" + name + "/";
        // For layers = 3 the name is CookGrid_3 and this is CookGrid_2. For layers = 1 it stays
        // empty, which drops both the extra image and the "next" bone.
        const std::string below = layers > 1 ? "CookGrid_" + std::to_string(layers - 1) : "";
        Canvas crumbs(CellDrawings::kSize, CellDrawings::kSize);
        CellDrawings::crumbs(crumbs, crumbColour[layers - 1]);
        out.png(dir + name + ".png", frosting[layers - 1]);
        out.png(dir + name + "_shine.png", shine);
        out.png(dir + name + "_crumbs.png", crumbs);
        // The armature names its images without a folder, so the lower layer is written again
        // beside this export file. For layers = 2 that is frosting[0].
        if (!below.empty()) out.png(dir + below + ".png", frosting[layers - 2]);
        out.armatures(dir + name + ".ExportJson", {cellArmature(name, below)});
    }
    {
        // The glaze has nothing beneath it, so its armature gets an empty `below` and its removal
        // fades in no other layer.
        const std::string dir = "CookGrid/CookGrid_S/";
        Canvas crumbs(CellDrawings::kSize, CellDrawings::kSize);
        CellDrawings::crumbs(crumbs, Color::hex(0xff5a6a));
        out.png(dir + "CookGrid_S.png", draw(CellDrawings::glaze));
        out.png(dir + "CookGrid_S_shine.png", shine);
        out.png(dir + "CookGrid_S_crumbs.png", crumbs);
        out.armatures(dir + "CookGrid_S.ExportJson", {cellArmature("CookGrid_S", "")});
    }

    struct Overlay {
        std::string name;
        void (*cover)(Canvas&);
        void (*bits)(Canvas&);
        bool wobble;
    };
    // The lambdas fix the extra argument of cage, bars and splash so that each fits the pointer
    // type. The splash colour repeats the one inside CellDrawings::jam, and cage and bars must get
    // the same flag to share a metal.
    const Overlay overlays[] = {
        {"CookSubjoin_J", CellDrawings::jam, [](Canvas& c) { CellDrawings::splash(c, Color::hex(0x9b1f5c)); },
         true},
        {"CookSubjoin_C2", [](Canvas& c) { CellDrawings::cage(c, true); },
         [](Canvas& c) { CellDrawings::bars(c, true); }, false},
        {"CookSubjoin_C", [](Canvas& c) { CellDrawings::cage(c, false); },
         [](Canvas& c) { CellDrawings::bars(c, false); }, false},
    };
    for (const Overlay& o : overlays) {
        const std::string dir = "CookSubjoin/" + o.name + "/";
        out.png(dir + o.name + ".png", draw(o.cover));
        out.png(dir + o.name + "_bits.png", draw(o.bits));
        out.armatures(dir + o.name + ".ExportJson", {overlayArmature(o.name, o.wobble)});
    }

    out.sheet("board", BoardPreview::render());
}

// makeCells has internal linkage and is handed out only here, through a static object built at
// start-up.
const ArtRegistry::Entry entry("board-cells", makeCells);

}  // namespace

}  // namespace artgen
