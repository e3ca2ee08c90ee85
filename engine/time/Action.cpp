/*
 * Gives actions their basic start, which binds the node and clears done_ so that the same action
 * can run again.
 */
#include "engine/time/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
}

void Action::stop() {}

}  // namespace engine
