/*
 * Checks the random generator's repeatability and ranges, and how files are looked up and read.
 * The file tests build a small tree in the temporary folder, point the shared FileUtils instance
 * at it or pass full paths, and compare what is found, read or refused. Settings changed on that
 * instance outlive a test, so each test puts back the ones it changed before it removes its tree.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/base/Random.h"
#include "engine/files/FileUtils.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(Random, ASeedGivesTheSameDrawsAndDifferentSeedsDiffer) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.next31();
        EXPECT_EQ(x, b.next31());
        // Two seeds may agree on single draws by chance, so one difference in the hundred is
        // enough.
        if (x != c.next31()) differs = true;
    }
    EXPECT_TRUE(differs);
    // Generator a is 100 draws in by now; matching a fresh generator's first draw shows that
    // setSeed restarts the sequence completely.
    a.setSeed(42);
    Random fresh(42);
    EXPECT_EQ(a.next31(), fresh.next31());
}

TEST(Random, DrawsStayInTheirRangesAndCoverThem) {
    Random r(7);
    // Collects the distinct draws. With 200000 draws over 1000 values, about 200 fall on each, so
    // a value that never turns up points to a gap in the range and not to bad luck. The fixed seed
    // makes the outcome repeatable.
    std::set<int> thousands;
    // Both start at the opposite end of the range, so the first draw replaces them.
    double lowest = 1, highest = 0;
    for (int i = 0; i < 200000; ++i) {
        int v = r.next31();
        ASSERT_GE(v, 0);
        double u = r.uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        lowest = std::min(lowest, u);
        highest = std::max(highest, u);
        int k = r.draw1000();
        ASSERT_GE(k, 0);
        ASSERT_LE(k, 999);
        thousands.insert(k);
    }
    EXPECT_EQ(thousands.size(), 1000u);
    EXPECT_LT(lowest, 0.001);
    EXPECT_GT(highest, 0.999);
}

TEST(FileUtils, SearchPathsComeBeforeTheRootAndMissingFilesReadEmpty) {
    // The process id keeps test runs going on at the same time out of each other's folders; the
    // removal below clears leftovers from an earlier run with the same id.
    fs::path root = fs::temp_directory_path() / ("cook-files-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "override" / "DocCSV");
    fs::create_directories(root / "DocCSV");
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // anything reads it.
    std::ofstream(root / "DocCSV" / "a.csv") << "root";
    std::ofstream(root / "DocCSV" / "b.csv") << "root b";
    std::ofstream(root / "override" / "DocCSV" / "a.csv") << "override";

    FileUtils& files = FileUtils::getInstance();
    std::string oldRoot = files.getResourceRoot();
    auto oldPaths = files.getSearchPaths();
    files.setResourceRoot(root.string());
    // The search path is relative to the resource root. a.csv exists in both places and must come
    // from the override folder; b.csv exists only under the root and is found there as the
    // fallback.
    files.setSearchPaths({"override"});
    EXPECT_EQ(files.getStringFromFile("DocCSV/a.csv"), "override");
    EXPECT_EQ(files.getStringFromFile("DocCSV/b.csv"), "root b");
    EXPECT_TRUE(files.isFileExist("DocCSV/b.csv"));
    EXPECT_FALSE(files.isFileExist("DocCSV/none.csv"));
    // Starts with text in it to show that a failed read empties the output instead of leaving old
    // contents behind.
    std::string out = "stale";
    EXPECT_FALSE(files.getContents("DocCSV/none.csv", out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(files.fullPathForFilename((root / "DocCSV" / "b.csv").string()),
              (root / "DocCSV" / "b.csv").string());

    files.setResourceRoot(oldRoot);
    files.setSearchPaths(oldPaths);
    fs::remove_all(root);
}

// Callers hand the full path back to the reads (the texture cache does): that must find the same
// file when the root was given relative to the working folder, as a command line gives it.
TEST(FileUtils, FullPathsOfARelativeRootReadTheSameFile) {
    fs::path top = fs::temp_directory_path() / ("cook-files-rel-" + std::to_string(::getpid()));
    fs::path root = top / "content" / "data";
    fs::remove_all(top);
    fs::create_directories(root / "UI");
    std::ofstream(root / "UI" / "a.png") << "pixels";
    FileUtils& files = FileUtils::getInstance();
    std::string oldRoot = files.getResourceRoot();
    auto oldPaths = files.getSearchPaths();
    files.setSearchPaths({});
    // Expresses the root as seen from the working folder, so the full path found below is itself
    // built on a relative root. Putting the root in front of it a second time would miss the file.
    files.setResourceRoot(fs::relative(root, fs::current_path()).string());

    std::string full = files.fullPathForFilename("UI/a.png");
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(files.getStringFromFile(full), "pixels");
    EXPECT_EQ(files.getStringFromFile("UI/a.png"), "pixels");

    files.setResourceRoot(oldRoot);
    files.setSearchPaths(oldPaths);
    fs::remove_all(top);
}

TEST(FileUtils, ReadsAreBoundedToRegularFilesOfALimitedSize) {
    fs::path root = fs::temp_directory_path() / ("cook-files-bounded-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "folder");
    std::ofstream(root / "limit.txt") << std::string(1024, 'a');
    std::ofstream(root / "over.txt") << std::string(1025, 'a');
    // The limit is inclusive: 1024 bytes pass and 1025 do not. The why field is a fragment to look
    // for in the reported reason, not the whole message.
    struct Case {
        std::string path;
        bool ok;
        const char* why;
    } cases[] = {
        {(root / "limit.txt").string(), true, ""},
        {(root / "over.txt").string(), false, "holds 1025 bytes, more than the 1024"},
        {"/dev/zero", false, "not a regular file"},
        {(root / "folder").string(), false, "a folder"},
        {(root / "absent.txt").string(), false, "no such file"},
    };
    for (const Case& c : cases) {
        std::string out, why;
        EXPECT_EQ(FileUtils::readFile(c.path, out, 1024, why), c.ok) << c.path;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.path << ": " << why;
        // A refused read must leave the output empty, with no partial contents, even for the file
        // that is just one byte too long.
        EXPECT_EQ(out.size(), c.ok ? 1024u : 0u) << c.path;
    }
    // Reads through the lookup take the size limit the game sets.
    FileUtils& files = FileUtils::getInstance();
    files.setMaxFileBytes(1024);
    std::string out;
    EXPECT_TRUE(files.getContents((root / "limit.txt").string(), out));
    EXPECT_FALSE(files.getContents((root / "over.txt").string(), out));
    files.setMaxFileBytes(FileUtils::kDefaultMaxFileBytes);
    fs::remove_all(root);
}

TEST(FileUtils, DataPathsStayBelowTheDataFolder) {
    // What counts is where the path leads, not whether it contains "..": "UI/../UI/a.png" goes up
    // one level and back down, while "UI/../../secret.png" goes up two after entering one and so
    // leaves the folder. A climb is refused even when it goes on into another folder.
    const std::pair<const char*, bool> cases[] = {
        {"UI/a.png", true},
        {"UI/../UI/a.png", true},
        {"./sounds/x.wav", true},
        {"/etc/passwd", false},
        {"../secret.png", false},
        {"UI/../../secret.png", false},
        {"UI/../../content/a", false},
    };
    for (const auto& [name, ok] : cases) {
        std::string why;
        EXPECT_EQ(FileUtils::isDataPath(name, why), ok) << name;
        // A reason is given exactly when the path is refused.
        EXPECT_EQ(why.empty(), ok) << name << ": " << why;
    }
    fs::path top = fs::temp_directory_path() / ("cook-files-climb-" + std::to_string(::getpid()));
    fs::remove_all(top);
    fs::create_directories(top / "data");
    // The file really exists one level above the root, so the empty results below come from the
    // refused climb and not from a missing file.
    std::ofstream(top / "secret.png") << "outside";
    FileUtils& files = FileUtils::getInstance();
    std::string oldRoot = files.getResourceRoot();
    files.setResourceRoot((top / "data").string());
    EXPECT_EQ(files.fullPathForFilename("../secret.png"), "");
    EXPECT_EQ(files.getStringFromFile("../secret.png"), "");
    files.setResourceRoot(oldRoot);
    fs::remove_all(top);
}
