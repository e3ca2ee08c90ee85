#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

// What every fuzz target shares: the logger silenced (readers log every refused input) and the
// file lookup pointed at the shipped content, so that readers that need the kind tables find them.
namespace cookfuzz {

inline void quietStart() {
    engine::Log::setSink([](engine::LogLevel, const std::string&) {});
    engine::FileUtils::getInstance().setResourceRoot(COOK_CONTENT_DIR);
}

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace cookfuzz
