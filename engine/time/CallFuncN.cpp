/*
 * Passes the node bound by the latest start to the callback; an empty callback is skipped.
 */
#include "engine/time/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    return autoreleased(new CallFuncN(std::move(callback)));
}

void CallFuncN::execute() {
    if (callback_) callback_(target_);
}

}  // namespace engine
