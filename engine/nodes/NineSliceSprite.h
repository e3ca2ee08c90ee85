#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// An image cut into three columns and three rows by its cap insets: at any content size the
// corners keep their size, the edges stretch along their length and the middle both ways. When the
// size is smaller than two corners, the corners shrink to fit. The insets are the middle
// rectangle, in image points from the top-left corner; without them the image is cut in thirds.
class NineSliceSprite : public Node {
public:
    static NineSliceSprite* create(const std::string& filename);
    static NineSliceSprite* create(const std::string& filename, const Rect& capInsets);

    void setContentSize(const Size& size) override;
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Rect& getCapInsets() const { return insets_; }
    void setCapInsets(const Rect& capInsets);
    Texture2D* getTexture() const { return texture_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    NineSliceSprite() = default;
    ~NineSliceSprite() override;

private:
    void rebuild();

    Texture2D* texture_ = nullptr;
    Rect insets_;
    std::vector<RenderVertex> quads_;
    std::vector<RenderVertex> mapped_;
};

}  // namespace engine
