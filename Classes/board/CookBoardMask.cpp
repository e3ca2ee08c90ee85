/*
 * Draws a baked picture over the board, but only in the areas that the opaque floor tiles leave
 * over. setPicture() collects the rectangles of those tiles, subtracts them from the picture's
 * area and keeps one quad for each remaining rectangle. draw() then only maps these stored quads
 * through the node's transform and hands them to the renderer, so the geometry changes only when
 * setPicture() is called again.
 */
#include "Classes/board/CookBoardMask.h"

#include <algorithm>

#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace {

// World rectangles of the opaque upright pictures in a tree: where a stencil drawn from it is
// marked whole.
void opaqueRects(engine::Node* node, const engine::AffineTransform& parent, std::vector<engine::Rect>& out) {
    // Returning here also leaves out the children, which are not shown under a hidden node.
    if (!node->isVisible()) return;
    const engine::AffineTransform world = parent * node->nodeToParentTransform();
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        engine::Texture2D* texture = sprite->getTexture();
        const engine::Size size = sprite->getTextureRect().size;
        // Each condition is needed for the tile to cover its rectangle fully. With b and c at 0
        // there is no rotation or skew, so the transformed tile is still an upright rectangle.
        if (texture && texture->isOpaque() && sprite->getDisplayedOpacity() == 255 &&
            sprite->getBlendMode() == engine::BlendMode::Normal && world.b == 0 && world.c == 0 &&
            size.width > 0 && size.height > 0)
            out.push_back(world.apply(engine::Rect(0, 0, size.width, size.height)));
    }
    for (engine::Node* child : node->getChildren()) opaqueRects(child, world, out);
}

// The parts of `area` outside every rectangle of `holes`: slabs between the rectangles' edges,
// each cut across where holes span it whole.
std::vector<engine::Rect> outside(const engine::Rect& area, const std::vector<engine::Rect>& holes) {
    // For an area of 100 x 100 and one hole at x 20 to 60, y 30 to 50, the edges are 0, 30, 50 and
    // 100. The outer slabs stay whole and the middle one is split into x 0 to 20 and 60 to 100,
    // four rectangles in all.
    std::vector<float> ys{area.getMinY(), area.getMaxY()};
    for (const engine::Rect& h : holes)
        for (float y : {h.getMinY(), h.getMaxY()})
            if (y > area.getMinY() && y < area.getMaxY()) ys.push_back(y);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<engine::Rect> out;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const float y0 = ys[i], y1 = ys[i + 1];
        std::vector<std::pair<float, float>> cut;
        // Every hole edge inside the area is also a slab edge, so a hole either spans a slab's
        // full height or misses it.
        for (const engine::Rect& h : holes)
            if (h.getMinY() <= y0 && h.getMaxY() >= y1) cut.emplace_back(h.getMinX(), h.getMaxX());
        std::sort(cut.begin(), cut.end());
        float x = area.getMinX();
        for (const auto& [from, to] : cut) {
            if (from > x) out.emplace_back(x, y0, std::min(from, area.getMaxX()) - x, y1 - y0);
            // The larger value is kept because holes may overlap: after 20 to 60, a hole from 40
            // to 50 must not move x back to 50.
            x = std::max(x, to);
            if (x >= area.getMaxX()) break;
        }
        if (x < area.getMaxX()) out.emplace_back(x, y0, area.getMaxX() - x, y1 - y0);
    }
    return out;
}

}  // namespace

CookBoardMask* CookBoardMask::create() {
    return engine::autoreleased(new CookBoardMask);
}

CookBoardMask::~CookBoardMask() {
    if (target_) target_->release();
    if (drawn_) drawn_->release();
}

void CookBoardMask::setPicture(engine::Texture2D* picture, engine::Node* floor, bool opaque) {
    // Retained before the old picture is released, since both may be the same object and the
    // release could free it.
    if (picture) picture->retain();
    if (target_) target_->release();
    if (drawn_) drawn_->release();
    target_ = picture;
    drawn_ = nullptr;
    shown_.clear();
    local_.clear();
    if (!picture) return;
    const engine::Size size = picture->getContentSize();
    setContentSize(size);
    drawn_ = opaque ? engine::Texture2D::createRegion(
                          picture, {0, 0, picture->getPixelsWide(), picture->getPixelsHigh()}, true, false)
                    : picture;
    // Holds a reference of its own even when it is the picture itself, to match the separate
    // releases of target_ and drawn_.
    drawn_->retain();
    std::vector<engine::Rect> marked;
    if (floor) opaqueRects(floor, engine::AffineTransform::identity(), marked);
    shown_ = outside(engine::Rect(0, 0, size.width, size.height), marked);
    for (const engine::Rect& r : shown_) {
        // The picture covers the board's visible area; its first stored row is the bottom one.
        const engine::UvRect uv{r.getMinX() / size.width, r.getMaxY() / size.height, r.getMaxX() / size.width,
                                r.getMinY() / size.height};
        engine::RenderVertex quad[4];
        engine::makeQuad(engine::AffineTransform::identity(), r, uv, engine::Color4B(255, 255, 255, 255),
                         quad);
        local_.insert(local_.end(), quad, quad + 4);
    }
}

void CookBoardMask::draw(engine::Renderer& renderer, const engine::AffineTransform& transform) {
    if (!drawn_ || local_.empty()) return;
    // The stored vertices are white, so the node's current colour and opacity can be applied at
    // each draw without rebuilding them.
    engine::mapVertices(transform, local_, engine::Color4B(getDisplayedColor(), getDisplayedOpacity()),
                        mapped_);
    renderer.drawQuads(drawn_, engine::BlendMode::Normal, mapped_.data(), mapped_.size() / 4);
}
