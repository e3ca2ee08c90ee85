#pragma once

#include "engine/render/Texture2D.h"

namespace engine::gles {

class GlesRenderer;

// The GL names a GlesRenderer made for one texture; deleted with the texture, or forgotten when
// the renderer goes first.
class GlTexture : public TextureBackendData {
public:
    explicit GlTexture(GlesRenderer* owner) : owner(owner) {}
    ~GlTexture() override;

    GlesRenderer* owner;
    unsigned texture = 0;
    unsigned framebuffer = 0;  // render targets only
    unsigned stencil = 0;
    unsigned revision = 0;
    int pixelsWide = 0, pixelsHigh = 0;  // of the uploaded image
    bool nearest = false;                // filtered by the nearest texel (else linearly)
    bool decodable = false;              // uploaded from an encoded file it keeps
    unsigned long long lastDrawn = 0;    // the renderer's frame count when last drawn from
};

}  // namespace engine::gles
