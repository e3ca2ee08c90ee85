/*
 * Moves the widgets of a layout along keyframe tracks. Starting binds each track to a widget and
 * fills in its keys, update samples the tracks and applies the poses, and stop lets go of the
 * widgets.
 */
#include "engine/ui/LayoutAnimationAction.h"

#include "engine/ui/Widget.h"

namespace engine {

LayoutAnimationAction* LayoutAnimationAction::create(std::shared_ptr<const void> owner,
                                                     const LayoutData::Animation& animation) {
    return autoreleased(new LayoutAnimationAction(std::move(owner), animation));
}

LayoutAnimationAction::LayoutAnimationAction(std::shared_ptr<const void> owner,
                                             const LayoutData::Animation& animation)
    : ActionInterval(animation.duration), owner_(std::move(owner)), animation_(animation) {}

LayoutAnimationAction::~LayoutAnimationAction() {
    releaseWidgets();
}

void LayoutAnimationAction::releaseWidgets() {
    for (Bound& b : bound_) b.widget->release();
    bound_.clear();
}

void LayoutAnimationAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The action can be started again, as when it loops, so widgets from an earlier run are
    // released first.
    releaseWidgets();
    auto* root = dynamic_cast<Widget*>(target);
    if (!root) return;
    for (const LayoutData::Track& track : animation_.tracks) {
        Widget* widget = root->findByName(track.widget);
        if (!widget) continue;  // the game removed it
        Bound b{widget, track.fields, KeyframeTrack()};
        Pose previous = widget->getPose();
        for (std::size_t i = 0; i < track.keys.size(); ++i) {
            Keyframe key = track.keys[i];
            // Fields a key does not set come from the key before it, or from the widget's present
            // pose for the first key.
            key.pose = mergePose(previous, key.pose, track.keyFields[i]);
            previous = key.pose;
            b.track.add(key);
        }
        // Keeps the widget valid for update even if it leaves the tree during the run.
        widget->retain();
        bound_.push_back(std::move(b));
    }
}

void LayoutAnimationAction::update(float t) {
    // At the end the exact duration is used, so rounding cannot stop short of the last key.
    double time = t >= 1.0f ? animation_.duration : t * animation_.duration;
    // Fields outside the track come from the current pose, so changes made to them during the run
    // survive.
    for (Bound& b : bound_) b.widget->setPose(mergePose(b.widget->getPose(), b.track.sample(time), b.fields));
}

void LayoutAnimationAction::stop() {
    releaseWidgets();
    ActionInterval::stop();
}

}  // namespace engine
