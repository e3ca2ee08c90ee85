#pragma once

#include <string>

#include "tools/artgen/canvas/ArmatureSpec.h"

namespace artgen {

// The armature every piece kind shares: bones "glow", "body", "burst" and "spark" over one cell
// (84 points), with the movements "<anim>_Static", "_MoveDown", "_MoveEnd", "_SelectMe",
// "_UnSelectMe", "_Remove" and "_Remove2" (both with the frame event "RemoveEnd"), and for the colour
// ball "_Removing". Images are "<images>.png", "<images>_glow.png", "<images>_burst.png" and
// "<images>_spark.png" beside the export file.
class PieceArmature {
public:
    static constexpr float kCell = 84;
    static ArmatureSpec piece(const std::string& name, const std::string& images, bool colourBall);
};

}  // namespace artgen
