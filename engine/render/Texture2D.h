#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/render/Image.h"

namespace engine {

// What a renderer keeps for a texture it has uploaded (GL names); dropped with the texture.
class TextureBackendData {
public:
    virtual ~TextureBackendData() = default;
};

// A rectangle of a texture's pixels, the top row first.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// An image the renderer can draw. Textures from images keep their pixels (premultiplied RGBA, the
// top row first), or the encoded file they come from, so that a renderer can upload them when it
// first draws them, and again after a lost context; node logic runs on them without any renderer.
// Render targets have no pixels: their content lives in the renderer, stored bottom row first as
// GL does. A region is a rectangle of an atlas page that nodes use as a texture of its own size;
// it has no pixels of its own, and the renderer draws it from its page.
class Texture2D : public Ref {
public:
    // Takes the image's pixels and premultiplies them. The content size is the pixel size unless
    // given (text drawn at a higher resolution than its points).
    static Texture2D* createWithImage(Image&& image, Size contentSize = Size());
    // An image whose size is known and whose pixels are decoded from `encoded` when first asked for
    // (nothing may ever draw it: a game running without a renderer). It keeps the encoded bytes,
    // so its decoded pixels can be dropped once uploaded and decoded again when needed.
    static Texture2D* createDeferred(std::vector<std::uint8_t> encoded, int pixelsWide, int pixelsHigh);
    // A target of `pixelsWide` × `pixelsHigh` pixels that covers `contentSize` points.
    static Texture2D* createRenderTarget(int pixelsWide, int pixelsHigh, Size contentSize);
    // The rectangle `rect` of `page`, whose pixels are all fully opaque or fully transparent when
    // said so.
    static Texture2D* createRegion(Texture2D* page, PixelRect rect, bool opaque, bool transparent);

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    // The size in points: the pixel size for images.
    Size getContentSize() const { return contentSize_; }
    bool isRenderTarget() const { return renderTarget_; }
    // Every pixel is fully opaque, or fully transparent (known for images once decoded, and for
    // regions).
    bool isOpaque() const { return opaque_; }
    bool isFullyTransparent() const { return transparent_; }
    // Decodes a deferred image first; one that fails to decode has no pixels. Regions have none.
    const std::vector<std::uint8_t>& getPixels() const;
    // Has pixels, or an encoded image not known to be broken (nothing is decoded to tell).
    bool hasImage() const { return !pixels_.empty() || (!encoded_.empty() && !decodeFailed_); }
    // Keeps the encoded file its pixels decode from: they can be made again at the cost of one
    // decode.
    bool keepsEncodedImage() const { return !encoded_.empty() && !decodeFailed_; }
    // Replaces an image texture's pixels (same rules as createWithImage); the renderer re-uploads.
    void updateImage(Image&& image, Size contentSize = Size());
    // Frees pixels that can be made again (decoded from the encoded file, or a page's pixels from
    // its source); a renderer calls it once it has uploaded them. Other textures keep theirs.
    void releaseDecodedPixels();
    // The pixels were let go and will be made again when next asked for.
    bool hasReleasedPixels() const;
    unsigned getRevision() const { return revision_; }

    // --- atlas pages and regions ---
    Texture2D* getPage() const { return page_; }
    // Where a region lies in its page.
    const PixelRect& getPageRect() const { return pageRect_; }
    // What makes a page's pixels again once released: an image of the page's current size.
    void setPixelSource(std::function<Image(int pixelsWide, int pixelsHigh)> source);
    // A page's pixels grow to `pixelsHigh` rows (new rows transparent); the content size follows.
    void growRows(int pixelsHigh);
    // Copies premultiplied pixels into a page at (x, y), which must lie inside it. While the page's
    // pixels are released the write keeps its own copy until uploaded.
    void writePixels(int x, int y, const Image& premultiplied);
    // One writePixels: where, and its own pixels while the page's are released.
    struct PixelWrite {
        unsigned revision;
        PixelRect rect;
        Image pixels;
    };
    // The writes made since `revision` when they are all that changed (a renderer uploads just
    // them); false when the whole texture must be uploaded again.
    bool writesSince(unsigned revision, std::vector<const PixelWrite*>& out) const;

    TextureBackendData* getBackendData() const { return backend_.get(); }
    void setBackendData(std::unique_ptr<TextureBackendData> data) { backend_ = std::move(data); }

private:
    Texture2D() = default;
    ~Texture2D() override;

    void changedWhole();

    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Size contentSize_;
    bool renderTarget_ = false;
    mutable bool opaque_ = false;
    mutable bool transparent_ = false;
    unsigned revision_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    std::vector<std::uint8_t> encoded_;  // the file a deferred image decodes from
    mutable bool decodeFailed_ = false;
    Texture2D* page_ = nullptr;  // retained by a region
    PixelRect pageRect_;
    std::function<Image(int, int)> source_;  // a page's pixels, made again
    std::vector<PixelWrite> writes_;         // since the last whole change
    unsigned wholeRevision_ = 0;
    unsigned releasedAt_ = 0;  // the revision when the pixels were last released
    std::unique_ptr<TextureBackendData> backend_;
};

}  // namespace engine
