/*
 * Declares an action that brings a node to a given scale over a duration, from whatever scale it
 * has at the start.
 */
#pragma once

#include "engine/time/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(double duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(double duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(double duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    float startX_ = 1, startY_ = 1;
    // A subclass may replace these in startWithTarget, before update uses them.
    float endX_, endY_;
};

}  // namespace engine
