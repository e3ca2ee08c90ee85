#pragma once

#include <string>

#include "engine/anim/ArmatureData.h"
#include "engine/scene/Node.h"

namespace engine {

// One bone of an armature: a child node that shows the bone's image, its content size the image's
// drawn size and its anchor the image's pivot, so that the bone's position is where the pivot goes.
class Bone : public Node {
public:
    static Bone* create(const ArmatureData::Bone& data);

    const std::string& getBoneName() const { return data_->name; }
    const std::string& getImage() const { return data_->image; }
    // Places the bone; `offset` moves skeleton space into the armature's node space.
    void applyPose(const Pose& pose, Vec2 offset);

protected:
    explicit Bone(const ArmatureData::Bone& data);

private:
    const ArmatureData::Bone* data_;  // owned by the armature's data, which outlives its bones
};

}  // namespace engine
