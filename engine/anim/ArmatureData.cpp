/*
 * Looks up bones and movements by name with linear searches, brings hand-filled data into the form
 * playback expects, and computes the area the skeleton covers at rest. Bone indexes tie the parts
 * together, since a movement's tracks follow the order of the bones.
 */
#include "engine/anim/ArmatureData.h"

#include <algorithm>
#include <cmath>

#include "engine/base/AffineTransform.h"

namespace engine {

int ArmatureData::boneIndex(const std::string& bone) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return -1;
}

const ArmatureData::Movement* ArmatureData::findMovement(const std::string& movement) const {
    // The pointer leads into the movements vector, so adding a movement can leave it dangling. Of
    // two equal names the first is found.
    for (const Movement& m : movements)
        if (m.name == movement) return &m;
    return nullptr;
}

void ArmatureData::finish() {
    for (Movement& m : movements) {
        m.tracks.resize(bones.size());
        std::stable_sort(m.events.begin(), m.events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }
}

Rect ArmatureData::setupBounds() const {
    bool any = false;
    Rect bounds;
    for (const Bone& b : bones) {
        if (b.size.width <= 0 || b.size.height <= 0) continue;
        // The bone's placement as a node would apply it: scale, then a clockwise turn, then the offset.
        float radians = b.setup.rotation * 3.14159265358979323846f / 180.0f;
        float cosR = std::cos(radians), sinR = std::sin(radians);
        AffineTransform t{cosR * b.setup.scaleX,
                          -sinR * b.setup.scaleX,
                          sinR * b.setup.scaleY,
                          cosR * b.setup.scaleY,
                          b.setup.x,
                          b.setup.y};
        // The bone's origin is the pivot: an 84 × 84 image with pivot 0.5, 0.5 spans -42 to 42 on
        // both axes.
        Rect image(-b.pivot.x * b.size.width, -b.pivot.y * b.size.height, b.size.width, b.size.height);
        Rect r = t.apply(image);
        // The first rectangle is taken as it is, so the initial Rect doesn't widen the union.
        bounds = any ? bounds.unionWithRect(r) : r;
        any = true;
    }
    return bounds;
}

}  // namespace engine
