#pragma once

#include "engine/scene/Node.h"

namespace gallery {

// A node that shows its children only inside its own rectangle (0, 0, content size), so that a
// picture that outgrows its cell does not draw over the neighbours.
class ClipBox : public engine::Node {
public:
    static ClipBox* create(const engine::Size& size);
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) override;

protected:
    ClipBox() = default;
};

}  // namespace gallery
