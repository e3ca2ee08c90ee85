// The program: wires the game to a backend (a desktop window, or none with --headless).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Classes/app/CookGameInfo.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#ifdef COOK_HAVE_SDL
#include "platform/sdl/DesktopApp.h"
#endif

namespace {

void usage(std::FILE* out) {
    std::fprintf(out,
                 "%s %s\n"
                 "usage: cookmatch [--data DIR] [--headless] [--frames N] [--screenshot FILE] [--help]\n"
                 "  --data DIR   resource root (default: the content/ folder of the source tree)\n"
                 "  --headless   run without a window\n"
                 "  --frames N   stop after N frames\n"
                 "  --screenshot FILE  write the last frame (of --frames, default 1) to a PNG;\n"
                 "               draws off-screen when there is no display\n",
                 CookGameInfo::name(), CookGameInfo::version());
}

bool parseCount(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    long frames = -1;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--data" && i + 1 < argc) {
            engine::FileUtils::getInstance().setResourceRoot(argv[++i]);
        } else if (arg == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc) {
            if (!parseCount(argv[++i], frames)) {
                std::fprintf(stderr, "cookmatch: --frames needs a non-negative number, not '%s'\n", argv[i]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "cookmatch: unknown option '%s'\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }

    if (headless) {
        engine::headless::HeadlessRunner runner;
        runner.run(engine::Scene::create());
        runner.step(static_cast<int>(frames < 0 ? 60 : frames));
        std::printf("%s: ran %llu frames headless\n", CookGameInfo::name(), runner.frame());
        return 0;
    }

#ifdef COOK_HAVE_SDL
    engine::sdl::DesktopApp app;
    std::string error;
    if (!app.open({CookGameInfo::name(), frames, screenshot}, error)) {
        std::fprintf(stderr,
                     "cookmatch: no display available (%s).\n"
                     "Run it on a desktop, under Xvfb, or with --headless.\n",
                     error.c_str());
        return 1;
    }
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    int status = app.run();
    app.close();
    return status;
#else
    std::fprintf(stderr, "cookmatch: built without the desktop backend (SDL2); use --headless.\n");
    return 1;
#endif
}
