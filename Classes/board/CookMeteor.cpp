/*
 * Builds the flying node, its curve and its landing burst separately, leaving the caller to run
 * the path on the meteor. The trail hangs below a plain node under a tag, by which trailOf finds
 * it again; without the art that lookup gives null.
 */
#include "Classes/board/CookMeteor.h"

#include "Classes/board/MyArmature.h"
#include "Classes/data/ActionData.h"
#include "engine/time/BezierTo.h"

std::string CookMeteor::trailArmature() {
    return ActionData::SharedActionData()->GetObjActionByKey(kTrailRow).armatureName;
}

engine::Node* CookMeteor::create(engine::Vec2 at, const char* movement) {
    engine::Node* meteor = engine::Node::create();
    meteor->setPosition(at);
    if (MyArmature* trail = MyArmature::create(trailArmature())) {
        meteor->addChild(trail, 0, kTagTrail);
        MyArmature::playMovement(trail, movement);
    }
    return meteor;
}

engine::Vec2 CookMeteor::secondControl(engine::Vec2 origin, engine::Vec2 end) {
    // The factors in double precision, as the path is specified.
    const double across = origin.x < end.x ? 0.2 : 0.8;
    // From (100, 100) to (300, 600) the factor is 0.2 and the point (140, 500); from (300, 100) to
    // (100, 600) it is 0.8 and the point is the same.
    return engine::Vec2(static_cast<float>(origin.x + (end.x - origin.x) * across),
                        static_cast<float>(origin.y + (end.y - origin.y) * 0.8));
}

engine::BezierTo* CookMeteor::path(double duration, engine::Vec2 origin, engine::Vec2 end) {
    return engine::BezierTo::create(duration, engine::BezierConfig{origin, secondControl(origin, end), end});
}

engine::Armature* CookMeteor::trailOf(engine::Node* meteor) {
    return meteor ? dynamic_cast<engine::Armature*>(meteor->getChildByTag(kTagTrail)) : nullptr;
}

// `piece` must not be null. The holder is attached and returned even when the burst could not be
// created.
engine::Node* CookMeteor::burstOn(engine::Node* piece, int z) {
    engine::Node* holder = engine::Node::create();
    if (MyArmature* burst = MyArmature::create(trailArmature())) {
        holder->addChild(burst);
        MyArmature::playMovement(burst, kBurst);
    }
    piece->addChild(holder, z);
    return holder;
}
