#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// Text drawn from a character atlas: an image of equal cells of `itemWidth` × `itemHeight` points,
// left to right and then top to bottom, the first cell showing `startChar`. A character outside the
// atlas leaves its cell empty. The content size is the text's length in cells by one cell.
class LabelAtlas : public Node {
public:
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture2D* getTexture() const { return texture_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    LabelAtlas() = default;
    ~LabelAtlas() override;

private:
    void rebuild();

    std::string text_;
    Texture2D* texture_ = nullptr;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startChar_ = 0;
    std::vector<RenderVertex> quads_;  // in node space; mapped when drawn
    std::vector<RenderVertex> mapped_;
};

}  // namespace engine
