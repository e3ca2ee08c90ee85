#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Time within actions is kept in double precision; an action whose elapsed time is within this
// margin of its duration counts as finished, so that 6 frames of 1/60 s finish a 0.1 s delay.
constexpr double kTimeEpsilon = 1e-6;

// A timed change of a node. The action manager steps running actions once per frame; step()
// returns the part of dt left over after the action finished (0 while it still runs), which is how
// sequences, repeats and spawns carry a frame's overshoot into what follows.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return done_; }
    virtual double step(double dt) = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Set when the action is removed from its manager, also in the middle of its own step;
    // composite actions stop stepping their parts once it is set.
    bool isCancelled() const { return cancelled_; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    bool done_ = false;

private:
    friend class ActionManager;
    int tag_ = kInvalidTag;
    bool cancelled_ = false;
    unsigned long long addedInPass_ = 0;
};

}  // namespace engine
