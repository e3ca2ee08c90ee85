#include "engine/anim/Bone.h"

#include <algorithm>
#include <cmath>

namespace engine {

Bone* Bone::create(const ArmatureData::Bone& data) {
    return autoreleased(new Bone(data));
}

Bone::Bone(const ArmatureData::Bone& data) : data_(&data) {
    setContentSize(data.size);
    setAnchorPoint(data.pivot);
    setCascadeColorEnabled(true);
}

void Bone::applyPose(const Pose& pose, Vec2 offset) {
    setPosition(pose.x + offset.x, pose.y + offset.y);
    setScale(pose.scaleX, pose.scaleY);
    setRotation(pose.rotation);
    auto opacity = static_cast<std::uint8_t>(std::lround(std::clamp(pose.opacity, 0.0f, 255.0f)));
    if (opacity != getOpacity()) setOpacity(opacity);
    setVisible(pose.visible);
}

}  // namespace engine
