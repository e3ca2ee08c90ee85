/*
 * Draws a texture, or a rectangle of it, as a single quad tinted with the node's displayed colour
 * and opacity. The sprite holds one reference on its texture, and each texture change resets the
 * rectangle to the whole image, so a partial rectangle has to be set afterwards. When drawing, the
 * rectangle gives both the quad's size and its texture coordinates.
 */
#include "engine/nodes/Sprite.h"

#include <utility>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return autoreleased(new Sprite);
}

Sprite* Sprite::create(const std::string& filename) {
    Sprite* sprite = create();
    sprite->setTexture(filename);
    return sprite;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    Sprite* sprite = create();
    sprite->setTexture(filename);
    // Without a texture the rectangle is not applied, so a failed load keeps a zero size.
    if (sprite->texture_) sprite->setTextureRect(rect);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    Sprite* sprite = createWithTexture(texture);
    if (texture) sprite->setTextureRect(rect);
    return sprite;
}

Sprite::Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

void Sprite::setTexture(Texture2D* texture) {
    // Retaining before releasing keeps the texture alive when the same one is set again and this
    // sprite holds its last reference.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    Size size = texture ? texture->getContentSize() : Size();
    setTextureRect(Rect(0, 0, size.width, size.height));
}

void Sprite::setTexture(const std::string& filename) {
    setTexture(TextureCache::getInstance().addImage(filename));
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

UvRect Sprite::uvRect() const {
    // Dereferences the texture, so callers must check it first, as draw does.
    Size size = texture_->getContentSize();
    UvRect uv;
    if (size.width > 0 && size.height > 0) {
        // A rectangle from x 32 to 64 in a texture 128 wide gives 0.25 to 0.5; flipped in x it
        // gives 0.5 to 0.25, with the quad itself unmoved.
        uv.left = rect_.getMinX() / size.width;
        uv.right = rect_.getMaxX() / size.width;
        uv.top = rect_.getMinY() / size.height;
        uv.bottom = rect_.getMaxY() / size.height;
    }
    if (flippedX_) std::swap(uv.left, uv.right);
    if (flippedY_) std::swap(uv.top, uv.bottom);
    return uv;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    RenderVertex quad[4];
    makeQuad(transform, quadRect(), uvRect(), Color4B(getDisplayedColor(), getDisplayedOpacity()), quad);
    renderer.drawQuads(texture_, blend_, quad, 1);
}

}  // namespace engine
