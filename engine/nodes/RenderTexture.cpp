/*
 * Wraps a render target and the sprite that shows it. begin and end switch the renderer to the
 * target and back, and begun_ keeps the two paired even when there is no renderer. The sprite is
 * held by a retain and is not a child, so drawing, enter and exit are passed on to it by hand.
 */
#include "engine/nodes/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Assert.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto* rt = autoreleased(new RenderTexture);
    // The scale is at least 1, and rounding up leaves room for a partial pixel: 101 points at 1.5
    // need 152 pixels.
    const float scale = std::max(1.0f, Director::getInstance()->getContentScale());
    Size points(static_cast<float>(width), static_cast<float>(height));
    Texture2D* texture =
        Texture2D::createRenderTarget(static_cast<int>(std::ceil(points.width * scale)),
                                      static_cast<int>(std::ceil(points.height * scale)), points);
    rt->sprite_ = Sprite::createWithTexture(texture);
    rt->sprite_->retain();
    rt->sprite_->setFlippedY(true);
    // Puts the sprite's centre in the middle of the node, so the image fills the content
    // rectangle.
    rt->sprite_->setPosition(points.width / 2, points.height / 2);
    rt->setContentSize(points);
    rt->setAnchorPoint(Vec2(0.5f, 0.5f));
    return rt;
}

RenderTexture::~RenderTexture() {
    if (sprite_) sprite_->release();
}

Texture2D* RenderTexture::getTexture() const {
    return sprite_->getTexture();
}

void RenderTexture::begin() {
    ENGINE_ASSERT(!begun_, "RenderTexture::begin twice without end");
    // Where the assert does not halt the program, a second begin is ignored and the target is not
    // opened twice.
    if (begun_) return;
    begun_ = true;
    if (Renderer* r = Director::getInstance()->getRenderer()) r->beginRenderTarget(*getTexture());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) return;
    if (begun_) {
        renderer->clearRenderTarget(r, g, b, a);
        return;
    }
    // Outside begin and end the target is opened just for this clear; begun_ stays false.
    renderer->beginRenderTarget(*getTexture());
    renderer->clearRenderTarget(r, g, b, a);
    renderer->endRenderTarget();
}

void RenderTexture::visitNode(Node* node) {
    ENGINE_ASSERT(begun_, "RenderTexture::visitNode outside begin and end");
    if (!node || !begun_) return;
    // The node's own transform places it; its parents do not take part.
    if (Renderer* r = Director::getInstance()->getRenderer()) node->visit(*r, AffineTransform::identity());
}

void RenderTexture::end() {
    ENGINE_ASSERT(begun_, "RenderTexture::end without begin");
    if (!begun_) return;
    begun_ = false;
    if (Renderer* r = Director::getInstance()->getRenderer()) r->endRenderTarget();
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& transform) {
    // Displayed opacity and colour do not reach the sprite through the node tree, so they are
    // copied before each draw.
    sprite_->setOpacity(getDisplayedOpacity());
    sprite_->setColor(getDisplayedColor());
    sprite_->visit(renderer, transform);
}

void RenderTexture::onEnter() {
    Node::onEnter();
    sprite_->onEnter();
}

// Mirrors onEnter in reverse: the sprite leaves before the node does.
void RenderTexture::onExit() {
    sprite_->onExit();
    Node::onExit();
}

}  // namespace engine
