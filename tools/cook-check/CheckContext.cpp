#include "tools/cook-check/CheckContext.h"

#include "engine/files/FileUtils.h"

void CheckContext::requireArt(const std::string& file, const std::string& where,
                              const std::string& path) const {
    if (!checkArt) return;
    if (path.empty()) {
        report.error(file, where, "names no file");
    } else if (!engine::FileUtils::getInstance().isFileExist(path)) {
        report.error(file, where, "\"" + path + "\" does not exist");
    }
}

void CheckContext::requireSound(const std::string& file, const std::string& where,
                                const std::string& name) const {
    if (soundListRead && !soundNames.count(name))
        report.error(file, where, "sound \"" + name + "\" is not in DocJSON/voice.json");
}
