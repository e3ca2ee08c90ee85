/*
 * Switches the node's visibility off and leaves it off after the action has ended.
 */
#include "engine/time/Hide.h"

#include "engine/scene/Node.h"

namespace engine {

void Hide::execute() { target_->setVisible(false); }

}  // namespace engine
