#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class Texture2D;

// An off-screen image nodes can be drawn into. Between begin() and end() the renderer's draws go
// into it; visitNode() draws a node tree there (the tree's own transform places it, the image's
// lower-left corner being the origin). The node shows the image through its sprite, centred on
// its position like a sprite of that size. A texture taken from it shows the image upside down
// when drawn as is (GL keeps the bottom row first); the node's own sprite is flipped to show it
// upright. Without a renderer (headless) nothing is drawn, and the sizes hold.
class RenderTexture : public Node {
public:
    // `width` × `height` points, at the display's resolution.
    static RenderTexture* create(int width, int height);

    void begin();
    // begin() and clear(); components 0-1, straight (not premultiplied).
    void beginWithClear(float r, float g, float b, float a);
    void clear(float r, float g, float b, float a);
    void visitNode(Node* node);
    void end();

    Sprite* getSprite() const { return sprite_; }
    Texture2D* getTexture() const;

    void draw(Renderer& renderer, const AffineTransform& transform) override;
    void onEnter() override;
    void onExit() override;

protected:
    RenderTexture() = default;
    ~RenderTexture() override;

private:
    Sprite* sprite_ = nullptr;
    bool begun_ = false;
};

}  // namespace engine
