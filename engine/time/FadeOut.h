/*
 * A fade to opacity 0 from the node's opacity at the start; FadeTo does the blending.
 */
#pragma once

#include "engine/time/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration) { return autoreleased(new FadeOut(duration)); }

private:
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
