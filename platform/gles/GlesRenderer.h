#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Renderer.h"

namespace engine::gles {

class GlTexture;

// The renderer on OpenGL ES 2.0 (GLSL ES 1.00 and nothing beyond, so that the same code serves
// WebGL and phones). It needs a current context when it is made and whenever it draws; the
// backend that owns the context makes it. Quads are batched until the texture, the blend mode or
// the clipping changes. Colours are premultiplied: textures at upload, vertex colours in the shader.
class GlesRenderer : public Renderer {
public:
    GlesRenderer();
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // False when the shaders could not be built; `error` says why.
    bool isReady() const { return plain_.id != 0 && colour_.id != 0 && clip_.id != 0; }
    const std::string& error() const { return error_; }

    // The window's drawable size in pixels, where frames go unless captured.
    void setDrawableSize(int width, int height);
    // Frames go into an off-screen image of `width` × `height` pixels until endCapture.
    void beginCapture(int width, int height);
    // The last frame drawn into the capture, top row first, opaque (as a window shows it).
    bool readCapture(Image& out);
    void endCapture();

    // After the context was lost and made again: every GL object is forgotten (not deleted) and
    // made anew; textures upload again when next drawn. Render targets lose their content.
    void contextRecreated();

    // Waits until everything sent has been drawn (benchmarks time a frame's GL work with it).
    void finish();

    unsigned drawCallsLastFrame() const { return lastStats_.drawCalls; }
    unsigned drawCalls() const { return stats_.drawCalls; }
    // What the last whole frame took (draw calls, binds, vertices, why batches broke).
    const RenderStats& statsLastFrame() const { return lastStats_; }

    void beginFrame(const Size& visibleSize) override;
    void endFrame() override;
    void fillRect(const AffineTransform& transform, const Rect& rect, const Color4B& color) override;
    void drawQuads(Texture2D* texture, BlendMode blend, const RenderVertex* vertices,
                   std::size_t quadCount) override;
    void beginRenderTarget(Texture2D& target) override;
    void clearRenderTarget(float r, float g, float b, float a) override;
    void endRenderTarget() override;
    void beginStencil(float alphaThreshold) override;
    void beginStencilContent(bool inverted) override;
    void endStencil() override;
    void pushScissor(const Rect& worldRect) override;
    void popScissor() override;

private:
    friend class GlTexture;

    struct ScissorBox {
        int x, y, w, h;
    };
    struct Target {
        unsigned framebuffer;
        int pixelsWide, pixelsHigh;
        Size points;
        bool isFrame = false;
        std::vector<ScissorBox> scissors;
        std::vector<unsigned> stencilBits;  // one per open clipping level
        unsigned stencilRef = 0, stencilMask = 0;
        bool writingStencil = false;
        unsigned stencilOverflow = 0;  // levels beyond the stencil's bits, not clipped
    };

    void createObjects();
    void forget(GlTexture* texture);
    GlTexture* prepare(Texture2D& texture);
    unsigned textureName(Texture2D* texture);
    // Why a batch is drawn before the frame ends, for the statistics.
    enum class Break { None, Texture, Blend, Clip, Target };
    void flush(Break reason = Break::None);
    void bindTarget(const Target& target);
    void applyClipState(const Target& target);
    void setBatch(unsigned texture, BlendMode blend);

    // Textured draws, untextured ones, and stencil marks that discard below the alpha threshold:
    // sampling a white texture or a discard in every draw would slow the common cases down on
    // software and tiled GPUs alike.
    struct Program {
        unsigned id = 0;
        int projection = -1;
        int threshold = -1;
        float appliedProjection[4] = {0, 0, 0, 0};
        float appliedThreshold = -2;
    };

    bool buildProgram(const char* fragmentShader, Program& out);
    void useProgram();

    std::string error_;
    Program plain_, colour_, clip_;
    Program* current_ = nullptr;
    float projection_[4] = {1, 1, -1, -1};
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned whiteTexture_ = 0;

    int drawableWide_ = 1, drawableHigh_ = 1;
    unsigned captureFramebuffer_ = 0, captureTexture_ = 0, captureStencil_ = 0;
    int captureWide_ = 0, captureHigh_ = 0;

    std::vector<Target> targets_;
    std::vector<RenderVertex> vertices_;
    unsigned batchTexture_ = 0;
    BlendMode batchBlend_ = BlendMode::Normal;
    float threshold_ = -1;
    RenderStats stats_;
    RenderStats lastStats_;
    bool warnedOverflow_ = false;
    std::unordered_set<GlTexture*> textures_;
};

}  // namespace engine::gles
