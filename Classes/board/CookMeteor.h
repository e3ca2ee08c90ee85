#pragma once

#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class Armature;
class BezierTo;
class Node;
}  // namespace engine

// A meteor: an empty node carrying the trail animation of the action table's "LIUXING" row, flown
// along the meteor path. The colour ball's flights, the bottle's meteors and the end-of-level bonus
// all fly them.
class CookMeteor {
public:
    static constexpr const char* kTrailRow = "LIUXING";
    // The trail, a child of the meteor.
    static constexpr int kTagTrail = 999;
    // The trail's movements: in flight (bonus, colour ball and bottle) and its burst on landing.
    static constexpr const char* kBonusFlight = "tx_liuxing1";
    static constexpr const char* kFlight = "tx_liuxing2";
    static constexpr const char* kBurst = "tx_liuxing_remove";

    // The armature of the trail.
    static std::string trailArmature();
    // A new meteor at `at`, its trail playing `movement` (no trail without the art).
    static engine::Node* create(engine::Vec2 at, const char* movement);
    // The meteor path: a cubic Bézier to `end` whose first control point is `origin` and whose
    // second lies 0.2 of the way across from it (0.8 flying leftwards) and 0.8 of the way up.
    static engine::BezierTo* path(double duration, engine::Vec2 origin, engine::Vec2 end);
    static engine::Vec2 secondControl(engine::Vec2 origin, engine::Vec2 end);
    // The trail of a meteor, or null.
    static engine::Armature* trailOf(engine::Node* meteor);
    // The burst of a landed meteor, on `piece` at z `z` (a holder of the animation, returned).
    static engine::Node* burstOn(engine::Node* piece, int z);
};
