#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class LabelAtlas;

// Text from a character atlas (cells of itemWidth × itemHeight, the first showing startChar). The
// size follows the text.
class AtlasLabel : public Widget {
public:
    static AtlasLabel* create(const std::string& text, const std::string& charMap, int itemWidth,
                              int itemHeight, int startChar);

    void setStringValue(const std::string& text);
    const std::string& getStringValue() const;

protected:
    AtlasLabel() = default;

private:
    LabelAtlas* label_ = nullptr;
};

}  // namespace engine
