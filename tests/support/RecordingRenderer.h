/*
 * Stands in for a real renderer and draws nothing. Most overrides append a short word to `calls`,
 * which gives the order of operations, while quads and scissor rectangles also keep their data in
 * `draws` and `scissors`. The n-th "quads" in `calls` thus belongs to the n-th entry of `draws`.
 * Records pile up over frames until clear() is called.
 */
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace cooktest {

// Keeps every quad it is asked to draw, with its texture and blend mode, and the order of the
// target, stencil and scissor calls, so node tests can check what a node submits.
class RecordingRenderer : public engine::Renderer {
public:
    struct Draw {
        // Not owned: the pointer is only good for as long as the texture lives.
        engine::Texture2D* texture;
        engine::BlendMode blend;
        std::vector<engine::RenderVertex> vertices;
    };

    void beginFrame(const engine::Size&) override { calls.push_back("frame"); }
    void endFrame() override {}
    void fillRect(const engine::AffineTransform&, const engine::Rect&, const engine::Color4B&) override {
        calls.push_back("rect");
    }
    void drawQuads(engine::Texture2D* texture, engine::BlendMode blend, const engine::RenderVertex* v,
                   std::size_t quads) override {
        // Four vertices make a quad, so 2 quads copy 8. The copy keeps the record independent of
        // the caller's buffer.
        draws.push_back({texture, blend, std::vector<engine::RenderVertex>(v, v + quads * 4)});
        calls.push_back("quads");
    }
    void beginRenderTarget(engine::Texture2D&) override { calls.push_back("target"); }
    void clearRenderTarget(float, float, float, float) override { calls.push_back("clear"); }
    void endRenderTarget() override { calls.push_back("end target"); }
    void beginStencil(float) override { calls.push_back("stencil"); }
    void beginStencilContent(bool inverted) override {
        calls.push_back(inverted ? "content outside" : "content inside");
    }
    void endStencil() override { calls.push_back("end stencil"); }
    void pushScissor(const engine::Rect& r) override {
        scissors.push_back(r);
        calls.push_back("scissor");
    }
    void popScissor() override { calls.push_back("end scissor"); }

    std::size_t quadCount() const {
        std::size_t n = 0;
        for (const Draw& d : draws) n += d.vertices.size() / 4;
        return n;
    }
    void clear() {
        draws.clear();
        calls.clear();
        scissors.clear();
    }

    std::vector<Draw> draws;
    // Holds pointers to string literals, so compare the text, not the pointers.
    std::vector<const char*> calls;
    std::vector<engine::Rect> scissors;
};

}  // namespace cooktest
