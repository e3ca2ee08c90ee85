/*
 * Computes the pose of a track at a given time. Times outside the keys get the first or last pose;
 * otherwise a binary search finds the two keys around the time, the earlier key's ease bends the
 * fraction between them, and the numbers are blended with it.
 */
#include "engine/anim/KeyframeTrack.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Maps a fraction from 0 to 1 onto progress. At 0.5, In gives about 0.29, Out about 0.71 and InOut
// 0.5; Step stays at 0, which holds the earlier key.
double eased(Ease ease, double f) {
    switch (ease) {
        case Ease::Linear:
            return f;
        case Ease::Step:
            return 0;
        case Ease::In:
            return 1 - std::cos(f * kPi / 2);
        case Ease::Out:
            return std::sin(f * kPi / 2);
        case Ease::InOut:
            return (1 - std::cos(f * kPi)) / 2;
    }
    return f;
}

float lerp(float a, float b, double f) {
    return static_cast<float>(a + (b - a) * f);
}
}  // namespace

Pose KeyframeTrack::sample(double time) const {
    if (keys_.empty()) return Pose();
    if (time <= keys_.front().time) return keys_.front().pose;
    if (time >= keys_.back().time) return keys_.back().pose;
    // The last key at or before `time`; there is a later one, since time < the last key's time.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](double t, const Keyframe& k) { return t < k.time; });
    // The checks above guarantee a key on both sides. Where two keys between the first and the
    // last share a time, the later one is taken from that time on, so the pose jumps there.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    double span = b.time - a.time;
    double f = span > 0 ? eased(a.ease, (time - a.time) / span) : 1;
    Pose p;
    // With x going from 0 to 10 over 0.5 seconds, time 0.25 gives 5 for Linear and about 2.9 for
    // In.
    p.x = lerp(a.pose.x, b.pose.x, f);
    p.y = lerp(a.pose.y, b.pose.y, f);
    p.scaleX = lerp(a.pose.scaleX, b.pose.scaleX, f);
    p.scaleY = lerp(a.pose.scaleY, b.pose.scaleY, f);
    p.rotation = lerp(a.pose.rotation, b.pose.rotation, f);
    p.opacity = lerp(a.pose.opacity, b.pose.opacity, f);
    p.visible = a.pose.visible;
    return p;
}

bool KeyframeTrack::easeFromName(const std::string& name, Ease& out) {
    static const struct {
        const char* name;
        Ease ease;
    } kNames[] = {{"linear", Ease::Linear},
                  {"step", Ease::Step},
                  {"in", Ease::In},
                  {"out", Ease::Out},
                  {"inOut", Ease::InOut}};
    // For an unknown name `out` is left as it was.
    for (const auto& n : kNames)
        if (name == n.name) {
            out = n.ease;
            return true;
        }
    return false;
}

}  // namespace engine
