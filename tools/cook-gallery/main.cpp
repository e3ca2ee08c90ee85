// cook-gallery: draws every armature and layout of a data folder onto PNG contact sheets.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/LayoutReader.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/GlContext.h"
#include "tools/cook-gallery/Gallery.h"

namespace {

const char* const kUsage =
    "usage: cook-gallery [--data DIR] --out DIR\n"
    "  Draws every *.ExportJson file under the data folder (default: the source tree's content/)\n"
    "  onto PNG contact sheets in the out folder, off-screen (no display needed):\n"
    "    armatures-<file>.png  each armature's movements at their start, a third, two thirds and end\n"
    "    layout-<file>.png     the layout as loaded and the end pose of each of its animations\n"
    "  Lists the sheets written, the images the files name that are missing, and broken files.\n"
    "  Exit status: 0 all drawn; 1 something is missing or broken (the rest is drawn); 2 cannot run.\n";

}  // namespace

// Checks the arguments and folders before any graphics start, then sets up context, renderer and
// runner in that order and takes them down in reverse. The report is printed last, from plain
// strings and counts that need none of them.
int main(int argc, char** argv) {
    std::string data = engine::FileUtils::getInstance().getResourceRoot();
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // When the option comes last with no value, the test fails and it ends up in the
        // unexpected argument branch. A repeated option overrides the earlier one.
        if (arg == "--data" && i + 1 < argc) {
            data = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "cook-gallery: unexpected argument \"%s\"\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "cook-gallery: --out DIR is required\n%s", kUsage);
        return 2;
    }
    std::error_code ec;
    // The overload with an error code does not throw; a path that cannot be queried counts as no
    // folder.
    if (!std::filesystem::is_directory(data, ec)) {
        std::fprintf(stderr, "cook-gallery: the data folder \"%s\" does not exist\n", data.c_str());
        return 2;
    }
    // Its result is not looked at, because the check after it covers both a folder that existed
    // already and one that could not be made.
    std::filesystem::create_directories(out, ec);
    if (!std::filesystem::is_directory(out, ec)) {
        std::fprintf(stderr, "cook-gallery: cannot make the out folder \"%s\"\n", out.c_str());
        return 2;
    }

    engine::FileUtils& files = engine::FileUtils::getInstance();
    // Gallery lists files relative to `data` but reads them through FileUtils, so both must start
    // from the same folder.
    files.setResourceRoot(data);
    files.setSearchPaths({});

    // Declared before the renderer, so that on an early return the renderer is destroyed first,
    // while the context still exists.
    engine::sdl::GlContext context;
    std::string error;
    if (!context.open("cook-gallery", 64, 64, engine::sdl::GlContext::Mode::Offscreen, error)) {
        std::fprintf(stderr, "cook-gallery: no off-screen GL context (%s)\n", error.c_str());
        return 2;
    }
    auto renderer = std::make_unique<engine::gles::GlesRenderer>();
    if (!renderer->isReady()) {
        std::fprintf(stderr, "cook-gallery: the renderer cannot start (%s)\n", renderer->error().c_str());
        return 2;
    }
    // Kept outside the block below, since both are read after the runner is gone.
    gallery::Gallery::Report report;
    bool ran = false;
    {
        engine::headless::HeadlessRunner runner;
        // The sheets are drawn through the runner's director, which must use the same renderer
        // that Gallery is given.
        engine::Director::getInstance()->setRenderer(renderer.get());
        gallery::Gallery gallery(data, out);
        ran = gallery.run(runner, *renderer, report, error);
        // The director (and its textures) go while the context is current.
    }
    // These singletons outlive the block above, so they are destroyed by hand before the renderer
    // and the context go.
    engine::LayoutReader::destroyInstance();
    engine::LayoutAnimationManager::destroyInstance();
    engine::ArmatureDataManager::destroyInstance();
    // Left to the end of main, the renderer would be destroyed only after the context was closed.
    renderer.reset();
    context.close();

    std::printf("cook-gallery: %d armature files and %d layouts in %s\n", report.armatureFiles,
                report.layoutFiles, data.c_str());
    for (const std::string& sheet : report.sheets) std::printf("sheet: %s\n", sheet.c_str());
    for (const std::string& missing : report.missingImages)
        std::printf("missing image: %s\n", missing.c_str());
    for (const std::string& problem : report.problems) std::printf("problem: %s\n", problem.c_str());
    std::printf("cook-gallery: %zu sheets, %zu missing images, %zu problems\n", report.sheets.size(),
                report.missingImages.size(), report.problems.size());
    // Comes after the report, so the sheets finished before the failure are still listed.
    if (!ran) {
        std::fprintf(stderr, "cook-gallery: %s\n", error.c_str());
        return 2;
    }
    // A data folder without export files has nothing to list and ends with 0 as well.
    return report.missingImages.empty() && report.problems.empty() ? 0 : 1;
}
