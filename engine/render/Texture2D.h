#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

namespace engine {

class Image;

// What a renderer keeps for a texture it has uploaded (GL names); dropped with the texture.
class TextureBackendData {
public:
    virtual ~TextureBackendData() = default;
};

// An image the renderer can draw. Textures from images keep their pixels (premultiplied RGBA, the
// top row first) so that a renderer can upload them when it first draws them, and again after a
// lost context; node logic runs on them without any renderer. Render targets have no pixels: their
// content lives in the renderer, stored bottom row first as GL does.
class Texture2D : public Ref {
public:
    // Takes the image's pixels and premultiplies them. The content size is the pixel size unless
    // given (text drawn at a higher resolution than its points).
    static Texture2D* createWithImage(Image&& image, Size contentSize = Size());
    // An image whose size is known and whose pixels are decoded from `encoded` when first asked for
    // (nothing may ever draw it: a game running without a renderer).
    static Texture2D* createDeferred(std::vector<std::uint8_t> encoded, int pixelsWide, int pixelsHigh);
    // A target of `pixelsWide` × `pixelsHigh` pixels that covers `contentSize` points.
    static Texture2D* createRenderTarget(int pixelsWide, int pixelsHigh, Size contentSize);

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    // The size in points: the pixel size for images.
    Size getContentSize() const { return contentSize_; }
    bool isRenderTarget() const { return renderTarget_; }
    // Decodes a deferred image first; one that fails to decode has no pixels.
    const std::vector<std::uint8_t>& getPixels() const;
    // Replaces an image texture's pixels (same rules as createWithImage); the renderer re-uploads.
    void updateImage(Image&& image, Size contentSize = Size());
    unsigned getRevision() const { return revision_; }

    TextureBackendData* getBackendData() const { return backend_.get(); }
    void setBackendData(std::unique_ptr<TextureBackendData> data) { backend_ = std::move(data); }

private:
    Texture2D() = default;
    ~Texture2D() override;

    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Size contentSize_;
    bool renderTarget_ = false;
    unsigned revision_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::vector<std::uint8_t> encoded_;  // a deferred image not decoded yet
    std::unique_ptr<TextureBackendData> backend_;
};

}  // namespace engine
