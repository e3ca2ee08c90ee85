/*
 * Joins directory and file name by plain concatenation, so dir_ must end in a slash, and skips an
 * image whose path is already in the output, even if the new drawing differs.
 */
#include "tools/artgen/effects/EffectKit.h"

namespace artgen {

void EffectKit::image(const std::string& name, const Canvas& c) {
    const std::string path = dir_ + name + ".png";
    if (out_.files().count(path)) return;
    out_.png(path, c);
}

BoneSpec EffectKit::bone(const std::string& name, const std::string& image, float w, float h, bool hidden) {
    BoneSpec b{name, image + ".png", std::pair{w, h}, std::nullopt, {}};
    if (hidden) b.setup.visible = false;
    return b;
}

void EffectKit::write(const std::string& file, const std::vector<ArmatureSpec>& armatures) {
    out_.armatures(dir_ + file, armatures);
}

}  // namespace artgen
