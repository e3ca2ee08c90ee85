#pragma once

#include <memory>

// Holder of a game singleton: created on first use, destroyed explicitly (at exit, or between tests).
template <typename T>
class CookSingleton {
public:
    static T* get() {
        if (!slot()) slot() = std::make_unique<T>();
        return slot().get();
    }
    static void destroy() { slot().reset(); }
    static bool exists() { return slot() != nullptr; }

private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};
