#pragma once

#include <string>
#include <vector>

#include "tools/artgen/canvas/ArmatureSpec.h"

namespace artgen {

// Writes armatures as an export file (docs/formats/armature.md), one field order and one number
// format (at most four decimals, no trailing zeros) so the text is the same on every run.
class ArmatureWriter {
public:
    static std::string write(const std::vector<ArmatureSpec>& armatures);
    static std::string number(float v);
    static std::string quoted(const std::string& text);
};

}  // namespace artgen
