#pragma once

#include <string>

#include "engine/anim/ArmatureBuilder.h"

namespace cooktest {

// Registers a piece-like armature without art: one 84 × 84 bone with no image, and the movements a
// board kind plays, named from `animName`: "%s_Static" (1 s, looping), "%s_MoveDown", "%s_MoveEnd",
// "%s_SelectMe", "%s_UnSelectMe" (0.2 s each), "%s_Removing" (0.5 s, looping), and "%s_Remove" and
// "%s_Remove2" (`removeDuration`, with the frame event "RemoveEnd" at `removeEnd`).
inline void registerSyntheticPiece(const std::string& armature, const std::string& animName,
                                   double removeDuration = 0.5, double removeEnd = 0.3) {
    engine::ArmatureBuilder b(armature);
    b.bone("body", "", engine::Size(84, 84));
    b.movement(animName + "_Static", 1.0, true);
    for (const char* suffix : {"_MoveDown", "_MoveEnd", "_SelectMe", "_UnSelectMe"})
        b.movement(animName + suffix, 0.2);
    b.movement(animName + "_Removing", 0.5, true);
    for (const char* suffix : {"_Remove", "_Remove2"}) {
        b.movement(animName + suffix, removeDuration)
            .key("body", 0, engine::Pose())
            .key("body", removeDuration, engine::Pose{.scaleX = 0, .scaleY = 0, .opacity = 0})
            .event(removeEnd, "RemoveEnd");
    }
    b.registerData();
}

}  // namespace cooktest
