#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace engine {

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
    ++texture->revision_;
    return autoreleased(texture);
}

const std::vector<std::uint8_t>& Texture2D::getPixels() const {
    if (!encoded_.empty()) {
        Image image;
        std::string error;
        if (image.decode(encoded_.data(), encoded_.size(), error) && image.width() == pixelsWide_ &&
            image.height() == pixelsHigh_) {
            image.premultiplyAlpha();
            pixels_ = image.takePixels();
        } else {
            Log::warning("a deferred image cannot be decoded (%s); drawing nothing in its place",
                         error.c_str());
        }
        encoded_.clear();
        encoded_.shrink_to_fit();
    }
    return pixels_;
}

Texture2D* Texture2D::createRenderTarget(int pixelsWide, int pixelsHigh, Size contentSize) {
    auto* texture = new Texture2D;
    texture->pixelsWide_ = std::max(pixelsWide, 1);
    texture->pixelsHigh_ = std::max(pixelsHigh, 1);
    texture->contentSize_ = contentSize;
    texture->renderTarget_ = true;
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
    encoded_.clear();
    ++revision_;
}

Texture2D::~Texture2D() = default;

}  // namespace engine
