#pragma once

#include "engine/time/ScaleTo.h"

namespace engine {

// Multiplies the scale at the start by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(double duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

private:
    ScaleBy(double duration, float fx, float fy) : ScaleTo(duration, fx, fy), factorX_(fx), factorY_(fy) {}
    float factorX_, factorY_;
};

}  // namespace engine
