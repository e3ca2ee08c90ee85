#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace artgen {

// The data of an armature export file as the generator builds it: points, y up, rotation in
// degrees clockwise, opacity 0..255 (the file's own conventions). Fields left unset are not written.
struct PoseSpec {
    std::optional<float> x, y, scale, scaleX, scaleY, rotation, opacity;
    std::optional<bool> visible;
};

// One key frame; the setters return a changed copy so keys read as one line each:
// KeySpec(0.1).move(0, 4).squash(1.1, 0.9).ease("out").
struct KeySpec {
    float t = 0;
    std::string easing;  // empty: the file's default (linear)
    PoseSpec pose;

    explicit KeySpec(float time) : t(time) {}
    KeySpec move(float px, float py) const {
        KeySpec k = *this;
        k.pose.x = px;
        k.pose.y = py;
        return k;
    }
    KeySpec scale(float s) const {
        KeySpec k = *this;
        k.pose.scale = s;
        k.pose.scaleX.reset();
        k.pose.scaleY.reset();
        return k;
    }
    KeySpec squash(float sx, float sy) const {
        KeySpec k = *this;
        k.pose.scaleX = sx;
        k.pose.scaleY = sy;
        k.pose.scale.reset();
        return k;
    }
    KeySpec rotate(float degrees) const {
        KeySpec k = *this;
        k.pose.rotation = degrees;
        return k;
    }
    KeySpec opacity(float o) const {
        KeySpec k = *this;
        k.pose.opacity = o;
        return k;
    }
    KeySpec visible(bool v) const {
        KeySpec k = *this;
        k.pose.visible = v;
        return k;
    }
    KeySpec ease(std::string e) const {
        KeySpec k = *this;
        k.easing = std::move(e);
        return k;
    }
};

struct BoneSpec {
    std::string name;
    std::string image;                             // relative to the export file's folder
    std::optional<std::pair<float, float>> size;   // points; unset: the image's pixels
    std::optional<std::pair<float, float>> pivot;  // unset: the centre
    PoseSpec setup;
};

struct EventSpec {
    float t = 0;
    std::string name;
};

struct MovementSpec {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<std::pair<std::string, std::vector<KeySpec>>> tracks;  // bone name → keys, in file order
    std::vector<EventSpec> events;

    // A track whose first key comes after the start and shows the bone (visible(true)) keeps the
    // bone hidden until then: the file format holds a track's first key from the start.
    MovementSpec& track(std::string bone, std::vector<KeySpec> keys) {
        if (!keys.empty() && keys.front().t > 0 && keys.front().pose.visible.value_or(false))
            keys.insert(keys.begin(), KeySpec(0).visible(false));
        tracks.emplace_back(std::move(bone), std::move(keys));
        return *this;
    }
    MovementSpec& event(float time, std::string eventName) {
        events.push_back({time, std::move(eventName)});
        return *this;
    }
};

struct ArmatureSpec {
    std::string name;
    std::vector<BoneSpec> bones;
    std::vector<MovementSpec> movements;
};

}  // namespace artgen
