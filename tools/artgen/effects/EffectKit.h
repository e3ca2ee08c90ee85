#pragma once

#include <string>

#include "tools/artgen/canvas/ArmatureSpec.h"
#include "tools/artgen/canvas/ArtOutput.h"

namespace artgen {

// Shorthand for the effect files: an image written beside an export file and a bone showing it.
class EffectKit {
public:
    EffectKit(ArtOutput& out, std::string dir) : out_(out), dir_(std::move(dir)) {}

    // Writes `dir/<image>.png` once (later calls with the same name reuse it).
    void image(const std::string& name, const Canvas& c);
    // A bone drawing `<image>.png` at `w` × `h` points, hidden until a movement shows it.
    static BoneSpec bone(const std::string& name, const std::string& image, float w, float h,
                         bool hidden = true);
    void write(const std::string& file, const std::vector<ArmatureSpec>& armatures);

    const std::string& dir() const { return dir_; }

private:
    ArtOutput& out_;
    std::string dir_;
};

}  // namespace artgen
