/*
 * Keeps one element per node that has actions and steps them in update(). A node points to its
 * element through actionElement_, so lookups by node need no search. Removal runs in stages:
 * removeAt() empties a slot and queues the action in dropped_, detach() unlinks the node and
 * queues it in releasedTargets_, compact() closes the gaps and deletes elements without a node,
 * and settle() releases what was queued. During a pass the last three wait until the loop has
 * ended, so the indexes and pointers it holds stay valid.
 */
#include "engine/time/ActionManager.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/scene/Node.h"
#include "engine/time/Action.h"
#include "engine/time/ActionManagerElement.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManagerElement* ActionManager::elementFor(const Node* target) const {
    return target ? target->actionElement_ : nullptr;
}

// `paused` counts only when the node has no live actions; an element that is already running keeps
// its own paused state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    ENGINE_ASSERT(action && target, "addAction needs an action and a target");
    if (!action || !target) return;
    // Removal leaves the action's target set, so a finished or cancelled action may come back with
    // its old target still in place.
    ENGINE_ASSERT(action->getTarget() == nullptr || action->isDone() || action->isCancelled(),
                  "an action runs on one node at a time");
    ActionManagerElement* element = target->actionElement_;
    if (!element) {
        element = new ActionManagerElement;
        element->target = target;
        element->paused = paused;
        // Paired with the release that detach() queues.
        target->retain();
        target->actionElement_ = element;
        elements_.push_back(element);
    } else if (element->dead) {
        // Emptied during this pass and filled again before it ended.
        element->dead = false;
        element->paused = paused;
    }
    action->retain();
    action->cancelled_ = false;
    // Lets update() skip an action added during the current pass. 0 matches no pass, since pass_
    // is raised to 1 before the first loop.
    action->addedInPass_ = updating_ ? pass_ : 0;
    element->actions.push_back(action);
    ++element->liveCount;
    // Sets the target through which removeAction() later finds the element.
    action->startWithTarget(target);
}

// Empties the slot instead of erasing it, so that running loops keep their indexes, and hands the
// manager's reference over to dropped_. An empty slot is ignored, which keeps liveCount falling
// once per action. The caller must see to it that settle() follows.
void ActionManager::removeAt(ActionManagerElement* element, std::size_t index) {
    Action* action = element->actions[index];
    if (!action) return;
    // Repeat and RepeatForever read this after stepping their inner action and go no further once
    // it is set.
    action->cancelled_ = true;
    element->actions[index] = nullptr;
    --element->liveCount;
    dropped_.push_back(action);
    needsCompaction_ = true;
    if (element->liveCount == 0 && !element->dead) {
        element->dead = true;
        // During a pass the element stays whole until the pass ends (its node may still be stepped).
        if (!updating_) detach(element);
    }
}

// The cleared target marks the element for deletion by compact(), and the cleared actionElement_
// makes a later addAction() build a new one. The node is only queued, because releasing it here
// could destroy it in the middle of the caller's work.
void ActionManager::detach(ActionManagerElement* element) {
    if (!element->target) return;
    element->target->actionElement_ = nullptr;
    releasedTargets_.push_back(element->target);
    element->target = nullptr;
}

// Searches only the slots of the action's own target. An action that was never started has no
// target and is ignored, and so is one that runs merely as the inner part of another, since it has
// no slot.
void ActionManager::removeAction(Action* action) {
    if (!action) return;
    ActionManagerElement* element = elementFor(action->getTarget());
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i)
        if (element->actions[i] == action) {
            removeAt(element, i);
            break;
        }
    settle();
}

// Takes out the earliest added match only; further actions with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    ActionManagerElement* element = elementFor(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i)
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            removeAt(element, i);
            break;
        }
    settle();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    ActionManagerElement* element = elementFor(target);
    if (!element) return;
    // The last removal may detach the element, but the loop can still read it, as only compact()
    // deletes elements.
    for (std::size_t i = 0; i < element->actions.size(); ++i) removeAt(element, i);
    settle();
}

void ActionManager::removeAllActions() {
    for (ActionManagerElement* element : elements_)
        for (std::size_t i = 0; i < element->actions.size(); ++i) removeAt(element, i);
    // During a pass update() does this after its loop, because deleting elements now would pull
    // them from under it.
    if (!updating_) compact();
    settle();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    ActionManagerElement* element = elementFor(target);
    if (!element) return nullptr;
    for (Action* a : element->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    ActionManagerElement* element = elementFor(target);
    return element ? static_cast<int>(element->liveCount) : 0;
}

// Has no effect on a node without an element, and the request is not remembered for actions added
// later.
void ActionManager::pauseTarget(Node* target) {
    if (ActionManagerElement* element = elementFor(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (ActionManagerElement* element = elementFor(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    ActionManagerElement* element = elementFor(target);
    return element && element->paused;
}

void ActionManager::update(double dt) {
    updating_ = true;
    ++pass_;
    // The manager's references keep every node and action of this loop alive until settle().
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        ActionManagerElement* element = elements_[i];
        // The size is read anew each turn because a step may append actions; those are reached but
        // skipped through addedInPass_.
        for (std::size_t k = 0; k < element->actions.size(); ++k) {
            // Checked before each action, since the previous step may have paused this node or
            // removed its last action.
            if (element->paused || element->dead || !element->target) break;
            Action* action = element->actions[k];
            if (!action || action->addedInPass_ == pass_) continue;
            action->step(dt);
            // Only an action that finished by itself gets stop(); one that was removed is dropped
            // without it.
            if (action->isDone() && !action->isCancelled()) {
                action->stop();
                // Callbacks may have added actions to this node, but slots never move during a pass.
                if (element->actions[k] == action) removeAt(element, k);
            }
        }
    }
    // Must be cleared first, as settle() returns at once while it is set.
    updating_ = false;
    if (needsCompaction_) compact();
    settle();
}

// Packs what is left towards the front without changing the order, on which the stepping order
// rests: slots A, null, B become A, B. Elements emptied during a pass are detached here, before
// the test for a missing target deletes them.
void ActionManager::compact() {
    needsCompaction_ = false;
    std::size_t out = 0;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        ActionManagerElement* element = elements_[i];
        if (element->dead && element->liveCount == 0) detach(element);
        if (!element->target) {
            delete element;
            continue;
        }
        element->dead = false;
        auto& list = element->actions;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        elements_[out++] = element;
    }
    elements_.resize(out);
}

// A nested call from a destructor returns at once and leaves its queued entries to the outer loop,
// so each entry is released once.
void ActionManager::settle() {
    if (updating_ || settling_) return;
    settling_ = true;
    // Releasing may destroy actions and nodes whose destructors remove more; indexes survive appends.
    while (!dropped_.empty() || !releasedTargets_.empty()) {
        for (std::size_t i = 0; i < dropped_.size(); ++i) dropped_[i]->release();
        dropped_.clear();
        for (std::size_t i = 0; i < releasedTargets_.size(); ++i) releasedTargets_[i]->release();
        releasedTargets_.clear();
    }
    settling_ = false;
}

}  // namespace engine
