/*
 * Draws a node's children inside a scissor rectangle that matches its content size.
 */
#include "tools/cook-gallery/ClipBox.h"

#include "engine/render/Renderer.h"

namespace gallery {

ClipBox* ClipBox::create(const engine::Size& size) {
    auto* box = engine::autoreleased(new ClipBox);
    box->setContentSize(size);
    return box;
}

void ClipBox::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) {
    if (!isVisible()) return;
    const engine::AffineTransform world = parentTransform * nodeToParentTransform();
    // The scissor needs the world rectangle, whereas Node::visit gets the parent's transform and
    // adds this node's own. Each push needs its pop.
    renderer.pushScissor(world.apply(engine::Rect(0, 0, getContentSize().width, getContentSize().height)));
    Node::visit(renderer, parentTransform);
    renderer.popScissor();
}

}  // namespace gallery
