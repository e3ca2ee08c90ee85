// cook-gallery run as a program over small data folders: the sheets it writes, what it lists as
// missing or broken, and its exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "support/TempContent.h"

namespace fs = std::filesystem;

namespace {

// What one run left behind. The status stays -1 when the command could not be started or did not
// exit normally; the text holds standard output and standard error together.
struct ToolRun {
    int status = -1;
    std::string out;
};

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so each
// one closes the word, adds an escaped quote and opens the word again: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Builds one shell command from the quoted arguments, reads its output to the end and only then
// asks for the exit status. Arguments with spaces or quotes reach the tool unchanged.
ToolRun gallery(const std::vector<std::string>& args) {
    // SDL 2.26 probes D-Bus when its video starts and unloads the library again when no bus answers,
    // leaving D-Bus's own allocations behind; under LeakSanitizer that would fail every run. The
    // tool's own code is the engine's, which the in-process tests check for leaks.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options already set in the environment are kept in front and the leak setting is added after
    // a colon, so a sanitizer run keeps its other settings.
    std::string command =
        "env ASAN_OPTIONS=" + quoted(std::string(asan ? asan : "") + ":detect_leaks=0") + " ";
    command += quoted(std::string(COOK_BINARY_DIR) + "/cook-gallery");
    for (const std::string& a : args) command += " " + quoted(a);
    // The pipe carries standard output only; joining the error stream to it lets the tests search
    // both in one string.
    command += " 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    // pclose waits for the command to end. Closing before the output is read through could cut the
    // tool off in the middle of a write.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Loads a written sheet back through the engine's own decoder. The decoder's error text is
// dropped, so callers add the sheet's name to their message.
bool decodeFile(const std::string& path, engine::Image& image) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    return image.decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), error);
}

// The share of clearly coloured pixels: the sheet itself is grey, only the pictures bring colour.
double colouredShare(const engine::Image& image) {
    long coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const std::uint8_t* p = image.pixel(x, y);
            // The gap between the strongest and weakest channel measures colour: a grey pixel
            // gives 0, while the red panel used below, (200, 40, 40), gives 160 and counts.
            const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            if (hi - lo > 60) ++coloured;
        }
    // The width is made a double before the multiplication, so the pixel count of a large sheet
    // cannot overflow an int.
    return static_cast<double>(coloured) / (static_cast<double>(image.width()) * image.height());
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, and from a helper it
// would leave the test running. Use it right after the run, before the status is checked, because
// a machine without GL or without the tool would fail there. The do/while makes it one statement.
#define SKIP_WITHOUT_GL(run)                                                                            \
    do {                                                                                                \
        if ((run).out.find("no off-screen GL context") != std::string::npos) GTEST_SKIP() << (run).out; \
        if (!fs::exists(std::string(COOK_BINARY_DIR) + "/cook-gallery"))                                \
            GTEST_SKIP() << "cook-gallery is not built (no desktop backend)";                           \
    } while (0)

// googletest builds a new fixture object for each test, and SetUp makes the sheets folder before
// the test body starts.
class Gallery : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(out()); }
    std::string out() const { return scratch.path("sheets"); }
    std::string sheet(const std::string& name) const { return out() + "/" + name; }
    // An ASSERT here leaves only this helper, so the test goes on to its next sheet. More than one
    // pixel in a hundred must be coloured, which an empty grey sheet does not reach.
    void expectDrawn(const std::string& name) const {
        engine::Image image;
        ASSERT_TRUE(decodeFile(sheet(name), image)) << name << " was not written or is no PNG";
        EXPECT_GT(image.width(), 100) << name;
        EXPECT_GT(colouredShare(image), 0.01) << name << " shows no pictures";
    }
    cooktest::TempContent scratch;  // only a folder on disk here: the tool has its own process
};

TEST_F(Gallery, DrawsEveryArmatureFileAndLayoutOfTheFixtures) {
    ToolRun run = gallery({"--data", COOK_SOURCE_DIR "/tests/fixtures", "--out", out()});
    SKIP_WITHOUT_GL(run);
    EXPECT_EQ(run.status, 0) << run.out;
    expectDrawn("armatures-anim-sample_fruit.png");
    expectDrawn("armatures-anim-sample_star.png");
    expectDrawn("layout-anim-Sample_UI.png");
    // The count also catches a sheet too many, which the three checks above would not notice.
    EXPECT_NE(run.out.find("3 sheets, 0 missing images, 0 problems"), std::string::npos) << run.out;
}

// One folder mixes good, incomplete and broken files, to show that a finding in one file does not
// stop the others from being drawn.
TEST_F(Gallery, ListsMissingImagesAndBrokenFilesAndDrawsTheRest) {
    const std::string data = scratch.path("data");
    auto write = [&](const std::string& name, const std::string& text) {
        fs::create_directories(fs::path(data + "/" + name).parent_path());
        std::ofstream(data + "/" + name) << text;
    };
    // The only picture that exists. spark.png and UI/lost.png are named by the files below but not
    // written, so both must be listed as missing.
    scratch.solid("data/fx/body.png", 40, 40, 0xe02020ff);
    write("fx/hit.ExportJson", R"({"armatures": [{"name": "hit",
        "bones": [{"name": "body", "image": "body.png"}, {"name": "spark", "image": "spark.png", "size": [20, 20]}],
        "movements": [{"name": "hit_Remove", "duration": 0.3,
                       "tracks": {"body": [{"t": 0}, {"t": 0.3, "scale": 0.5}]}}]}]})");
    // Uses the armature name "hit" a second time. That is reported as a problem, yet the file
    // still gets a sheet of its own.
    write("fx/again.ExportJson", R"({"armatures": [{"name": "hit", "bones": [], "movements": []}]})");
    write("Lost_UI.ExportJson",
          R"({"root": {"type": "Panel", "size": [720, 1280], "color": [200, 40, 40, 255],
        "children": [{"type": "ImageView", "name": "lost", "image": "UI/lost.png"}]}})");
    write("Broken_UI.ExportJson", R"({"root": {"type": "Slider"}})");
    write("notes.ExportJson", R"({"hello": 1})");
    // Has another extension, so the tool should pass over it without a word; the last check looks
    // for its name in the output.
    write("readme.txt", "not an export file");

    ToolRun run = gallery({"--data", data, "--out", out()});
    SKIP_WITHOUT_GL(run);
    // Status 1 means the run was completed but found something; refused calls end with 2, as the
    // tests further down expect.
    EXPECT_EQ(run.status, 1) << run.out;
    for (const char* line : {
             "missing image: fx/spark.png (fx/hit.ExportJson: armature \"hit\", bone \"spark\")",
             "missing image: UI/lost.png (Lost_UI.ExportJson: widget \"lost\" (image))",
             "problem: Broken_UI.ExportJson: root.type: \"Slider\" is not one of",
             "problem: notes.ExportJson: neither an armature file",
             "problem: fx/hit.ExportJson: armature \"hit\" is also in fx/again.ExportJson",
         })
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    // A sheet is named after its kind and the file's path, with dashes for slashes:
    // fx/hit.ExportJson gives armatures-fx-hit.png.
    expectDrawn("armatures-fx-hit.png");
    expectDrawn("layout-Lost_UI.png");
    // An armature without bones draws an empty cell: the measure of "blank" tells them apart.
    engine::Image empty;
    ASSERT_TRUE(decodeFile(sheet("armatures-fx-again.png"), empty));
    EXPECT_LT(colouredShare(empty), 0.001);
    // A layout that cannot be read leaves no sheet at all, not a blank one.
    EXPECT_FALSE(fs::exists(sheet("layout-Broken_UI.png")));
    EXPECT_EQ(run.out.find("readme"), std::string::npos);
}

// One refused command line. The name becomes part of the test's name, so it must be unique and
// made of letters and digits only.
struct BadCall {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

class GalleryCall : public testing::TestWithParam<BadCall> {};

// Only the tool's presence is checked before the run, not GL: a bad call has to be refused even on
// a machine that cannot draw.
TEST_P(GalleryCall, IsRefusedWithStatusTwo) {
    if (!fs::exists(std::string(COOK_BINARY_DIR) + "/cook-gallery"))
        GTEST_SKIP() << "cook-gallery is not built";
    ToolRun run = gallery(GetParam().args);
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_NE(run.out.find(GetParam().message), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Calls, GalleryCall,
    testing::Values(BadCall{"NoOut", {"--data", "/tmp"}, "--out DIR is required"},
                    BadCall{"NoSuchData",
                            {"--data", "/nonexistent/cook", "--out", "/tmp/x"},
                            "the data folder \"/nonexistent/cook\" does not exist"},
                    BadCall{"UnknownOption", {"--colour"}, "unexpected argument \"--colour\""},
                    BadCall{"OutIsAFile", {"--out", "/dev/null"}, "cannot make the out folder"}),
    [](const testing::TestParamInfo<BadCall>& info) { return info.param.name; });

}  // namespace
