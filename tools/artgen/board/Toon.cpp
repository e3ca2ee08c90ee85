/*
 * Shades shapes as toy-like bodies with layered fills. A call to body() lays the shadow first and
 * then hands over to part(), whose layers each cover the one before.
 */
#include "tools/artgen/board/Toon.h"

#include <algorithm>

namespace artgen {

Toon::Palette Toon::from(Color base) {
    // A positive amount lightens and a negative one darkens, so the outline at -0.62 ends darker
    // than the shaded side at -0.35.
    return {base.shade(0.45f), base, base.shade(-0.35f), base.shade(-0.62f)};
}

void Toon::dropShadow(Canvas& c, const Shape& shape, float strength) {
    c.shadow(shape, Color::black(strength), 3.5f, {1.5f, 3.5f});
}

void Toon::part(Canvas& c, const Shape& shape, const Palette& p, float outline, bool glossy) {
    const Rect& b = shape.bounds();
    Vec2 size{b.maxX - b.minX, b.maxY - b.minY};
    Vec2 lightAt{b.minX + size.x * 0.3f, b.minY + size.y * 0.25f};
    float reach = std::max(size.x, size.y) * 0.95f;
    c.fill(shape, Paint::radial(lightAt, reach, {{0, p.light}, {0.45f, p.base}, {1, p.dark}}));
    // A crescent of shade along the bottom right keeps the body round.
    Shape inner = shape - shape.translated({-size.x * 0.07f, -size.y * 0.09f});
    // Atop keeps the shade within pixels that are already painted, so this must follow the base
    // fill.
    c.fill(inner, p.dark, 0.55f, Blend::Atop);
    if (outline > 0) c.fill(shape.outline(outline * 0.5f) & shape.inflated(outline * 0.5f), p.outline);
    if (glossy)
        c.gloss({b.minX + size.x * 0.34f, b.minY + size.y * 0.27f}, {size.x * 0.2f, size.y * 0.13f}, 0.75f);
}

void Toon::body(Canvas& c, const Shape& shape, const Palette& p, float outline, bool glossy) {
    dropShadow(c, shape);
    part(c, shape, p, outline, glossy);
}

Shape Toon::sparkle(Vec2 centre, float radius, float waist, float rotation) {
    std::vector<Vec2> pts;
    // Eight points, 45 degrees apart: even ones are tips, odd ones notches. With radius 10 and
    // waist 0.18 the notches lie 1.8 from the centre.
    for (int i = 0; i < 8; ++i) {
        float r = i % 2 == 0 ? radius : radius * waist;
        pts.push_back(centre + Vec2::polar(r, rotation - kPi / 2 + kPi * i / 4));
    }
    return Shape::polygon(pts);
}

}  // namespace artgen
