/*
 * Makes the target visible when the instant action executes.
 */
#include "engine/time/Show.h"

#include "engine/scene/Node.h"

namespace engine {

void Show::execute() { target_->setVisible(true); }

}  // namespace engine
