/*
 * Passes back and menu key presses to registered handlers in the order they were added. The list
 * holds plain pointers it does not own, so a handler must be removed before it is destroyed.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/input/KeypadHandler.h"

namespace engine {

void KeypadDispatcher::addHandler(KeypadHandler* handler) {
    if (handler && !hasHandler(handler)) handlers_.push_back(handler);
}

void KeypadDispatcher::removeHandler(KeypadHandler* handler) {
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

bool KeypadDispatcher::hasHandler(const KeypadHandler* handler) const {
    return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
}

template <class F>
void KeypadDispatcher::dispatch(F call) {
    // Handlers may open or close screens (and so register or unregister) while the key is handled.
    std::vector<KeypadHandler*> snapshot = handlers_;
    // A handler removed by an earlier one is skipped, compared by address without being touched;
    // one added meanwhile waits for the next key.
    for (KeypadHandler* h : snapshot)
        if (hasHandler(h)) call(h);
}

void KeypadDispatcher::backClicked() {
    dispatch([](KeypadHandler* h) { h->keyBackClicked(); });
}

void KeypadDispatcher::menuClicked() {
    dispatch([](KeypadHandler* h) { h->keyMenuClicked(); });
}

}  // namespace engine
