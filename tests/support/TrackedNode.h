#pragma once

#include "engine/scene/Node.h"

namespace cooktest {

// A node that counts its destruction and its per-frame updates, for lifetime and order tests.
class TrackedNode : public engine::Node {
public:
    static TrackedNode* create(int* destroyed = nullptr) {
        auto* n = new TrackedNode;
        n->destroyed_ = destroyed;
        return engine::autoreleased(n);
    }
    int updates = 0;
    void update(float) override { ++updates; }

private:
    ~TrackedNode() override {
        if (destroyed_) ++*destroyed_;
    }
    int* destroyed_ = nullptr;
};

}  // namespace cooktest
