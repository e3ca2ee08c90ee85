#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/LayoutData.h"

namespace engine {

class Widget;

// Plays the named animations of layouts. An animation runs as an action on the root of its tree
// (pausing the root pauses it), moves only the fields its keys set (everything else stays as the
// game left it; the first key starts from the widget's pose at the start), and calls `onEnd` in
// the action pass of the frame in which it ends, after its last pose is applied. A looping
// animation never ends. Playing an animation stops the one running on the same root, whose end
// call is then dropped. Also keeps the cache of layout animations read from files.
class LayoutAnimationManager {
public:
    static LayoutAnimationManager* getInstance();
    static void destroyInstance();

    // On the tree loaded last from `file`. False (and a warning) when there is none or it has no
    // animation of that name.
    bool play(const std::string& file, const std::string& animation, std::function<void()> onEnd = nullptr);
    bool play(Widget* root, const std::string& animation, std::function<void()> onEnd = nullptr);
    void stop(Widget* root);
    // Poses the tree at `time` (clamped to the animation's span) of one of its animations, without
    // playing it and without an end call, as the animation would pose it when played from the tree's
    // present pose (tools, tests). False for an unknown animation.
    bool showFrame(Widget* root, const std::string& animation, double time);
    // The tag of the action that runs a layout animation on its root.
    static constexpr int kActionTag = 0x4c41;  // "LA"

    // The animations cache.
    using Animations = std::shared_ptr<const std::vector<LayoutData::Animation>>;
    Animations cached(const std::string& file) const;
    void cache(const std::string& file, Animations animations) { cache_[file] = std::move(animations); }
    void purge() { cache_.clear(); }

private:
    LayoutAnimationManager() = default;
    std::unordered_map<std::string, Animations> cache_;
};

}  // namespace engine
