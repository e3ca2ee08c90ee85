/*
 * Holds an image's premultiplied pixels together with a way to make them again, and numbers its
 * changes so that a renderer can upload as little as possible. getPixels fills the pixels lazily
 * from encoded bytes or a source function, and releaseDecodedPixels empties them again. A whole
 * change moves wholeRevision_ and empties the write list, while writePixels appends one entry. A
 * caller passes the revision it last uploaded to writesSince, which hands back the newer writes or
 * asks for a full upload.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace engine {

namespace {

constexpr std::size_t kMaxWrites = 512;  // beyond these a renderer uploads the whole texture

// Alpha is the fourth byte of an RGBA pixel, hence the start at 3 and the step of 4. An empty
// buffer gives false, so a texture without pixels counts as neither opaque nor transparent.
bool allAlpha(const std::vector<std::uint8_t>& pixels, std::uint8_t alpha) {
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] != alpha) return false;
    return !pixels.empty();
}

}  // namespace

Texture2D* Texture2D::createWithImage(Image&& image, Size contentSize) {
    auto* texture = new Texture2D;
    texture->updateImage(std::move(image), contentSize);
    return autoreleased(texture);
}

Texture2D* Texture2D::createDeferred(std::vector<std::uint8_t> encoded, int pixelsWide, int pixelsHigh) {
    auto* texture = new Texture2D;
    texture->pixelsWide_ = pixelsWide;
    texture->pixelsHigh_ = pixelsHigh;
    texture->contentSize_ = Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    texture->encoded_ = std::move(encoded);
    texture->changedWhole();
    return autoreleased(texture);
}

const std::vector<std::uint8_t>& Texture2D::getPixels() const {
    if (!pixels_.empty()) return pixels_;
    if (!encoded_.empty() && !decodeFailed_) {
        Image image;
        std::string error;
        // The size was fixed at creation, before decoding, so a decoded image of another size
        // counts as a failure.
        if (image.decode(encoded_.data(), encoded_.size(), error) && image.width() == pixelsWide_ &&
            image.height() == pixelsHigh_) {
            image.premultiplyAlpha();
            pixels_ = image.takePixels();
            opaque_ = allAlpha(pixels_, 255);
            transparent_ = allAlpha(pixels_, 0);
        } else {
            // Remembered so that later calls return the empty buffer instead of decoding and
            // warning again; updateImage resets it.
            decodeFailed_ = true;
            Log::warning("a deferred image cannot be decoded (%s); drawing nothing in its place",
                         error.c_str());
        }
    } else if (source_) {
        Image image = source_(pixelsWide_, pixelsHigh_);
        // Unlike a decoded file, a source has to deliver premultiplied pixels. An image of the
        // wrong size is dropped, and the next call asks the source again.
        if (image.width() == pixelsWide_ && image.height() == pixelsHigh_) pixels_ = image.takePixels();
    }
    return pixels_;
}

bool Texture2D::hasReleasedPixels() const {
    return pixels_.empty() && ((!encoded_.empty() && !decodeFailed_) || source_);
}

void Texture2D::releaseDecodedPixels() {
    if (pixels_.empty() || (encoded_.empty() && !source_)) return;
    pixels_.clear();
    pixels_.shrink_to_fit();
    for (PixelWrite& write : writes_) write.pixels = Image();
    // Writes up to this revision have just lost their own pixels; writesSince compares against it.
    releasedAt_ = revision_;
}

void Texture2D::setPixelSource(std::function<Image(int, int)> source) {
    source_ = std::move(source);
}

Texture2D* Texture2D::createRenderTarget(int pixelsWide, int pixelsHigh, Size contentSize) {
    auto* texture = new Texture2D;
    texture->pixelsWide_ = std::max(pixelsWide, 1);
    texture->pixelsHigh_ = std::max(pixelsHigh, 1);
    texture->contentSize_ = contentSize;
    texture->renderTarget_ = true;
    return autoreleased(texture);
}

Texture2D* Texture2D::createRegion(Texture2D* page, PixelRect rect, bool opaque, bool transparent) {
    auto* texture = new Texture2D;
    // Keeps the page alive as long as the region; the destructor gives this reference back.
    page->retain();
    texture->page_ = page;
    texture->pageRect_ = rect;
    texture->pixelsWide_ = rect.width;
    texture->pixelsHigh_ = rect.height;
    texture->contentSize_ = Size(static_cast<float>(rect.width), static_cast<float>(rect.height));
    texture->opaque_ = opaque;
    texture->transparent_ = transparent;
    return autoreleased(texture);
}

void Texture2D::updateImage(Image&& image, Size contentSize) {
    image.premultiplyAlpha();
    pixelsWide_ = image.width();
    pixelsHigh_ = image.height();
    contentSize_ = contentSize.width > 0 && contentSize.height > 0
                       ? contentSize
                       : Size(static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_));
    pixels_ = image.takePixels();
    opaque_ = allAlpha(pixels_, 255);
    transparent_ = allAlpha(pixels_, 0);
    encoded_.clear();
    decodeFailed_ = false;
    changedWhole();
}

void Texture2D::growRows(int pixelsHigh) {
    if (pixelsHigh <= pixelsHigh_ || page_ || renderTarget_) return;
    // Runs before the height changes, because a source is asked for the current size, and resizing
    // a released (empty) buffer would lose the existing rows.
    getPixels();
    // The width stays the same, so new rows simply follow the old ones: 2048 pixels wide, going
    // from 128 to 256 rows takes the buffer from 1 MiB to 2 MiB.
    pixels_.resize(static_cast<std::size_t>(pixelsWide_) * pixelsHigh * 4, 0);
    pixelsHigh_ = pixelsHigh;
    contentSize_ = Size(static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_));
    encoded_.clear();
    opaque_ = transparent_ = false;
    changedWhole();
}

void Texture2D::writePixels(int x, int y, const Image& premultiplied) {
    if (page_ || renderTarget_ || x < 0 || y < 0 || x + premultiplied.width() > pixelsWide_ ||
        y + premultiplied.height() > pixelsHigh_ || premultiplied.empty())
        return;
    // With 512 writes listed, the next one empties the list and marks a whole change, then records
    // itself one revision later. Whoever is behind that mark uploads everything.
    if (writes_.size() >= kMaxWrites) changedWhole();
    encoded_.clear();
    opaque_ = transparent_ = false;  // pages keep transparent gaps; what they hold is told by regions
    ++revision_;
    PixelWrite write{revision_, {x, y, premultiplied.width(), premultiplied.height()}, Image()};
    if (hasReleasedPixels()) {
        write.pixels = premultiplied;  // uploaded on its own; the source makes the whole page again
    } else {
        getPixels();
        for (int row = 0; row < premultiplied.height(); ++row)
            std::memcpy(pixels_.data() + (static_cast<std::size_t>(y + row) * pixelsWide_ + x) * 4,
                        premultiplied.pixel(0, row), static_cast<std::size_t>(premultiplied.width()) * 4);
    }
    writes_.push_back(std::move(write));
}

// After creation at revision 1 and writes 2 and 3, asking since 2 gives write 3, asking since 3
// gives true with an empty list, and asking since 0 gives false. The pointers lead into writes_,
// so they hold until the next write or whole change.
bool Texture2D::writesSince(unsigned revision, std::vector<const PixelWrite*>& out) const {
    out.clear();
    if (revision < wholeRevision_ || revision > revision_) return false;
    // Writes made before the pixels were released have nothing of their own left to upload.
    if (hasReleasedPixels() && revision < releasedAt_) return false;
    for (const PixelWrite& write : writes_)
        if (write.revision > revision) out.push_back(&write);
    return true;
}

void Texture2D::changedWhole() {
    ++revision_;
    wholeRevision_ = revision_;
    writes_.clear();
}

Texture2D::~Texture2D() {
    if (page_) page_->release();
}

}  // namespace engine
