#pragma once

#include "engine/render/Renderer.h"

namespace engine::headless {

// Draws nothing; counts what it was asked to draw, so tests can see that a frame was visited and
// what the nodes in it submitted.
class NullRenderer : public Renderer {
public:
    bool needsPixels() const override { return false; }
    void beginFrame(const Size&) override { ++frames_; }
    void endFrame() override {}
    void fillRect(const AffineTransform&, const Rect&, const Color4B&) override { ++rects_; }
    void drawQuads(Texture2D*, BlendMode, const RenderVertex*, std::size_t quadCount) override {
        quads_ += quadCount;
    }
    void beginRenderTarget(Texture2D&) override { ++targetDepth_; }
    void clearRenderTarget(float, float, float, float) override {}
    void endRenderTarget() override {
        if (targetDepth_ > 0) --targetDepth_;
    }
    void beginStencil(float) override {}
    void beginStencilContent(bool) override {}
    void endStencil() override {}
    void pushScissor(const Rect&) override {}
    void popScissor() override {}

    unsigned long long frames() const { return frames_; }
    unsigned long long rects() const { return rects_; }
    unsigned long long quads() const { return quads_; }
    int renderTargetDepth() const { return targetDepth_; }

private:
    unsigned long long frames_ = 0;
    unsigned long long rects_ = 0;
    unsigned long long quads_ = 0;
    int targetDepth_ = 0;
};

}  // namespace engine::headless
