/*
 * Keeps armatures in a map by name, next to a set of the files that were read. Both file calls end
 * in registerText(), which parses the text and passes the results to addArmatureData(), where data
 * built by code also enters. Removal goes by the file path stored in the data, not by a list per
 * file.
 */
#include "engine/anim/ArmatureDataManager.h"

#include <algorithm>

#include "engine/anim/ArmatureReader.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {
ArmatureDataManager* g_instance = nullptr;
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!g_instance) g_instance = new ArmatureDataManager;
    return g_instance;
}

void ArmatureDataManager::destroyInstance() {
    delete g_instance;
    // Without the reset the next getInstance() would return the deleted object; with it, a new,
    // empty registry is made.
    g_instance = nullptr;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    if (files_.count(file)) return true;
    std::string text;
    if (!FileUtils::getInstance().getContents(file, text)) {
        lastError_ = file + ": the armature file is missing or unreadable";
        Log::error("%s", lastError_.c_str());
        return false;
    }
    return registerText(file, text);
}

bool ArmatureDataManager::addArmatureFileInfoFromString(const std::string& file, const std::string& text) {
    // Forgetting the old entries first drops armatures that the new text no longer has. If the new
    // text fails to parse, the file ends up unregistered.
    if (files_.count(file)) removeArmatureFileInfo(file);
    return registerText(file, text);
}

bool ArmatureDataManager::registerText(const std::string& file, const std::string& text) {
    std::vector<std::shared_ptr<ArmatureData>> read;
    std::string error;
    if (!ArmatureReader::read(text, file, read, error)) {
        lastError_ = error;
        Log::error("%s", error.c_str());
        return false;
    }
    // Reached after a successful read, so a file that failed can be tried again.
    files_.insert(file);
    for (auto& data : read) addArmatureData(std::move(data));
    return true;
}

void ArmatureDataManager::addArmatureData(std::shared_ptr<ArmatureData> data) {
    if (!data || data->name.empty()) return;
    // Data that is already finished passes through unchanged: the sizes match and the stable sort
    // keeps the order.
    data->finish();
    armatures_[data->name] = std::move(data);
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    files_.erase(file);
    for (auto it = armatures_.begin(); it != armatures_.end();) {
        // If two files define "fruit", the entry carries the path of the one registered last, so
        // removing the other file leaves it in place.
        if (it->second->file == file)
            it = armatures_.erase(it);
        else
            ++it;
    }
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

std::vector<std::string> ArmatureDataManager::getArmatureNames() const {
    std::vector<std::string> names;
    names.reserve(armatures_.size());
    for (const auto& entry : armatures_) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
