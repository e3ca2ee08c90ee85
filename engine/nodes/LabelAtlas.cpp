/*
 * Turns a string into textured quads cut from a grid image. setString sizes the node and calls
 * rebuild, which stores the quads in node space; draw maps them through the current transform and
 * displayed colour into mapped_. Moving or tinting the label therefore needs no rebuild.
 */
#include "engine/nodes/LabelAtlas.h"

#include <algorithm>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startChar) {
    auto* label = autoreleased(new LabelAtlas);
    label->itemWidth_ = std::max(itemWidth, 0);
    label->itemHeight_ = std::max(itemHeight, 0);
    label->startChar_ = startChar;
    label->texture_ = TextureCache::getInstance().addImage(charMapFile);
    // The label holds its own reference, which the destructor gives back.
    if (label->texture_) label->texture_->retain();
    label->setAnchorPoint(Vec2(0, 0));
    // Comes last because rebuild reads the texture, cell size and start character set above.
    label->setString(text);
    return label;
}

LabelAtlas::~LabelAtlas() {
    if (texture_) texture_->release();
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize(Size(static_cast<float>(text_.size() * itemWidth_), static_cast<float>(itemHeight_)));
    rebuild();
}

void LabelAtlas::rebuild() {
    quads_.clear();
    // A cell size of 0, which create also makes of negative sizes, would divide by zero below.
    if (!texture_ || itemWidth_ <= 0 || itemHeight_ <= 0) return;
    const Size atlas = texture_->getContentSize();
    const int columns = static_cast<int>(atlas.width) / itemWidth_;
    const int rows = static_cast<int>(atlas.height) / itemHeight_;
    if (columns <= 0 || rows <= 0) return;
    const float w = static_cast<float>(itemWidth_), h = static_cast<float>(itemHeight_);
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // The cast keeps bytes above 127 from turning negative. With 16 columns, 12 × 16 cells and
        // start character 32, 'A' (65) gives index 33: column 1, row 2, so cellX is 12 and cellY
        // 32.
        int index = static_cast<unsigned char>(text_[i]) - startChar_;
        if (index < 0 || index >= columns * rows) continue;
        float cellX = static_cast<float>(index % columns) * w,
              cellY = static_cast<float>(index / columns) * h;
        UvRect uv{cellX / atlas.width, cellY / atlas.height, (cellX + w) / atlas.width,
                  (cellY + h) / atlas.height};
        RenderVertex quad[4];
        // Placed by its index in the string, so characters after a skipped one keep their
        // positions.
        makeQuad(AffineTransform::identity(), Rect(static_cast<float>(i) * w, 0, w, h), uv, Color4B(), quad);
        quads_.insert(quads_.end(), quad, quad + 4);
    }
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& transform) {
    if (quads_.empty()) return;
    mapVertices(transform, quads_, Color4B(getDisplayedColor(), getDisplayedOpacity()), mapped_);
    renderer.drawQuads(texture_, BlendMode::Normal, mapped_.data(), mapped_.size() / 4);
}

}  // namespace engine
