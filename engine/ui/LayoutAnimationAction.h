#pragma once

#include <memory>
#include <vector>

#include "engine/anim/KeyframeTrack.h"
#include "engine/time/ActionInterval.h"
#include "engine/ui/LayoutData.h"

namespace engine {

class Widget;

// One run of a layout animation, as an action on the root of the tree it animates. When it starts
// it finds the animated widgets by name and resolves their keys against their current poses.
class LayoutAnimationAction : public ActionInterval {
public:
    // `owner` keeps `animation` alive.
    static LayoutAnimationAction* create(std::shared_ptr<const void> owner,
                                         const LayoutData::Animation& animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    LayoutAnimationAction(std::shared_ptr<const void> owner, const LayoutData::Animation& animation);
    ~LayoutAnimationAction() override;
    void releaseWidgets();

    struct Bound {
        Widget* widget;  // retained
        unsigned fields;
        KeyframeTrack track;
    };
    std::shared_ptr<const void> owner_;
    const LayoutData::Animation& animation_;
    std::vector<Bound> bound_;
};

}  // namespace engine
