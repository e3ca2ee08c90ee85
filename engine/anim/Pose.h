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

}  // namespace engine
