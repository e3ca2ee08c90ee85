/*
 * Shows atlas text through a LabelAtlas child, which holds the string. The widget has a content
 * size of its own, so it is copied from the child at creation and again after each change of text;
 * other changes to the child's size need the same copy.
 */
#include "engine/ui/AtlasLabel.h"

#include "engine/nodes/LabelAtlas.h"

namespace engine {

AtlasLabel* AtlasLabel::create(const std::string& text, const std::string& charMap, int itemWidth,
                               int itemHeight, int startChar) {
    auto* label = new AtlasLabel;
    label->label_ = LabelAtlas::create(text, charMap, itemWidth, itemHeight, startChar);
    label->label_->setAnchorPoint(Vec2());
    label->addChild(label->label_, kDisplayZ);
    label->setContentSize(label->label_->getContentSize());
    return autoreleased(label);
}

void AtlasLabel::setStringValue(const std::string& text) {
    label_->setString(text);
    setContentSize(label_->getContentSize());
}

const std::string& AtlasLabel::getStringValue() const {
    return label_->getString();
}

}  // namespace engine
