#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"

namespace engine {

// Reads our armature export format (docs/formats/armature.md). Image paths are taken relative to
// the folder of `file`. A broken file yields nothing and an error naming the file and the place.
class ArmatureReader {
public:
    static bool read(const std::string& text, const std::string& file,
                     std::vector<std::shared_ptr<ArmatureData>>& out, std::string& error);
};

}  // namespace engine
