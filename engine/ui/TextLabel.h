#pragma once

#include <string>

#include "engine/render/TextRasterizer.h"
#include "engine/ui/Widget.h"

namespace engine {

class LabelTTF;

// Text in a TrueType font. With a box (setTextBox) it wraps and aligns inside the box, which is
// then its size; without, it is as large as its text.
class TextLabel : public Widget {
public:
    static TextLabel* create(const std::string& text, const std::string& font, float fontSize);

    void setText(const std::string& text);
    const std::string& getText() const;
    void setTextColor(const Color3B& color);
    void setTextBox(const Size& box, TextHAlignment hAlign, TextVAlignment vAlign);

protected:
    TextLabel() = default;

private:
    void refit();
    LabelTTF* label_ = nullptr;
};

}  // namespace engine
