/*
 * Builds the skeleton and the timed movements of a piece as plain data; nothing is drawn or played
 * here. The bones are set up first with the pose they rest in, then each movement adds key tracks
 * addressed to bones by name, and the finished list goes into the returned spec. Movements meant
 * to follow one another agree on the pose where they meet.
 */
#include "tools/artgen/board/PieceArmature.h"

namespace artgen {

namespace {

using K = KeySpec;

// A squash keeps the body's bottom on the floor: the body turns about its centre, so the keys
// move it down by what the squash takes off its height.
K grounded(float t, float sx, float sy) {
    // Half the lost height, because the body shrinks towards its centre from both ends. With sy
    // 0.975 the shift is -1.05 points; with sy 1.1 it is +4.2, lifting the stretched body so its
    // bottom stays put.
    return K(t).squash(sx, sy).move(0, -(1 - sy) * PieceArmature::kCell * 0.5f);
}

}  // namespace

// `name` prefixes the movements and `images` the picture files, so the two may differ.
// `colourBall` adds one more movement and changes nothing else.
ArmatureSpec PieceArmature::piece(const std::string& name, const std::string& images, bool colourBall) {
    ArmatureSpec a;
    a.name = name;
    BoneSpec glow{"glow", images + "_glow.png", std::pair{kCell, kCell}, std::nullopt, {}};
    // The glow rests at opacity 0, so tracks only need to raise it. Burst and spark rest with
    // visible off instead, and a track that uses them must switch them on in its first key.
    glow.setup.opacity = 0;
    BoneSpec body{"body", images + ".png", std::pair{kCell, kCell}, std::nullopt, {}};
    BoneSpec burst{"burst", images + "_burst.png", std::pair{kCell, kCell}, std::nullopt, {}};
    burst.setup.visible = false;
    BoneSpec spark{"spark", images + "_spark.png", std::pair{34.0f, 34.0f}, std::nullopt, {}};
    // Offset by 22 from the centre, the 34-point spark reaches 39 at full scale, inside the cell's
    // half-width of 42.
    spark.setup.x = 22;
    spark.setup.y = 22;
    spark.setup.visible = false;
    a.bones = {glow, burst, body, spark};

    const std::string p = name + "_";
    // First and last keys are equal, so the idle loop has no jump.
    MovementSpec still{p + "Static", 2.4f, true, {}, {}};
    still.track("body", {grounded(0, 1, 1).ease("inOut"), grounded(1.2f, 1.02f, 0.975f).ease("inOut"),
                         grounded(2.4f, 1, 1)});

    // Ends stretched to 0.9 by 1.1, exactly the pose in which the landing starts; change both
    // together.
    MovementSpec fall{p + "MoveDown", 0.12f, false, {}, {}};
    fall.track("body", {grounded(0, 1, 1).ease("out"), grounded(0.12f, 0.9f, 1.1f)});

    // The bounce dies away: height goes 0.78, 1.07, 0.98 and then 1.
    MovementSpec land{p + "MoveEnd", 0.32f, false, {}, {}};
    land.track("body", {grounded(0, 0.9f, 1.1f).ease("out"), grounded(0.06f, 1.2f, 0.78f).ease("inOut"),
                        grounded(0.16f, 0.94f, 1.07f).ease("inOut"),
                        grounded(0.24f, 1.03f, 0.98f).ease("inOut"), grounded(0.32f, 1, 1)});

    MovementSpec select{p + "SelectMe", 0.8f, true, {}, {}};
    select
        .track("body",
               {K(0).scale(1.04f).ease("inOut"), K(0.4f).scale(1.12f).ease("inOut"), K(0.8f).scale(1.04f)})
        .track("glow", {K(0).scale(1.0f).opacity(120).ease("inOut"),
                        K(0.4f).scale(1.18f).opacity(210).ease("inOut"), K(0.8f).scale(1.0f).opacity(120)})
        .track("spark", {K(0).visible(true).scale(0.5f).rotate(0).ease("inOut"),
                         K(0.4f).scale(1.0f).rotate(90).ease("inOut"), K(0.8f).scale(0.5f).rotate(180)});

    // Starts at scale 1.1 and glow 160, both within the range of the selection pulse (1.04 to 1.12
    // and 120 to 210), so breaking off the pulse at any moment gives only a small jump.
    MovementSpec unselect{p + "UnSelectMe", 0.14f, false, {}, {}};
    unselect.track("body", {K(0).scale(1.1f).ease("out"), K(0.14f).scale(1)})
        .track("glow", {K(0).opacity(160), K(0.14f).opacity(0)});

    // The body has vanished at 0.24 and "RemoveEnd" fires at 0.3, while burst and spark still
    // play. A listener can go on before the movement is over.
    MovementSpec pop{p + "Remove", 0.42f, false, {}, {}};
    pop.track("body",
              {K(0).scale(1).ease("out"), K(0.08f).scale(1.25f).ease("in"), K(0.24f).scale(0.1f).opacity(0)})
        .track("burst",
               {K(0).visible(true).scale(0.45f).opacity(255).ease("out"), K(0.4f).scale(1.55f).opacity(0)})
        .track("spark", {K(0.04f).visible(true).scale(0.3f).rotate(0).ease("out"),
                         K(0.2f).scale(1.4f).rotate(60).ease("in"), K(0.36f).scale(0).rotate(120)})
        .event(0.3f, "RemoveEnd");

    // The burst waits until 0.12, when the spinning body is already shrinking. "RemoveEnd" keeps
    // the same 0.3 as in the other removal, so the two are interchangeable in timing.
    MovementSpec pop2{p + "Remove2", 0.46f, false, {}, {}};
    pop2.track("glow", {K(0).scale(1).opacity(230).ease("out"), K(0.3f).scale(1.6f).opacity(0)})
        .track("body", {K(0).scale(1.15f).rotate(0).ease("in"), K(0.3f).scale(0).rotate(240).opacity(60)})
        .track("burst",
               {K(0.12f).visible(true).scale(0.4f).opacity(255).ease("out"), K(0.46f).scale(1.6f).opacity(0)})
        .event(0.3f, "RemoveEnd");

    a.movements = {still, fall, land, select, unselect, pop, pop2};
    if (colourBall) {
        // A full turn per loop: 360 degrees matches 0, and scale and glow also end where they
        // began.
        MovementSpec spin{p + "Removing", 0.6f, true, {}, {}};
        spin.track("body", {K(0).rotate(0).scale(1.08f), K(0.3f).rotate(180).scale(1.16f),
                            K(0.6f).rotate(360).scale(1.08f)})
            .track("glow",
                   {K(0).scale(1.1f).opacity(200).ease("inOut"),
                    K(0.3f).scale(1.35f).opacity(255).ease("inOut"), K(0.6f).scale(1.1f).opacity(200)});
        a.movements.push_back(spin);
    }
    return a;
}

}  // namespace artgen
