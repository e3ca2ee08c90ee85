#pragma once

#include <string>

#include "engine/anim/Armature.h"

// A skeletal animation handed out by the animation pool: an armature that remembers the name it was
// made from (its key in the pool), whether a piece or an effect is using it, and whether it is a
// removal effect.
class MyArmature : public engine::Armature {
public:
    // The armature registered under `name`; null when there is none. A missing armature is logged
    // once per name, so a board without art does not flood the log.
    static MyArmature* create(const std::string& name);

    // Plays `movement` on `armature` when both exist. False, logging once per armature and
    // movement, when the armature is null or lacks the movement: callers then go on as if the
    // movement had ended, so that missing art never stalls the board.
    static bool playMovement(engine::Armature* armature, const std::string& movement);
    // Forgets which names were already reported missing (between tests).
    static void resetMissingLog();

    const std::string& getKey() const { return key_; }
    void setKey(const std::string& key) { key_ = key; }
    bool getIsUse() const { return isUse_; }
    void setIsUse(bool isUse) { isUse_ = isUse; }
    bool getIsRemove() const { return isRemove_; }
    void setIsRemove(bool isRemove) { isRemove_ = isRemove; }

    // Puts a released armature back into the state of a fresh one: no listeners (they may point at
    // the piece that used it), no playback, no actions, untransformed and fully opaque.
    void resetForReuse();

private:
    MyArmature() = default;

    std::string key_;
    bool isUse_ = true;
    bool isRemove_ = false;
};
