#pragma once

#include "engine/base/Ref.h"

namespace engine {

// Keeps a reference-counted object alive while it is held: copied into a timed callback, it keeps
// what the callback refers to alive even if its owner lets go of it first.
class Retained {
public:
    explicit Retained(Ref* ref) : ref_(ref) {
        if (ref_) ref_->retain();
    }
    Retained(const Retained& other) : ref_(other.ref_) {
        if (ref_) ref_->retain();
    }
    Retained& operator=(const Retained&) = delete;
    ~Retained() {
        if (ref_) ref_->release();
    }

private:
    Ref* ref_;
};

}  // namespace engine
