#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"

namespace engine {

// What nodes draw through. The director calls beginFrame, visits the running scene, then endFrame.
// Backends implement it (GLES2 on the desktop, nothing headless).
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(const Size& visibleSize) = 0;
    virtual void endFrame() = 0;
    // A solid rectangle in node space, mapped by `transform` to the screen.
    virtual void fillRect(const AffineTransform& transform, const Rect& rect, const Color4B& color) = 0;
};

}  // namespace engine
