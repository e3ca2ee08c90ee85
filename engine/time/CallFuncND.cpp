/*
 * Hands the running node and the stored pointer to the callback; the pointer is neither read nor
 * freed here.
 */
#include "engine/time/CallFuncND.h"

namespace engine {

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> callback, void* data) {
    return autoreleased(new CallFuncND(std::move(callback), data));
}

void CallFuncND::execute() {
    if (callback_) callback_(target_, data_);
}

}  // namespace engine
