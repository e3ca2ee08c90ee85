#pragma once

#include "tools/artgen/canvas/Canvas.h"

namespace artgen {

// Images of the effects, each drawn to fill its canvas; the armatures stretch and tint nothing,
// so colours are baked in here.
class EffectDrawings {
public:
    // A soft round light: white heart, `color` halo, clear edge.
    static void glow(Canvas& c, Color color);
    // A ring of light (shock waves).
    static void ring(Canvas& c, Color color, float width = 0.12f);
    // `count` rays of light from the centre, fading outwards.
    static void rays(Canvas& c, int count, Color color);
    // A many-pointed flash star.
    static void flare(Canvas& c, Color color);
    // A horizontal beam: bright core, coloured edges, constant along x (stretched freely).
    static void beam(Canvas& c, Color color);
    // The arrow a line special shows, pointing right.
    static void arrow(Canvas& c);
    // A band of light across a piece, horizontal.
    static void band(Canvas& c, Color color);
    // A five-pointed star with a face of light.
    static void star(Canvas& c, Color fill);
    static void sparkle(Canvas& c, Color color);
    // A rainbow ring and rainbow rays (two colour balls).
    static void rainbowRing(Canvas& c);
    static void rainbowRays(Canvas& c);
    // Round black bomb with a fuse.
    static void bomb(Canvas& c);
    static void fireball(Canvas& c);
    static void smoke(Canvas& c);
    // Stopwatch with a plus sign (time bonus).
    static void stopwatch(Canvas& c);
    // A clear bubble with a small clock inside (the time bubble).
    static void timeBubble(Canvas& c);
    // Glowing orbs of the meteors.
    static void orb(Canvas& c, Color core, Color halo);
    // Props.
    static void hammer(Canvas& c);
    static void shovel(Canvas& c);
    static void missile(Canvas& c);
    static void bottle(Canvas& c);
    static void cork(Canvas& c);
    static void dust(Canvas& c);
    // Rewards.
    static void coin(Canvas& c);
    static void tick(Canvas& c);
    static void chest(Canvas& c, bool lid);
    static void confetti(Canvas& c);
};

}  // namespace artgen
