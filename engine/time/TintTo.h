/*
 * Declares an action that fades a node's colour to a given one over a duration.
 */
#pragma once

#include "engine/base/Color.h"
#include "engine/time/ActionInterval.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    static TintTo* create(double duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(double duration, Color3B end) : ActionInterval(duration), end_(end) {}
    // Filled in by startWithTarget, so update must not run before it.
    Color3B start_;
    Color3B end_;
};

}  // namespace engine
