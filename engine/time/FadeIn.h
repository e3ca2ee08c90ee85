/*
 * A fade to opacity 255 that begins at whatever opacity the node has when started, not at 0.
 */
#pragma once

#include "engine/time/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration) { return autoreleased(new FadeIn(duration)); }

private:
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
};

}  // namespace engine
