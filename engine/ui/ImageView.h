#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

// A widget showing one image; loadTexture shows another (the size follows the image unless fixed).
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file);

    void loadTexture(const std::string& file);
    const std::string& getImage() const { return file_; }

protected:
    ImageView();

private:
    Sprite* display_;
    std::string file_;
};

}  // namespace engine
