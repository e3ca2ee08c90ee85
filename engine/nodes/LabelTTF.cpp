/*
 * Draws text as a sprite whose image is made late. Changes that can affect the size go through
 * relayout, which measures at once and drops the old texture, while the alignment setters only
 * raise dirty_. draw makes a new image when dirty_ is set or the display scale has changed, then
 * leaves the drawing to Sprite.
 */
#include "engine/nodes/LabelTTF.h"

#include <algorithm>

#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

namespace engine {

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = autoreleased(new LabelTTF);
    label->text_ = text;
    label->style_ = TextStyle{fontName, fontSize, dimensions, hAlign, vAlign};
    label->relayout();
    return label;
}

void LabelTTF::relayout() {
    dirty_ = true;
    Size size = TextRasterizer::measure(text_, style_);
    // The old image no longer matches the text or style; until the next draw the label has only
    // its new size.
    setTexture(nullptr);
    setTextureRect(Rect(0, 0, size.width, size.height));
}

void LabelTTF::setString(const std::string& text) {
    // Setting the same text again, as a per-frame update may do, keeps the finished image.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void LabelTTF::setFontName(const std::string& fontName) {
    style_.fontName = fontName;
    relayout();
}

void LabelTTF::setFontSize(float fontSize) {
    style_.fontSize = fontSize;
    relayout();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    style_.dimensions = dimensions;
    relayout();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    style_.hAlign = alignment;
    // Alignment is taken not to alter the measured size, so only the image is redone.
    dirty_ = true;
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    style_.vAlign = alignment;
    dirty_ = true;
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& transform) {
    // Sharp on large windows: the image follows the display's pixels per point.
    float scale = std::max(1.0f, Director::getInstance()->getContentScale());
    // With the floor of 1, content scales 0.5 and 1 share an image, while going from 1 to 2 makes
    // a new one.
    if (dirty_ || scale != drawnScale_) {
        dirty_ = false;
        drawnScale_ = scale;
        Size size;
        Image image = TextRasterizer::rasterize(text_, style_, scale, size);
        // An empty image leaves no texture; dirty_ is already down, so later draws at this scale
        // do not try again.
        setTexture(image.empty() ? nullptr : Texture2D::createWithImage(std::move(image), size));
        setTextureRect(Rect(0, 0, size.width, size.height));
    }
    Sprite::draw(renderer, transform);
}

}  // namespace engine
