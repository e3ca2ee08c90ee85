#pragma once

#include <string>
#include <vector>

#include "engine/anim/Pose.h"

namespace engine {

// How a key frame moves on to the next one. Step holds the key's values until the next key.
enum class Ease { Linear, Step, In, Out, InOut };

struct Keyframe {
    double time = 0;  // seconds from the start of the animation
    Pose pose;
    Ease ease = Ease::Linear;  // of the stretch from this key to the next
};

// The key frames of one bone or widget in one animation, in time order. Between two keys every
// number is interpolated (rotation as written, so 0 → 720 turns twice); visibility switches at the
// key. Before the first key the first key holds, after the last key the last one.
class KeyframeTrack {
public:
    // Keys must come in non-decreasing time order (readers check that).
    void add(const Keyframe& key) { keys_.push_back(key); }
    bool empty() const { return keys_.empty(); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    double endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

    Pose sample(double time) const;

    // "linear", "step", "in", "out", "inOut"; false for another name.
    static bool easeFromName(const std::string& name, Ease& out);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
