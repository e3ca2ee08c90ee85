#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Shows its children only where its stencil node draws (inverted: only where it does not). A
// stencil pixel counts when its alpha is above the threshold; a threshold of 1 (the default)
// counts the whole area of everything the stencil draws. The stencil is drawn in this node's
// space and is not a child: it enters and leaves the stage with this node. Without a stencil the
// children show unclipped.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    Node* getStencil() const { return stencil_; }
    void setStencil(Node* stencil);
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

protected:
    ClippingNode() = default;
    ~ClippingNode() override;

private:
    Node* stencil_ = nullptr;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace engine
