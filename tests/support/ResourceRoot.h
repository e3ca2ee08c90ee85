/*
 * Swaps the global file lookup settings in the constructor and puts the saved ones back in the
 * destructor. Nested instances must end in reverse order, or an outdated root is restored.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/files/FileUtils.h"

namespace cooktest {

// Points FileUtils at another resource root (no search paths) while it exists.
class ResourceRoot {
public:
    explicit ResourceRoot(const std::string& root) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        // Both settings are saved before either is changed.
        oldRoot_ = files.getResourceRoot();
        oldPaths_ = files.getSearchPaths();
        files.setResourceRoot(root);
        files.setSearchPaths({});
    }
    ~ResourceRoot() {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(oldRoot_);
        files.setSearchPaths(oldPaths_);
    }
    ResourceRoot(const ResourceRoot&) = delete;
    ResourceRoot& operator=(const ResourceRoot&) = delete;

private:
    std::string oldRoot_;
    std::vector<std::string> oldPaths_;
};

}  // namespace cooktest
