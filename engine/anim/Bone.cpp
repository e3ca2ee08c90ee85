/*
 * Makes a node for one bone and puts its image inside as a child sprite stretched to the bone's
 * drawn size. Poses then move, turn and fade the bone node itself, and the sprite follows.
 */
#include "engine/anim/Bone.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Bone* Bone::create(const ArmatureData::Bone& data) {
    return autoreleased(new Bone(data));
}

Bone::Bone(const ArmatureData::Bone& data) : data_(&data) {
    setContentSize(data.size);
    setAnchorPoint(data.pivot);
    setCascadeColorEnabled(true);
    // A missing image leaves the bone empty; the texture cache logs it once.
    Texture2D* texture = data.image.empty() ? nullptr : TextureCache::getInstance().addImage(data.image);
    if (!texture) return;
    Size textureSize = texture->getContentSize();
    if (textureSize.width <= 0 || textureSize.height <= 0) return;
    Sprite* image = Sprite::createWithTexture(texture);
    image->setAnchorPoint(Vec2());
    // A texture 168 points wide on a bone 84 wide gets scale 0.5. The check above keeps zero out
    // of the division.
    image->setScale(data.size.width / textureSize.width, data.size.height / textureSize.height);
    addChild(image);
}

void Bone::applyPose(const Pose& pose, Vec2 offset) {
    setPosition(pose.x + offset.x, pose.y + offset.y);
    setScale(pose.scaleX, pose.scaleY);
    setRotation(pose.rotation);
    // Clamped before the cast, since 300 would wrap to 44 in eight bits; 127.5 rounds to 128.
    auto opacity = static_cast<std::uint8_t>(std::lround(std::clamp(pose.opacity, 0.0f, 255.0f)));
    if (opacity != getOpacity()) setOpacity(opacity);
    setVisible(pose.visible);
}

}  // namespace engine
