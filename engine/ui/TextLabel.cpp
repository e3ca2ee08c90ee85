/*
 * Wraps a LabelTTF child and copies its content size to the widget through refit, which must
 * follow each change that can alter the text's extent.
 */
#include "engine/ui/TextLabel.h"

#include "engine/nodes/LabelTTF.h"

namespace engine {

TextLabel* TextLabel::create(const std::string& text, const std::string& font, float fontSize) {
    auto* label = new TextLabel;
    label->label_ = LabelTTF::create(text, font, fontSize);
    label->label_->setAnchorPoint(Vec2());
    // Added with addChild rather than addDisplay, so fitDisplays does not stretch the text.
    label->addChild(label->label_, kDisplayZ);
    label->refit();
    return autoreleased(label);
}

void TextLabel::setText(const std::string& text) {
    label_->setString(text);
    refit();
}

const std::string& TextLabel::getText() const {
    return label_->getString();
}

void TextLabel::setTextColor(const Color3B& color) {
    label_->setColor(color);
}

void TextLabel::setTextBox(const Size& box, TextHAlignment hAlign, TextVAlignment vAlign) {
    label_->setDimensions(box);
    label_->setHorizontalAlignment(hAlign);
    label_->setVerticalAlignment(vAlign);
    refit();
}

void TextLabel::refit() {
    setContentSize(label_->getContentSize());
}

}  // namespace engine
