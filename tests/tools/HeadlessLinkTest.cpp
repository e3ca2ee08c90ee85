// Tools that never draw run where there is no display and no GL driver (a build server, a content
// check, a headless estimator): they must not even link a GL, EGL or desktop library.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace {

// The shared libraries a program names as needed, from its dynamic section.
std::vector<std::string> neededLibraries(const std::string& program, std::string& error) {
    std::vector<std::string> libraries;
    std::FILE* pipe = popen(("readelf -d '" + program + "' 2>&1").c_str(), "r");
    if (!pipe) {
        error = "cannot run readelf";
        return libraries;
    }
    const std::regex needed(R"(\(NEEDED\).*\[(.+)\])");
    char line[512];
    std::string all;
    while (std::fgets(line, sizeof line, pipe)) {
        all += line;
        std::cmatch match;
        if (std::regex_search(line, match, needed)) libraries.push_back(match[1]);
    }
    if (pclose(pipe) != 0 || libraries.empty()) error = all;
    return libraries;
}

TEST(HeadlessTools, LinkNoGlEglOrDesktopLibrary) {
    const std::regex drawing(R"(^lib(GL|GLESv[12]|GLX|EGL|OpenGL|SDL2)\b)");
    for (const char* tool : {"cook-check", "cook-artgen", "cook-estimate"}) {
        std::string error;
        const std::vector<std::string> libraries =
            neededLibraries(std::string(COOK_BINARY_DIR) + "/" + tool, error);
        ASSERT_TRUE(error.empty()) << tool << ": " << error;
        for (const std::string& library : libraries)
            EXPECT_FALSE(std::regex_search(library, drawing)) << tool << " links " << library;
    }
}

}  // namespace
