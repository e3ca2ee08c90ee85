/*
 * Makes named skeletal animations, starts their movements and brings used ones back to a neutral
 * state. Creation and playback first check that the art exists, and both record gaps in one shared
 * set of names, so the log repeats a gap only after that set has been cleared.
 */
#include "Classes/board/MyArmature.h"

#include <set>
#include <utility>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Log.h"

namespace {
// Names (armatures, and armature/movement pairs) already reported missing.
std::set<std::string>& reported() {
    static std::set<std::string> names;
    return names;
}

bool firstReport(const std::string& name) {
    // insert() reports through second whether the name was new, so the test and the recording are
    // a single step.
    return reported().insert(name).second;
}
}  // namespace

MyArmature* MyArmature::create(const std::string& name) {
    if (!engine::ArmatureDataManager::getInstance()->getArmatureData(name)) {
        if (firstReport(name))
            engine::Log::warning("armature %s is not registered: it draws nothing", name.c_str());
        return nullptr;
    }
    auto* armature = new MyArmature;
    if (!armature->initWithName(name)) {
        // The object has not been autoreleased yet, so the reference that came with new must be
        // given up here.
        armature->release();
        return nullptr;
    }
    armature->key_ = name;
    return engine::autoreleased(armature);
}

bool MyArmature::playMovement(engine::Armature* armature, const std::string& movement) {
    if (!armature) return false;
    if (!armature->hasMovement(movement)) {
        const std::string& name = armature->getArmatureName();
        if (firstReport(name + "/" + movement))
            engine::Log::warning("armature %s has no movement %s", name.c_str(), movement.c_str());
        return false;
    }
    return armature->play(movement);
}

void MyArmature::resetMissingLog() {
    reported().clear();
}

void MyArmature::resetForReuse() {
    // Listeners go first, so that nothing stop() may set off can reach the former user.
    setMovementListener(nullptr);
    setFrameEventListener(nullptr);
    stop();
    stopAllActions();
    setScale(1);
    setRotation(0);
    setOpacity(255);
    setPosition(0, 0);
}
