/*
 * Keeps an object alive until its releases outnumber its retains; autorelease queues one such
 * release for the pool's drain.
 */
#include "engine/base/Ref.h"

#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ENGINE_ASSERT(refCount_ > 0, "retain of a released object");
    ++refCount_;
}

void Ref::release() {
    ENGINE_ASSERT(refCount_ > 0, "release of a released object");
    // May destroy the object, so no member can be touched afterwards.
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

}  // namespace engine
