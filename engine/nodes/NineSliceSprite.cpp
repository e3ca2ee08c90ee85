/*
 * Builds up to nine textured quads in the node's own space from an image, its cap insets and the
 * content size, and draws them under the transform passed to draw. A change of size or insets runs
 * rebuild, which refills quads_ from scratch, so draw only has to map the stored vertices into
 * mapped_ and submit them. The texture is retained in create and released in the destructor.
 */
#include "engine/nodes/NineSliceSprite.h"

#include <algorithm>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

NineSliceSprite* NineSliceSprite::create(const std::string& filename) {
    return create(filename, Rect());
}

NineSliceSprite* NineSliceSprite::create(const std::string& filename, const Rect& capInsets) {
    auto* sprite = autoreleased(new NineSliceSprite);
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->texture_ = TextureCache::getInstance().addImage(filename);
    Size image;
    if (sprite->texture_) {
        sprite->texture_->retain();
        image = sprite->texture_->getContentSize();
    }
    sprite->insets_ = capInsets;
    // The qualified call skips the override, so the quads are built just once, below, when insets
    // and size are both in place.
    sprite->Node::setContentSize(image);
    sprite->rebuild();
    return sprite;
}

NineSliceSprite::~NineSliceSprite() {
    if (texture_) texture_->release();
}

void NineSliceSprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    rebuild();
}

void NineSliceSprite::setCapInsets(const Rect& capInsets) {
    insets_ = capInsets;
    rebuild();
}

void NineSliceSprite::rebuild() {
    quads_.clear();
    if (!texture_) return;
    const Size image = texture_->getContentSize();
    const Size size = getContentSize();
    if (image.width <= 0 || image.height <= 0 || size.width <= 0 || size.height <= 0) return;
    Rect middle = insets_;
    if (middle.size.width <= 0 || middle.size.height <= 0)
        middle = Rect(image.width / 3, image.height / 3, image.width / 3, image.height / 3);
    // Image edges of the three columns and rows (rows from the top, as the image is stored).
    const float left = std::clamp(middle.getMinX(), 0.0f, image.width);
    // Limiting this to what the left column leaves keeps the columns from overlapping. A 30-wide
    // image with a middle from x 10 to 20 gives left 10 and right 10.
    const float right = std::clamp(image.width - middle.getMaxX(), 0.0f, image.width - left);
    const float top = std::clamp(middle.getMinY(), 0.0f, image.height);
    const float bottom = std::clamp(image.height - middle.getMaxY(), 0.0f, image.height - top);
    // Caps of 10 and 10 in a width of 15 give 0.75, so each is drawn 7.5 wide and the middle
    // column gets no width.
    const float shrinkX = left + right > size.width ? size.width / (left + right) : 1;
    const float shrinkY = top + bottom > size.height ? size.height / (top + bottom) : 1;

    const float xs[4] = {0, left * shrinkX, size.width - right * shrinkX, size.width};
    const float ys[4] = {size.height, size.height - top * shrinkY, bottom * shrinkY, 0};  // top row first
    const float us[4] = {0, left / image.width, (image.width - right) / image.width, 1};
    const float vs[4] = {0, top / image.height, (image.height - bottom) / image.height, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect cell(xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]);
            // An empty column or row adds no quad, so quads_ may hold fewer than nine.
            if (cell.size.width <= 0 || cell.size.height <= 0) continue;
            RenderVertex quad[4];
            // Position and colour are applied in draw, so moving or fading the node needs no
            // rebuild.
            makeQuad(AffineTransform::identity(), cell, UvRect{us[col], vs[row], us[col + 1], vs[row + 1]},
                     Color4B(), quad);
            quads_.insert(quads_.end(), quad, quad + 4);
        }
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (quads_.empty()) return;
    mapVertices(transform, quads_, Color4B(getDisplayedColor(), getDisplayedOpacity()), mapped_);
    renderer.drawQuads(texture_, BlendMode::Normal, mapped_.data(), mapped_.size() / 4);
}

}  // namespace engine
