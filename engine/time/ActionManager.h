#pragma once

#include <vector>

namespace engine {

class Action;
class ActionManagerElement;
class Node;

// Steps every running action once per frame: nodes in the order in which they got their first
// action, and each node's actions in the order they were run. The manager holds a reference to each
// running action and to each node that has one, so a node removed from its parent without cleanup
// lives on until its actions end. Actions added while actions are being stepped start next frame;
// actions removed meanwhile are not stepped again.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    int getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(double dt);

    std::size_t getTargetCount() const { return elements_.size(); }

private:
    ActionManagerElement* elementFor(const Node* target) const;
    // Takes an action out of its slot; the reference is dropped by settle().
    void removeAt(ActionManagerElement* element, std::size_t index);
    // An element without actions lets go of its node (the reference is dropped by settle()).
    void detach(ActionManagerElement* element);
    void compact();
    // Drops the references of removed actions and released nodes, unless actions are being stepped.
    void settle();

    std::vector<ActionManagerElement*> elements_;
    std::vector<Action*> dropped_;
    std::vector<Node*> releasedTargets_;
    bool updating_ = false;
    bool settling_ = false;
    bool needsCompaction_ = false;
    unsigned long long pass_ = 0;
};

}  // namespace engine
