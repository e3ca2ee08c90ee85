// cook-render-demo: a window (or, with --screenshot, an off-screen frame) showing every render node,
// or the armatures and the layout.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "platform/sdl/DesktopApp.h"
#include "tools/render-demo/AnimationDemoScene.h"
#include "tools/render-demo/RenderDemoScene.h"

// Reads the options, opens the app, runs the chosen scene until it ends and logs what its labels
// read at that point. Exits with 2 for bad arguments, 1 when the app cannot open, 0 for --help,
// and otherwise with the status from app.run().
int main(int argc, char** argv) {
    engine::sdl::DesktopApp::Options options;
    options.title = "Cook Match render demo";
    bool animations = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option given last, without its value, fails this test and falls through to the usage
        // text.
        if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            options.frames = std::strtol(argv[++i], &end, 10);
            // strtol stops at the first character it cannot use, so "12x" leaves end on the "x"
            // and is refused, as is "-1".
            if (!end || *end || options.frames < 0) {
                std::fprintf(stderr, "cook-render-demo: --frames needs a non-negative number\n");
                return 2;
            }
        } else if (arg == "--screenshot" && i + 1 < argc) {
            options.screenshotPath = argv[++i];
        } else if (arg == "--scene" && i + 1 < argc &&
                   (std::strcmp(argv[i + 1], "nodes") == 0 || std::strcmp(argv[i + 1], "animations") == 0)) {
            // The condition above has already limited the value to the two known names, so
            // anything but "animations" here means "nodes". An unknown name ends in the usage
            // text.
            animations = std::strcmp(argv[++i], "animations") == 0;
        } else {
            std::fprintf(
                stderr,
                "usage: cook-render-demo [--scene nodes|animations] [--frames N] [--screenshot FILE]\n"
                "  nodes (the default) shows every render node: the button counts taps, a marker\n"
                "  follows the mouse, the list scrolls. animations shows armatures and a layout:\n"
                "  its OK button counts taps, its check box toggles. Escape closes it.\n");
            return arg == "--help" ? 0 : 2;
        }
    }
    engine::sdl::DesktopApp app;
    std::string error;
    if (!app.open(options, error)) {
        std::fprintf(stderr, "cook-render-demo: no display available (%s)\n", error.c_str());
        return 1;
    }
    // Built only once app.open() has succeeded; both scenes then share the same path through the
    // run.
    engine::Scene* scene = animations ? renderdemo::createAnimationScene() : renderdemo::createScene();
    engine::Director::getInstance()->runWithScene(scene);
    // Escape ends the demo (the game gives the back key its own meaning).
    struct Closer : engine::Layer {
        static Closer* create() {
            auto* c = engine::autoreleased(new Closer);
            // Needed for keyBackClicked to be called. Ending the director there lets app.run()
            // return, so the log and the close below still happen.
            c->setKeypadEnabled(true);
            return c;
        }
        void keyBackClicked() override { engine::Director::getInstance()->end(); }
    };
    scene->addChild(Closer::create());
    int status = app.run();
    // These texts are read out of the scene's own nodes, so this comes before app.close(). Each
    // reader is paired with the scene that createScene or createAnimationScene built.
    if (animations)
        engine::Log::info("render demo: closed after the layout read \"%s\" and the events \"%s\"",
                          renderdemo::layoutMessageText(scene).c_str(),
                          renderdemo::animationEventsText(scene).c_str());
    else
        engine::Log::info("render demo: closed after the tap counter read \"%s\"",
                          renderdemo::tapCounterText(scene).c_str());
    app.close();
    return status;
}
