#pragma once

#include <string>

#include "tools/artgen/canvas/Canvas.h"

namespace artgen {

// Turns a canvas into file bytes through stb_image_write, whose encoders are deterministic.
class ImageEncoder {
public:
    // PNG with straight alpha.
    static std::string png(const Canvas& canvas);
    // Baseline JPEG of the canvas over an opaque backdrop; quality 1..100.
    static std::string jpeg(const Canvas& canvas, int quality = 92, Color backdrop = Color::black());
};

}  // namespace artgen
