/*
 * Fills the layer's rectangle with a single untextured quad. The creation colour is split into
 * node colour and opacity, and draw joins their displayed values again.
 */
#include "engine/nodes/LayerColor.h"

namespace engine {

LayerColor* LayerColor::create() {
    return create(Color4B(0, 0, 0, 0));
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = autoreleased(new LayerColor);
    layer->setColor(Color3B(color.r, color.g, color.b));
    layer->setOpacity(color.a);
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = create(color);
    layer->setContentSize(Size(width, height));
    return layer;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
    const Size& size = getContentSize();
    // An empty or fully transparent layer submits nothing, as with create() without arguments
    // until its opacity is raised.
    if (size.width <= 0 || size.height <= 0 || getDisplayedOpacity() == 0) return;
    RenderVertex quad[4];
    makeQuad(transform, Rect(0, 0, size.width, size.height), UvRect(),
             Color4B(getDisplayedColor(), getDisplayedOpacity()), quad);
    renderer.drawQuads(nullptr, blend_, quad, 1);
}

}  // namespace engine
