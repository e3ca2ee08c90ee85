#pragma once

#include <cstdint>

namespace engine {

// The animated state of a bone or a widget: position (in the parent's space), scale, rotation in
// degrees (clockwise), opacity 0–255 and visibility.
struct Pose {
    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    float opacity = 255;
    bool visible = true;

    bool operator==(const Pose&) const = default;
};

// Which fields of a pose a key frame sets (a bit set).
enum PoseField : unsigned {
    kPoseX = 1,
    kPoseY = 2,
    kPoseScaleX = 4,
    kPoseScaleY = 8,
    kPoseRotation = 16,
    kPoseOpacity = 32,
    kPoseVisible = 64,
    kPoseAll = 127,
};

// `base` with the fields of `fields` taken from `from`.
inline Pose mergePose(const Pose& base, const Pose& from, unsigned fields) {
    Pose p = base;
    if (fields & kPoseX) p.x = from.x;
    if (fields & kPoseY) p.y = from.y;
    if (fields & kPoseScaleX) p.scaleX = from.scaleX;
    if (fields & kPoseScaleY) p.scaleY = from.scaleY;
    if (fields & kPoseRotation) p.rotation = from.rotation;
    if (fields & kPoseOpacity) p.opacity = from.opacity;
    if (fields & kPoseVisible) p.visible = from.visible;
    return p;
}

}  // namespace engine
