/*
 * Draws a panel's colour as one untextured quad over its content size, while the background image
 * is a separate display sprite, created on first use and then reused.
 */
#include "engine/ui/Panel.h"

#include "engine/render/RenderVertex.h"

namespace engine {

Panel* Panel::create() {
    return autoreleased(new Panel);
}

Panel::Panel() {
    setAnchorPoint(Vec2());
}

void Panel::setBackgroundImage(const std::string& file) {
    if (!image_) image_ = addDisplay();
    showImage(image_, file, false);
}

void Panel::draw(Renderer& renderer, const AffineTransform& transform) {
    if (background_.a == 0) return;
    const Size& size = getContentSize();
    // The alpha is scaled by the displayed opacity: 200 at opacity 128 gives 25600 / 255,
    // truncated to 100.
    Color4B color(background_.r, background_.g, background_.b,
                  static_cast<std::uint8_t>(background_.a * getDisplayedOpacity() / 255));
    RenderVertex quad[4];
    makeQuad(transform, Rect(0, 0, size.width, size.height), UvRect(), color, quad);
    renderer.drawQuads(nullptr, BlendMode::Normal, quad, 1);
}

}  // namespace engine
