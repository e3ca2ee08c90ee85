#pragma once

#include <string>

#include "engine/base/Size.h"

namespace engine {

// What content readers need to know about an image before anything draws it.
class ImageInfo {
public:
    // The pixel size of an image file found through FileUtils; false when it is missing or unreadable.
    static bool size(const std::string& file, Size& out);
    // Logs "<what>: image <file> is missing" the first time it is asked about `file`, and returns
    // true when the image exists. Readers of armatures and layouts call it once per image use.
    static bool checkExists(const std::string& file, const std::string& what);
    // Forgets which missing images were logged (between tests).
    static void resetMissingLog();
};

}  // namespace engine
