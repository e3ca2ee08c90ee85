/*
 * Takes the node out of its parent; during a pass the manager's reference keeps the node alive
 * beyond this call.
 */
#include "engine/time/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

void RemoveSelf::execute() { target_->removeFromParentAndCleanup(cleanup_); }

}  // namespace engine
