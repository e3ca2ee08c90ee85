/*
 * Reads poses by laying the fields found in a JSON object over a base pose. A track is a chain of
 * such reads, with one key's result as the base of the next, so the stored keys hold complete
 * poses and sampling needs no look back. Presence bits can be collected alongside for callers that
 * must know what was written.
 */
#include "engine/anim/PoseReader.h"

#include <cstdio>

#include "engine/files/JsonCursor.h"

namespace engine {

namespace {
constexpr double kBig = 1e7;

float field(const JsonCursor& o, const char* key, float value, double min = -kBig, double max = kBig) {
    return static_cast<float>(o.number(key, value, min, max));
}
}  // namespace

Pose PoseReader::read(const JsonCursor& o, const Pose& base, unsigned* fields) {
    Pose p = base;
    p.x = field(o, "x", p.x);
    p.y = field(o, "y", p.y);
    // Read before the single axes so that these can override it: "scale" 2 with "scaleX" 3 gives 3
    // across and 2 up.
    if (o.has("scale")) p.scaleX = p.scaleY = field(o, "scale", p.scaleX);
    p.scaleX = field(o, "scaleX", p.scaleX);
    p.scaleY = field(o, "scaleY", p.scaleY);
    p.rotation = field(o, "rotation", p.rotation);
    p.opacity = field(o, "opacity", p.opacity, 0, 255);
    p.visible = o.boolean("visible", p.visible);
    // The bits tell that a field is present, even if its value equals the base. "x" with "scale"
    // gives 1 + 4 + 8 = 13.
    if (fields) {
        const bool scale = o.has("scale");
        const struct {
            bool set;
            unsigned bit;
        } bits[] = {{o.has("x"), kPoseX},
                    {o.has("y"), kPoseY},
                    {scale || o.has("scaleX"), kPoseScaleX},
                    {scale || o.has("scaleY"), kPoseScaleY},
                    {o.has("rotation"), kPoseRotation},
                    {o.has("opacity"), kPoseOpacity},
                    {o.has("visible"), kPoseVisible}};
        *fields = 0;
        for (const auto& b : bits)
            if (b.set) *fields |= b.bit;
    }
    return p;
}

KeyframeTrack PoseReader::readTrack(const JsonCursor& keys, const Pose& base, double duration,
                                    std::vector<unsigned>* keyFields) {
    KeyframeTrack track;
    if (!keys.isArray()) {
        keys.fail("must be an array of key frames");
        return track;
    }
    Pose previous = base;
    double lastTime = 0;
    for (const JsonCursor& k : keys.elements()) {
        if (!k.isObject()) {
            k.fail("a key frame must be an object");
            // Ends the list here; the keys read so far are still returned, and the failure stays
            // on the cursor.
            break;
        }
        k.checkKeys({"t", "ease", "x", "y", "scale", "scaleX", "scaleY", "rotation", "opacity", "visible"});
        Keyframe key;
        key.time = k.requireNumber("t", 0, kBig);
        // Equal times pass, which allows a sudden jump between two keys.
        if (key.time < lastTime) {
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "\"t\" %g comes before the previous key's %g", key.time,
                          lastTime);
            k.fail(buffer);
        }
        if (key.time > duration + 1e-9) {
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "\"t\" %g is past the duration %g", key.time, duration);
            k.fail(buffer);
        }
        std::string ease = k.string("ease", "linear");
        // After an unknown name the key keeps its default, Linear, and is still added.
        if (!KeyframeTrack::easeFromName(ease, key.ease))
            k.member("ease").fail("\"" + ease + "\" is not one of linear, step, in, out, inOut");
        unsigned fields = 0;
        key.pose = read(k, previous, &fields);
        // Pushed once for a key, just as the track gets one, so both lists share their indexes.
        if (keyFields) keyFields->push_back(fields);
        // If one key sets x to 20 and the next sets just the rotation, the next also holds x = 20.
        previous = key.pose;
        lastTime = key.time;
        track.add(key);
    }
    return track;
}

}  // namespace engine
