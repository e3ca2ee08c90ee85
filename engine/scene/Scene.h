#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen. Its content size is the visible size.
class Scene : public Node {
public:
    static Scene* create();

protected:
    Scene();
};

}  // namespace engine
