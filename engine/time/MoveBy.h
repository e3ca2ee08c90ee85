/*
 * Moves a node by an offset, spread over the duration, while leaving room for other moves.
 */
#pragma once

#include "engine/base/Vec2.h"
#include "engine/time/ActionInterval.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(double duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(double duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
    // The starting point, shifted along by whatever else moved the node.
    Vec2 start_;
    // The position this action set last; any difference from the node's current one came from
    // elsewhere.
    Vec2 previous_;
    Vec2 delta_;
};

}  // namespace engine
