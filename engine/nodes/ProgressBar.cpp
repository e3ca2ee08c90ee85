/*
 * Draws a horizontal share of a sprite's image as one quad, cutting the rectangle and its texture
 * coordinates by the same fraction so that the image is cropped, not squeezed. The sprite is
 * retained as a source of texture, coordinates and blend mode; it is not added as a child.
 */
#include "engine/nodes/ProgressBar.h"

#include <algorithm>

#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine {

ProgressBar* ProgressBar::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* bar = autoreleased(new ProgressBar);
    bar->setAnchorPoint(Vec2(0.5f, 0.5f));
    bar->setSprite(sprite);
    return bar;
}

ProgressBar* ProgressBar::create(const std::string& filename) {
    return create(Sprite::create(filename));
}

ProgressBar::~ProgressBar() {
    if (sprite_) sprite_->release();
}

// The new sprite is retained first, so setting the current one again cannot destroy it. Null
// leaves an empty size.
void ProgressBar::setSprite(Sprite* sprite) {
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressBar::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressBar::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0) return;
    const Size size = sprite_->getTextureRect().size;
    const float fraction = percentage_ / 100;
    const float shown = size.width * fraction;
    UvRect uv = sprite_->getTextureCoords();
    const float uSpan = uv.right - uv.left;
    Rect rect(0, 0, shown, size.height);
    if (reverse_) {
        // At 25 percent of a 200-wide image, 50 points are shown starting at x 150, with the last
        // quarter of the u range.
        rect.origin.x = size.width - shown;
        uv.left = uv.right - uSpan * fraction;
    } else {
        uv.right = uv.left + uSpan * fraction;
    }
    RenderVertex quad[4];
    makeQuad(transform, rect, uv, Color4B(getDisplayedColor(), getDisplayedOpacity()), quad);
    renderer.drawQuads(sprite_->getTexture(), sprite_->getBlendMode(), quad, 1);
}

}  // namespace engine
