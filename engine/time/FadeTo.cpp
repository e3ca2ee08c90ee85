/*
 * Blends the node's opacity from the value read at the start to the end value.
 */
#include "engine/time/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(double duration, std::uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // Kept in float because the difference may be negative. From 255 to 0, t = 0.5 gives 127.5,
    // which lround() turns into 128.
    float value = start_ + (static_cast<float>(end_) - start_) * t;
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
}

}  // namespace engine
