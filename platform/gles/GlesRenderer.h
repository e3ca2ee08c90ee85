#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine::gles {

class GlTexture;

// The renderer on OpenGL ES 2.0 (GLSL ES 1.00 and nothing beyond, so that the same code serves the
// desktop, WebGL and phones). It needs a current context when it is made and whenever it draws;
// the backend that owns the context makes it. A frame is recorded first and sent to GL at its end:
// its quads go up in one vertex upload into a ring of fixed-size buffers, and draw in batches that
// break only where the texture (an atlas page for regions), the blend mode, the clipping or the
// target changes. Drawing into targets outside a frame is sent when the outermost target ends.
// An opaque picture that covers its whole target drops what was drawn under it. Colours are
// premultiplied: textures at upload, vertex colours in the shader.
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

    // Waits until everything sent has been drawn: off-screen loops pace themselves with it (a
    // software GL would otherwise queue frames without bound), benchmarks time a frame's GL work.
    void finish();

    unsigned drawCallsLastFrame() const { return lastStats_.drawCalls; }
    // What the last whole frame took (draw calls, binds, vertices, why batches broke).
    const RenderStats& statsLastFrame() const { return lastStats_; }

    int maxTextureSize() const override { return maxTextureSize_; }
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

    // --- recording ---
    enum class Op : std::uint8_t {
        Clear,  // values: straight colour
        Draw,   // texture (null: colour only), blend, vertices [first, first + count)
        BeginTarget,
        EndTarget,
        BeginStencil,  // values[0]: alpha threshold
        StencilContent,
        EndStencil,
        PushScissor,  // values: world rectangle x, y, width, height
        PopScissor,
    };
    struct Command {
        Op op;
        BlendMode blend = BlendMode::Normal;
        bool inverted = false;
        Texture2D* texture = nullptr;  // retained while recorded
        std::uint32_t first = 0, count = 0;
        float values[4] = {0, 0, 0, 0};
        // Every quad is drawn texel for pixel: the nearest texel is what filtering would give, and
        // a software GL finds it much sooner (the full-screen pictures).
        bool texelForPixel = false;
        bool unclipped = true;     // no stencil or scissor applies
        std::uint32_t hidden = 0;  // vertices of quads hidden under opaque pictures drawn later
    };
    // What recording knows of each quad, for finding the ones hidden under opaque pictures.
    static constexpr std::uint8_t kUpright = 1;   // an upright rectangle
    static constexpr std::uint8_t kOccluder = 2;  // ... painting every pixel opaque, unclipped
    // A target being recorded into (the frame has none), as far as recording needs to know.
    struct Recorded {
        Texture2D* target;
        Size points;
        float pixelsPerPoint[2];
        int clips = 0;         // stencils and scissors open in it
        bool marking = false;  // a stencil is being marked (where even clear quads count)
    };

    void record(Op op, Texture2D* texture = nullptr);
    bool coversTarget(Texture2D* texture, BlendMode blend, const RenderVertex* quad) const;
    void dropCovered();
    // Quads whose rectangles opaque pictures drawn after them (in the same target, no clipping
    // between) cover whole draw nothing.
    void hideOccluded();
    void execute();
    void run(const Command& command);
    // Lets go of the images decoded from files that no frame has drawn for a while (a scene's
    // background hidden under the baked board, a screen's pictures that may come back): their
    // memory goes back, and they are decoded and uploaded again if drawn again.
    void dropIdleTextures();
    unsigned long long textureBytes() const;
    void dropRecording();

    // --- execution ---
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
    unsigned textureName(Texture2D* texture, float texelSize[2], GlTexture** gl = nullptr);
    void bindTarget(const Target& target);
    void applyClipState(const Target& target);
    void setBatch(unsigned texture, BlendMode blend);
    void drawVertices(std::uint32_t first, std::uint32_t count);
    void uploadChunk(std::uint32_t first);
    void pointAttributes(std::uint32_t vertexOffset);

    void runBeginTarget(Texture2D& target);
    void runClear(const float rgba[4]);
    void runEndTarget();
    void runBeginStencil(float alphaThreshold);
    void runStencilContent(bool inverted);
    void runEndStencil();
    void runPushScissor(const Rect& worldRect);
    void runPopScissor();

    // Textured draws, untextured ones, and stencil marks that discard below the alpha threshold:
    // sampling a white texture or a discard in every draw would slow the common cases down on
    // software and tiled GPUs alike.
    struct Program {
        unsigned id = 0;
        int projection = -1;
        int texelSize = -1;
        int threshold = -1;
        float appliedProjection[4] = {0, 0, 0, 0};
        float appliedTexelSize[2] = {0, 0};
        float appliedThreshold = -2;
    };

    bool buildProgram(const char* fragmentShader, Program& out);
    void useProgram();

    std::string error_;
    Program plain_, colour_, clip_;
    Program* current_ = nullptr;
    float projection_[4] = {1, 1, -1, -1};
    float texelSize_[2] = {1, 1};
    unsigned indexBuffer_ = 0;
    unsigned whiteTexture_ = 0;
    int maxTextureSize_ = 2048;

    // Vertex buffers used in turn, each filled once per frame (or per part of a frame larger than
    // one), so that GL never waits for or copies a buffer a queued draw still reads.
    static constexpr std::size_t kRing = 4;
    std::array<unsigned, kRing> ring_{};
    std::size_t ringNext_ = 0;
    std::uint32_t chunkFirst_ = 0, chunkCount_ = 0;  // the frame's vertices in the current buffer
    std::uint32_t pointedOffset_ = ~0u;

    int drawableWide_ = 1, drawableHigh_ = 1;
    unsigned captureFramebuffer_ = 0, captureTexture_ = 0, captureStencil_ = 0;
    int captureWide_ = 0, captureHigh_ = 0;

    std::vector<Command> commands_;
    std::vector<RenderVertex> vertices_;
    std::vector<std::uint8_t> quadFlags_;  // one per quad of vertices_
    std::vector<Recorded> recording_;
    std::size_t coverFloor_ = 0;  // commands before this are kept by an opaque cover (a barrier)
    bool inFrame_ = false;
    unsigned long long frames_ = 0;  // frames ended
    static constexpr unsigned long long kIdleFrames = 120;

    std::vector<Target> targets_;
    std::vector<const Texture2D::PixelWrite*> writes_;  // a texture's writes to upload, reused
    unsigned batchTexture_ = 0;
    BlendMode batchBlend_ = BlendMode::Normal;
    float threshold_ = -1;
    RenderStats stats_;
    RenderStats lastStats_;
    bool warnedOverflow_ = false;
    std::unordered_set<GlTexture*> textures_;
};

}  // namespace engine::gles
