#pragma once

#include <memory>
#include <string>

#include "engine/anim/ArmatureData.h"

namespace engine {

// Builds armature data by code, for tests and tools that run without art:
//   ArmatureBuilder("fruit").bone("body", "", Size(84, 84))
//       .movement("fruit_Remove", 0.5).key("body", 0.5, {.scaleX = 0, .scaleY = 0}).event(0.4, "RemoveEnd")
//       .registerData();
// Keys and events go to the movement added last.
class ArmatureBuilder {
public:
    explicit ArmatureBuilder(const std::string& name);

    ArmatureBuilder& bone(const std::string& name, const std::string& image, Size size,
                          const Pose& setup = Pose());
    ArmatureBuilder& movement(const std::string& name, double duration, bool loop = false);
    ArmatureBuilder& key(const std::string& bone, double time, const Pose& pose, Ease ease = Ease::Linear);
    ArmatureBuilder& event(double time, const std::string& name);

    std::shared_ptr<ArmatureData> build() const;
    // Registers the data with the ArmatureDataManager (replacing an armature of the same name).
    void registerData() const;

private:
    std::shared_ptr<ArmatureData> data_;
};

}  // namespace engine
