#pragma once

#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

// Text in a TrueType font, drawn in the node's colour. With dimensions the text wraps to their
// width and is aligned inside them; without, the label is as large as its text. The font name is
// a file found through FileUtils; a missing one falls back to the default rounded font (see
// FontCache). The size is known at once; the image is drawn when the label is first drawn, at the
// display's resolution.
class LabelTTF : public Sprite {
public:
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign,
                            TextVAlignment vAlign = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return style_.fontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return style_.fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return style_.dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return style_.hAlign; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return style_.vAlign; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    LabelTTF() = default;

private:
    void relayout();

    std::string text_;
    TextStyle style_;
    bool dirty_ = true;
    float drawnScale_ = 0;
};

}  // namespace engine
