#pragma once

#include <vector>

#include "engine/anim/KeyframeTrack.h"
#include "engine/anim/Pose.h"

namespace engine {

class JsonCursor;

// Reads the pose fields that armature and layout files share: "x", "y", "scale" (both axes),
// "scaleX", "scaleY", "rotation", "opacity" (0–255), "visible"; and key frame lists, whose keys
// add "t" (seconds) and "ease". Absent fields keep the value they had before.
class PoseReader {
public:
    // `fields` (when given) gets the PoseField bits of the fields the object sets.
    static Pose read(const JsonCursor& object, const Pose& base, unsigned* fields = nullptr);
    // Keys in time order within [0, duration]; each key starts from the previous key's pose (the
    // first from `base`). Problems are recorded on the cursor. `keyFields` (when given) gets the
    // fields each key sets, in key order.
    static KeyframeTrack readTrack(const JsonCursor& keys, const Pose& base, double duration,
                                   std::vector<unsigned>* keyFields = nullptr);
};

}  // namespace engine
