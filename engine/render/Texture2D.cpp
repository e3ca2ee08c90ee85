#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/render/Image.h"

namespace engine {

Texture2D* Texture2D::createWithImage(Image&& image, Size contentSize) {
    auto* texture = new Texture2D;
    texture->updateImage(std::move(image), contentSize);
    return autoreleased(texture);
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
    ++revision_;
}

Texture2D::~Texture2D() = default;

}  // namespace engine
