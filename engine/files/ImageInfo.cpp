/*
 * Answers questions about image files without decoding their pixels. Both go through the FileUtils
 * singleton, so its search paths and size limit apply; the missing-image check also shares one
 * process-wide set of names already logged.
 */
#include "engine/files/ImageInfo.h"

#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

// Only the header reader is needed here; private copies keep clear of the renderer's decoder.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
std::unordered_set<std::string>& loggedMissing() {
    static std::unordered_set<std::string> logged;
    return logged;
}
}  // namespace

bool ImageInfo::size(const std::string& file, Size& out) {
    std::vector<std::uint8_t> data = FileUtils::getInstance().getDataFromFile(file);
    // Missing, refused and zero-length files all arrive here as empty data. On any failure `out`
    // keeps its old value.
    if (data.empty()) return false;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &channels)) return false;
    out = Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

bool ImageInfo::checkExists(const std::string& file, const std::string& what) {
    if (FileUtils::getInstance().isFileExist(file)) return true;
    // insert() reports true only for a new name. The key is the file alone, so a second user of
    // the same missing image gets false but no log line.
    if (loggedMissing().insert(file).second)
        Log::warning("%s: image %s is missing", what.c_str(), file.c_str());
    return false;
}

void ImageInfo::resetMissingLog() {
    loggedMissing().clear();
}

}  // namespace engine
