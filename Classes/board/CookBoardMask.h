#pragma once

#include <vector>

#include "engine/base/Rect.h"
#include "engine/render/RenderVertex.h"
#include "engine/scene/Node.h"

namespace engine {
class Texture2D;
}

// The board's mask over the pieces: one picture baked by the board (the background and the
// borders, clipped away over the playable cells), drawn only where it shows something. Over a
// playable cell whose floor tile is an opaque upright picture the baked mask is clear (the
// stencil took that whole tile), so nothing is drawn there; and where the picture is known to be
// opaque (an opaque background), it is drawn as opaque, so that the renderer skips what lies
// under it (the scene's own background).
class CookBoardMask : public engine::Node {
public:
    static CookBoardMask* create();

    // The baked picture, a render target of the visible size (stored bottom row first); `floor`,
    // the tree the stencil was drawn from (its opaque upright pictures are left out); `opaque`,
    // the picture is opaque wherever the floor did not mark it.
    void setPicture(engine::Texture2D* picture, engine::Node* floor, bool opaque);
    engine::Texture2D* getTexture() const { return target_; }
    // Where the picture is drawn, in the board's points.
    const std::vector<engine::Rect>& getShownRects() const { return shown_; }

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;

protected:
    CookBoardMask() = default;
    ~CookBoardMask() override;

private:
    engine::Texture2D* target_ = nullptr;  // retained
    engine::Texture2D* drawn_ = nullptr;   // retained: the target, or an opaque region of it
    std::vector<engine::Rect> shown_;
    std::vector<engine::RenderVertex> local_, mapped_;
};
