#pragma once

namespace engine {

// Intrusive reference count. A new object starts with one reference held by its creator;
// autorelease() hands that reference to the frame's pool, which drops it at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    Ref* autorelease();
    int getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    int refCount_ = 1;
};

// Typed helper for `create` functions: `return engine::autoreleased(new Foo)`.
template <class T>
T* autoreleased(T* object) {
    if (object) object->autorelease();
    return object;
}

}  // namespace engine
