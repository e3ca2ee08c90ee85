#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// A horizontal bar that shows the left part of its sprite's image, `percentage` of its width
// (from the right with reverse direction). Drawn in its own colour and opacity.
class ProgressBar : public Node {
public:
    // Null only for a null sprite; a sprite whose image is missing gives a bar that draws nothing.
    static ProgressBar* create(Sprite* sprite);
    static ProgressBar* create(const std::string& filename);

    float getPercentage() const { return percentage_; }
    // Clamped to 0-100.
    void setPercentage(float percentage);
    bool isReverseDirection() const { return reverse_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    Sprite* getSprite() const { return sprite_; }
    void setSprite(Sprite* sprite);

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    ProgressBar() = default;
    ~ProgressBar() override;

private:
    Sprite* sprite_ = nullptr;
    float percentage_ = 0;
    bool reverse_ = false;
};

}  // namespace engine
