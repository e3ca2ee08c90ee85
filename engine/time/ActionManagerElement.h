#pragma once

#include <vector>

namespace engine {

class Action;
class Node;

// The running actions of one node, as the action manager keeps them.
class ActionManagerElement {
public:
    Node* target = nullptr;
    std::vector<Action*> actions;  // null slots are removed actions awaiting compaction
    bool paused = false;
    bool dead = false;  // no live actions left; dropped at the next compaction
    std::size_t liveCount = 0;
};

}  // namespace engine
