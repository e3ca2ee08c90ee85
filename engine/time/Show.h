/*
 * Declares an instant action that makes its target node visible.
 */
#pragma once

#include "engine/time/ActionInstant.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create() { return autoreleased(new Show); }

protected:
    void execute() override;
};

}  // namespace engine
