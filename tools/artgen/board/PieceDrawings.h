#pragma once

#include <string>

#include "tools/artgen/canvas/Canvas.h"

namespace artgen {

// The pictures of the piece kinds, each on a square canvas of `kSize` pixels that the armature
// draws over one cell (84 points). Every fruit has its own outline as well as its own colour, so
// that the kinds stay apart for a player who does not see colours well.
class PieceDrawings {
public:
    static constexpr int kSize = 100;

    enum class Burst { Juice, Shards, Puff, Rainbow };
    struct Kind {
        std::string key;   // piece kind key ("A"…)
        std::string name;  // armature and folder name (the kind's armatureName)
        Color color;       // main colour (bursts, glows)
        Burst burst;
        void (*draw)(Canvas&);
    };
    // Every kind the piece table draws, in table order.
    static const std::vector<Kind>& kinds();

    static void strawberry(Canvas& c);  // A, red
    static void orange(Canvas& c);      // B, orange
    static void starfruit(Canvas& c);   // C, yellow
    static void pear(Canvas& c);        // D, green
    static void macaron(Canvas& c);     // E, blue
    static void grapes(Canvas& c);      // F, purple
    static void colourBall(Canvas& c);  // N
    static void crate(Canvas& c);       // K
    static void walnut(Canvas& c);      // W
    static void ice(Canvas& c);         // U
    static void dough(Canvas& c);       // M
    static void pie(Canvas& c);         // P

    // The splash a piece leaves when it pops, in its colour.
    static void burst(Canvas& c, Burst style, Color color);
    // A four-pointed white sparkle.
    static void spark(Canvas& c);
    // A soft round glow in the piece's colour, for the selected pose.
    static void glow(Canvas& c, Color color);
};

}  // namespace artgen
