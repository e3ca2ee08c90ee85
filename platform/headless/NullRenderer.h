#pragma once

#include "engine/render/Renderer.h"

namespace engine::headless {

// Draws nothing; counts what it was asked to draw, so tests can see that a frame was visited.
class NullRenderer : public Renderer {
public:
    void beginFrame(const Size&) override { ++frames_; }
    void endFrame() override {}
    void fillRect(const AffineTransform&, const Rect&, const Color4B&) override { ++rects_; }

    unsigned long long frames() const { return frames_; }
    unsigned long long rects() const { return rects_; }

private:
    unsigned long long frames_ = 0;
    unsigned long long rects_ = 0;
};

}  // namespace engine::headless
