/*
 * Checks the collector that holds generated files in memory until they are written: which relative
 * paths it accepts, that a path can be used once, and that it can write itself to a folder and
 * then name the files there that differ.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/artgen/canvas/ArtOutput.h"

using artgen::ArtOutput;

TEST(ArtOutput, RefusesPathsOutsideTheFolderAndRepeats) {
    const std::pair<const char*, bool> paths[] = {
        {"CookPiece/Cook_A/Cook_A.png", true},
        {"a.png", true},
        {"/etc/passwd", false},
        {"../outside.png", false},
        {"a/../b.png", false},
        {"a//b.png", false},
        {"", false},
        {"dir/", false},
        {"a\\b.png", false},
        {"./a.png", false},
    };
    for (const auto& [path, ok] : paths) EXPECT_EQ(ArtOutput::safePath(path), ok) << path;

    ArtOutput out;
    out.file("x/a.txt", "one");
    EXPECT_TRUE(out.errors().empty());
    out.file("x/a.txt", "two");
    out.file("../b.txt", "three");
    // Both the repeat and the path outside are recorded as errors, and the first text stays in
    // place.
    ASSERT_EQ(out.errors().size(), 2u);
    EXPECT_NE(out.errors()[0].find("x/a.txt"), std::string::npos);
    EXPECT_EQ(out.files().at("x/a.txt"), "one");
}

TEST(ArtOutput, WritesAndFindsWhatDiffers) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("cook-artgen-out-" + std::to_string(::getpid()));
    fs::remove_all(root);
    ArtOutput out;
    out.file("a/one.txt", "1");
    // The explicit length of 5 keeps the zero byte and the text after it, so contents must be
    // handled as bytes and not as C strings.
    out.file("a/b/two.txt", std::string("2\0two", 5));
    out.file("three.txt", "3");
    std::string error;
    ASSERT_TRUE(out.writeTo(root.string(), error)) << error;
    EXPECT_TRUE(out.differences(root.string()).empty());

    std::ofstream(root / "three.txt", std::ios::binary) << "33";  // changed
    fs::remove(root / "a/one.txt");                               // missing
    EXPECT_EQ(out.differences(root.string()), (std::vector<std::string>{"a/one.txt", "three.txt"}));
    fs::remove_all(root);
}
