/*
 * Fires execute() once per start; done_ is set first, so a nested step() from inside the callback
 * does not fire it again.
 */
#include "engine/time/ActionInstant.h"

namespace engine {

double ActionInstant::step(double dt) {
    if (!done_) {
        done_ = true;
        execute();
    }
    return dt;
}

}  // namespace engine
