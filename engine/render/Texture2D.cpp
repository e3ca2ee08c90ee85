#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace engine {

namespace {

constexpr std::size_t kMaxRowChanges = 64;  // beyond these a renderer uploads the whole texture

bool allOpaque(const std::vector<std::uint8_t>& pixels) {
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] != 255) return false;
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
    if (pixels_.empty() && !encoded_.empty() && !decodeFailed_) {
        Image image;
        std::string error;
        if (image.decode(encoded_.data(), encoded_.size(), error) && image.width() == pixelsWide_ &&
            image.height() == pixelsHigh_) {
            image.premultiplyAlpha();
            pixels_ = image.takePixels();
            opaque_ = allOpaque(pixels_);
        } else {
            decodeFailed_ = true;
            Log::warning("a deferred image cannot be decoded (%s); drawing nothing in its place",
                         error.c_str());
        }
    }
    return pixels_;
}

void Texture2D::releaseDecodedPixels() {
    if (encoded_.empty() || pixels_.empty()) return;
    pixels_.clear();
    pixels_.shrink_to_fit();
}

Texture2D* Texture2D::createRenderTarget(int pixelsWide, int pixelsHigh, Size contentSize) {
    auto* texture = new Texture2D;
    texture->pixelsWide_ = std::max(pixelsWide, 1);
    texture->pixelsHigh_ = std::max(pixelsHigh, 1);
    texture->contentSize_ = contentSize;
    texture->renderTarget_ = true;
    return autoreleased(texture);
}

Texture2D* Texture2D::createRegion(Texture2D* page, PixelRect rect, bool opaque) {
    auto* texture = new Texture2D;
    page->retain();
    texture->page_ = page;
    texture->pageRect_ = rect;
    texture->pixelsWide_ = rect.width;
    texture->pixelsHigh_ = rect.height;
    texture->contentSize_ = Size(static_cast<float>(rect.width), static_cast<float>(rect.height));
    texture->opaque_ = opaque;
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
    opaque_ = allOpaque(pixels_);
    encoded_.clear();
    decodeFailed_ = false;
    changedWhole();
}

void Texture2D::growRows(int pixelsHigh) {
    if (pixelsHigh <= pixelsHigh_ || page_ || renderTarget_) return;
    getPixels();
    pixels_.resize(static_cast<std::size_t>(pixelsWide_) * pixelsHigh * 4, 0);
    pixelsHigh_ = pixelsHigh;
    contentSize_ = Size(static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_));
    encoded_.clear();
    opaque_ = false;
    changedWhole();
}

void Texture2D::writePixels(int x, int y, const Image& premultiplied) {
    if (page_ || renderTarget_) return;
    getPixels();
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + premultiplied.width(), pixelsWide_);
    const int y1 = std::min(y + premultiplied.height(), pixelsHigh_);
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0; row < y1; ++row)
        std::memcpy(pixels_.data() + (static_cast<std::size_t>(row) * pixelsWide_ + x0) * 4,
                    premultiplied.pixel(x0 - x, row - y), static_cast<std::size_t>(x1 - x0) * 4);
    encoded_.clear();
    opaque_ = false;  // pages keep transparent gaps
    ++revision_;
    if (rowChanges_.size() >= kMaxRowChanges) {
        changedWhole();
        return;
    }
    rowChanges_.push_back({revision_, y0, y1 - y0});
}

bool Texture2D::changedRowsSince(unsigned revision, int& firstRow, int& rowCount) const {
    if (revision < wholeRevision_ || revision > revision_) return false;
    int top = pixelsHigh_, bottom = 0;
    for (const RowChange& change : rowChanges_)
        if (change.revision > revision) {
            top = std::min(top, change.firstRow);
            bottom = std::max(bottom, change.firstRow + change.rowCount);
        }
    firstRow = top < bottom ? top : 0;
    rowCount = std::max(bottom - top, 0);
    return true;
}

void Texture2D::changedWhole() {
    ++revision_;
    wholeRevision_ = revision_;
    rowChanges_.clear();
}

Texture2D::~Texture2D() {
    if (page_) page_->release();
}

}  // namespace engine
