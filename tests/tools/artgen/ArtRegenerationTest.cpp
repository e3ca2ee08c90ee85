/*
 * Runs the built generator into a fresh temporary folder and compares each file it makes, byte for
 * byte, with the one at the same relative path under content. Files in content that the generator
 * does not make are not looked at.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// The committed art is what the generator makes: a change to its code without regenerating (or a
// hand edit of a generated file) fails here.
TEST(ArtRegeneration, CommittedArtIsWhatTheGeneratorMakes) {
    const fs::path out = fs::temp_directory_path() / ("cook-artgen-" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string command =
        "'" + std::string(COOK_BINARY_DIR) + "/cook-artgen' --out '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const fs::path content = fs::path(COOK_SOURCE_DIR) / "content";
    std::vector<std::string> differ;
    size_t made = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        ++made;
        const fs::path relative = fs::relative(entry.path(), out);
        const fs::path committed = content / relative;
        // The existence test comes first because a missing file reads as an empty string, which
        // would equal an empty generated file.
        if (!fs::exists(committed) || readAll(committed) != readAll(entry.path()))
            differ.push_back(relative.string());
    }
    fs::remove_all(out);
    // Without this, a generator that succeeds but writes nothing would pass, as there would be
    // nothing to differ.
    EXPECT_GT(made, 0u);
    EXPECT_TRUE(differ.empty()) << differ.size() << " generated files differ from content/, first "
                                << (differ.empty() ? "" : differ.front())
                                << "; regenerate with: cook-artgen --out content";
}
