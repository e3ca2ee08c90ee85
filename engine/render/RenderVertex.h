#pragma once

#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"

namespace engine {

// One corner of a textured quad: world position, texture coordinates (0-1, v = 0 at the first
// stored row) and a straight colour.
struct RenderVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Color4B color;
};

// Texture coordinates of a quad's corners.
struct UvRect {
    float left = 0, top = 0, right = 1, bottom = 1;
};

// Writes the four corners of `rect` (node space) mapped by `transform`, in the order every quad
// uses: bottom-left, bottom-right, top-right, top-left.
inline void makeQuad(const AffineTransform& transform, const Rect& rect, const UvRect& uv, Color4B color,
                     RenderVertex out[4]) {
    const float x0 = rect.getMinX(), x1 = rect.getMaxX(), y0 = rect.getMinY(), y1 = rect.getMaxY();
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const float us[4] = {uv.left, uv.right, uv.right, uv.left};
    const float vs[4] = {uv.bottom, uv.bottom, uv.top, uv.top};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = transform.apply(corners[i]);
        out[i] = {p.x, p.y, us[i], vs[i], color};
    }
}

// Maps vertices built in node space to world space, all in one colour.
inline void mapVertices(const AffineTransform& transform, const std::vector<RenderVertex>& local,
                        Color4B color, std::vector<RenderVertex>& out) {
    out.resize(local.size());
    for (std::size_t i = 0; i < local.size(); ++i) {
        Vec2 p = transform.apply(Vec2(local[i].x, local[i].y));
        out[i] = {p.x, p.y, local[i].u, local[i].v, color};
    }
}

}  // namespace engine
