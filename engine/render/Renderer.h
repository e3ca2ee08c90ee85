#pragma once

#include <cstddef>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/render/RenderVertex.h"

namespace engine {

class Texture2D;

// How a draw combines with what is already there. Colours are blended premultiplied:
//   Normal    source + destination × (1 − source alpha)
//   Additive  source + destination
//   Erase     source × 0 + destination × (1 − source alpha): opaque parts cut holes
enum class BlendMode { Normal, Additive, Erase };

// What nodes draw through. The director calls beginFrame, visits the running scene, then endFrame.
// Backends implement it (GLES2 on the desktop and in tests with a GL context, nothing headless).
// Positions are world points of the visible area (of the render target while one is bound); vertex
// colours are straight (not premultiplied) tint and opacity.
class Renderer {
public:
    virtual ~Renderer() = default;
    // False for renderers that draw nothing: images then wait undecoded until someone asks.
    virtual bool needsPixels() const { return true; }
    // The largest texture side it can draw (atlas pages are no larger).
    virtual int maxTextureSize() const { return 2048; }
    virtual void beginFrame(const Size& visibleSize) = 0;
    virtual void endFrame() = 0;
    // A solid rectangle in node space, mapped by `transform` to the screen.
    virtual void fillRect(const AffineTransform& transform, const Rect& rect, const Color4B& color) = 0;
    // Quads of four vertices each (see RenderVertex.h for the corner order). A null texture draws
    // the vertex colour alone. Consecutive calls with the same texture and blend mode are batched.
    virtual void drawQuads(Texture2D* texture, BlendMode blend, const RenderVertex* vertices,
                           std::size_t quadCount) = 0;

    // Off-screen targets: draws between begin and end go into `target` (nested targets stack).
    // They may be used outside a frame, while the game builds a scene.
    virtual void beginRenderTarget(Texture2D& target) = 0;
    // Clears the bound target (or the frame) to a straight colour, components 0-1.
    virtual void clearRenderTarget(float r, float g, float b, float a) = 0;
    virtual void endRenderTarget() = 0;

    // Clipping by a stencil: draws between beginStencil and beginStencilContent mark the stencil
    // where their alpha exceeds `alphaThreshold` (1 or more: their whole area); the draws up to
    // endStencil show only inside the marked area, or only outside it when `inverted`. Nests.
    virtual void beginStencil(float alphaThreshold) = 0;
    virtual void beginStencilContent(bool inverted) = 0;
    virtual void endStencil() = 0;

    // Clipping to a world rectangle (intersected with the enclosing one). Nests.
    virtual void pushScissor(const Rect& worldRect) = 0;
    virtual void popScissor() = 0;
};

}  // namespace engine
