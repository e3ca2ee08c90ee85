#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/ArmatureData.h"

namespace engine {

// The registry of armatures that can be created by name. Export files are registered by path
// (looked up through FileUtils); tests and tools may register the text of a file, or data built by
// code, without anything on disk. A later registration of an armature name replaces the earlier
// one; armatures already created keep the data they were made from.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // Reads and registers every armature of the file. A file registered before is not read again.
    // False, with an error in the log naming the file and the fault, when it is missing or broken.
    bool addArmatureFileInfo(const std::string& file);
    bool addArmatureFileInfoFromString(const std::string& file, const std::string& text);
    void addArmatureData(std::shared_ptr<ArmatureData> data);
    // Forgets the file and the armatures that came from it.
    void removeArmatureFileInfo(const std::string& file);
    bool isFileRegistered(const std::string& file) const { return files_.count(file) != 0; }

    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    // Registered armature names, sorted.
    std::vector<std::string> getArmatureNames() const;
    // The error of the last registration that failed.
    const std::string& getLastError() const { return lastError_; }

private:
    ArmatureDataManager() = default;
    bool registerText(const std::string& file, const std::string& text);

    std::unordered_map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
    std::unordered_set<std::string> files_;
    std::string lastError_;
};

}  // namespace engine
