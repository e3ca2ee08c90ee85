/*
 * Plays layout animations by wrapping a LayoutAnimationAction in the action that fits: a repeat
 * for loops, a sequence with an end call, or the bare run. The result is tagged and run on the
 * root, and stop finds it by that tag. showFrame drives the same action by hand for a single pose.
 * The cache only stores what others put in.
 */
#include "engine/ui/LayoutAnimationManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/time/CallFunc.h"
#include "engine/time/RepeatForever.h"
#include "engine/time/Sequence.h"
#include "engine/ui/LayoutAnimationAction.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {
LayoutAnimationManager* g_instance = nullptr;
}

LayoutAnimationManager* LayoutAnimationManager::getInstance() {
    // Created on first use, also after destroyInstance.
    if (!g_instance) g_instance = new LayoutAnimationManager;
    return g_instance;
}

void LayoutAnimationManager::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

LayoutAnimationManager::Animations LayoutAnimationManager::cached(const std::string& file) const {
    auto it = cache_.find(file);
    return it == cache_.end() ? nullptr : it->second;
}

bool LayoutAnimationManager::play(const std::string& file, const std::string& animation,
                                  std::function<void()> onEnd) {
    Widget* root = LayoutReader::getInstance()->getLoadedLayout(file);
    if (!root) {
        Log::warning("layout animation %s: no layout %s is loaded", animation.c_str(), file.c_str());
        return false;
    }
    return play(root, animation, std::move(onEnd));
}

bool LayoutAnimationManager::play(Widget* root, const std::string& animation, std::function<void()> onEnd) {
    const LayoutData::Animation* a = root ? root->findLayoutAnimation(animation) : nullptr;
    if (!a) {
        Log::warning("layout %s has no animation %s", root ? root->getLayoutFile().c_str() : "(none)",
                     animation.c_str());
        return false;
    }
    // Stopping comes after the lookup, so an unknown name leaves the running animation alone.
    stop(root);
    // The run shares ownership of the animations because it keeps only a reference to *a.
    auto* run = LayoutAnimationAction::create(root->getLayoutAnimations(), *a);
    Action* action;
    // A loop has no end, so onEnd is dropped here.
    if (a->loop)
        action = RepeatForever::create(run);
    else if (onEnd)
        action = Sequence::create({run, CallFunc::create(std::move(onEnd))});
    else
        action = run;
    // The tag belongs on the outermost action, the one the root runs.
    action->setTag(kActionTag);
    root->runAction(action);
    return true;
}

bool LayoutAnimationManager::showFrame(Widget* root, const std::string& animation, double time) {
    const LayoutData::Animation* a = root ? root->findLayoutAnimation(animation) : nullptr;
    if (!a) return false;
    auto* run = LayoutAnimationAction::create(root->getLayoutAnimations(), *a);
    // No node runs this action, so it is retained for the length of the calls below.
    run->retain();
    run->startWithTarget(root);
    // A time of 3 in an animation of 2 clamps to 1. A zero duration goes straight to the last
    // pose, avoiding a division by zero.
    const double t = a->duration > 0 ? std::clamp(time / a->duration, 0.0, 1.0) : 1.0;
    run->update(static_cast<float>(t));
    // Releases the widgets bound at the start; the pose stays.
    run->stop();
    run->release();
    return true;
}

void LayoutAnimationManager::stop(Widget* root) {
    if (root) root->stopActionByTag(kActionTag);
}

}  // namespace engine
