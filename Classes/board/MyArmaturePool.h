#pragma once

// The pool of reusable animations. Only its lifetime exists so far: start-up and shutdown create and release
// it.
class MyArmaturePool {
public:
    static MyArmaturePool* SharedArmaturePool();
    static void destroyInstance();

private:
    MyArmaturePool() = default;
};
