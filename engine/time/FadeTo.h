/*
 * An interval action that brings a node's opacity to a fixed end value; FadeIn and FadeOut merely
 * supply that value.
 */
#pragma once

#include <cstdint>

#include "engine/time/ActionInterval.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(double duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(double duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    // Replaced at each start by the node's own opacity.
    std::uint8_t start_ = 255;
    std::uint8_t end_;
};

}  // namespace engine
