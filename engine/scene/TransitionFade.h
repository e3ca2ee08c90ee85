#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

// Fades the old scene out to a colour, swaps in the new scene at half time and fades it in.
// Touches are not dispatched while it runs.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* incoming, Scene* outgoing, Color3B color = Color3B::black());

    void onEnter() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    Scene* getIncoming() const { return incoming_; }

private:
    friend class Director;
    TransitionFade(float duration, Scene* incoming, Scene* outgoing, Color3B color);
    ~TransitionFade() override;
    void swapScenes();
    void finish();

    float duration_;
    Scene* incoming_;
    Scene* outgoing_;
    Color3B color_;
    bool swapped_ = false;
};

}  // namespace engine
