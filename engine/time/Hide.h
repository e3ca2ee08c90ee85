/*
 * An instant action that makes its node invisible, once for each start.
 */
#pragma once

#include "engine/time/ActionInstant.h"

namespace engine {

class Hide : public ActionInstant {
public:
    static Hide* create() { return autoreleased(new Hide); }

protected:
    void execute() override;
};

}  // namespace engine
