/*
 * Reads the target's colour at the start and blends each channel linearly towards the end colour.
 */
#include "engine/time/TintTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

TintTo* TintTo::create(double duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return autoreleased(new TintTo(duration, Color3B(r, g, b)));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    auto mix = [t](std::uint8_t a, std::uint8_t b) {
        // The float difference may be negative. Rounding avoids truncation: 200 to 101 at t = 0.5
        // is 150.5, stored as 151.
        return static_cast<std::uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
    };
    target_->setColor(Color3B(mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b)));
}

}  // namespace engine
