/*
 * Runs the stored callback and skips an empty one, since calling an empty std::function throws.
 */
#include "engine/time/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback) { return autoreleased(new CallFunc(std::move(callback))); }

void CallFunc::execute() {
    if (callback_) callback_();
}

}  // namespace engine
