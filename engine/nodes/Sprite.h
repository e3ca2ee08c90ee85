#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// An image, or a rectangle of one, drawn with the node's colour and opacity as a tint. Its content
// size is the rectangle's size unless set otherwise (an empty sprite used as a container). A file
// that cannot be loaded gives an empty sprite that draws nothing (the texture cache logs it once).
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    // `rect` in points of the image, origin at its top-left corner.
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    Texture2D* getTexture() const { return texture_; }
    // Shows the whole of another texture (null: nothing) and takes its size.
    void setTexture(Texture2D* texture);
    // Loads another image file; a missing one leaves the sprite empty.
    void setTexture(const std::string& filename);
    // The part of the texture shown, in points from its top-left corner; sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    bool isFlippedX() const { return flippedX_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedY() const { return flippedY_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    BlendMode getBlendMode() const { return blend_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    Sprite();
    ~Sprite() override;

    // The drawn quad in node space: the texture rectangle's size at the origin.
    Rect quadRect() const { return Rect(0, 0, rect_.size.width, rect_.size.height); }
    UvRect uvRect() const;

private:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
