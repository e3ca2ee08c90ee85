#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/KeyframeTrack.h"
#include "engine/anim/Pose.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

// One armature as read from an export file (or built by code): its bones with their images and
// setup poses, and its movements. Immutable once registered; armatures share it.
struct ArmatureData {
    struct Bone {
        std::string name;
        std::string image;       // resolved path of the image, "" for a bone without one
        Size size;               // the drawn size of the image in points (0 × 0: draws nothing)
        Vec2 pivot{0.5f, 0.5f};  // the point of the image at the bone's origin, as a fraction of its size
        Pose setup;
    };
    struct Event {
        double time = 0;
        std::string name;
    };
    struct Movement {
        std::string name;
        double duration = 0;
        bool loop = false;
        std::vector<KeyframeTrack> tracks;  // one per bone, by bone index; empty: the bone keeps its setup
        std::vector<Event> events;          // frame events in time order (equal times in file order)
    };

    std::string name;
    std::string file;  // the export file it came from ("" when built by code)
    std::vector<Bone> bones;
    std::vector<Movement> movements;

    int boneIndex(const std::string& bone) const;
    const Movement* findMovement(const std::string& movement) const;
    // Sorts events and sizes the track lists; call once after building by code.
    void finish();
    // The union of the bone images in their setup poses, in skeleton space.
    Rect setupBounds() const;
};

}  // namespace engine
