// cook-render-demo: a window (or, with --screenshot, an off-screen frame) showing every render node.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "platform/sdl/DesktopApp.h"
#include "tools/render-demo/RenderDemoScene.h"

int main(int argc, char** argv) {
    engine::sdl::DesktopApp::Options options;
    options.title = "Cook Match render demo";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            options.frames = std::strtol(argv[++i], &end, 10);
            if (!end || *end || options.frames < 0) {
                std::fprintf(stderr, "cook-render-demo: --frames needs a non-negative number\n");
                return 2;
            }
        } else if (arg == "--screenshot" && i + 1 < argc) {
            options.screenshotPath = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: cook-render-demo [--frames N] [--screenshot FILE]\n"
                         "  Shows every render node; the button counts taps, a marker follows the mouse,\n"
                         "  the list scrolls. Escape closes it.\n");
            return arg == "--help" ? 0 : 2;
        }
    }
    engine::sdl::DesktopApp app;
    std::string error;
    if (!app.open(options, error)) {
        std::fprintf(stderr, "cook-render-demo: no display available (%s)\n", error.c_str());
        return 1;
    }
    engine::Scene* scene = renderdemo::createScene();
    engine::Director::getInstance()->runWithScene(scene);
    // Escape ends the demo (the game gives the back key its own meaning).
    struct Closer : engine::Layer {
        static Closer* create() {
            auto* c = engine::autoreleased(new Closer);
            c->setKeypadEnabled(true);
            return c;
        }
        void keyBackClicked() override { engine::Director::getInstance()->end(); }
    };
    scene->addChild(Closer::create());
    int status = app.run();
    engine::Log::info("render demo: closed after the tap counter read \"%s\"",
                      renderdemo::tapCounterText(scene).c_str());
    app.close();
    return status;
}
