#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Widget.h"

namespace engine {

// A container widget, optionally filled with a colour and/or a background image stretched over it.
// Its anchor is its lower-left corner.
class Panel : public Widget {
public:
    static Panel* create();

    void setBackgroundColor(const Color4B& color) { background_ = color; }
    const Color4B& getBackgroundColor() const { return background_; }
    void setBackgroundImage(const std::string& file);

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Panel();

private:
    Color4B background_{0, 0, 0, 0};
    Sprite* image_ = nullptr;
};

}  // namespace engine
