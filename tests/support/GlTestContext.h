#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/headless/HeadlessRunner.h"
#ifdef COOK_HAVE_SDL
#include "platform/sdl/GlContext.h"
#endif

namespace cooktest {

// The GL driver unloads its own libraries at exit while their globals still point at what they
// allocated, which the leak checker then reports as leaks of unknown modules. Pinning every loaded
// library keeps those globals mapped, so the checker sees the memory as still reachable.
inline void pinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// A headless runner that draws through the GLES2 renderer into an off-screen image, for
// golden-image tests. `ready()` is false (with the reason) only when no GL context can be made, or
// the build has no GL backend (then the renderer is never made and only its inline members may be
// named by the tests, which skip).
class GlTestContext {
public:
    GlTestContext(int pixelsWide, int pixelsHigh) : wide_(pixelsWide), high_(pixelsHigh) {
#ifdef COOK_HAVE_SDL
        if (!context_.open("cook-tests", 64, 64, engine::sdl::GlContext::Mode::Offscreen, reason_)) return;
        auto renderer = std::make_unique<engine::gles::GlesRenderer>();
        pinLoadedLibraries();
        if (!renderer->isReady()) {
            reason_ = renderer->error();
            return;
        }
        gles_ = renderer.get();
        renderer_ = std::move(renderer);
        runner_ = std::make_unique<engine::headless::HeadlessRunner>();
        engine::Director::getInstance()->setRenderer(renderer_.get());
        gles_->beginCapture(pixelsWide, pixelsHigh);
#else
        reason_ = "built without the desktop backend (SDL2)";
#endif
    }
    ~GlTestContext() {
        runner_.reset();  // the director (and the textures) go while the context is current
        renderer_.reset();
    }

    bool ready() const {
        return gles_ != nullptr;
    }
    const std::string& reason() const {
        return reason_;
    }
    engine::headless::HeadlessRunner& runner() {
        return *runner_;
    }
    engine::gles::GlesRenderer& renderer() {
        return *gles_;
    }

    // Steps one frame and returns what it showed.
    engine::Image frame() {
        runner_->step();
        engine::Image image;
#ifdef COOK_HAVE_SDL
        gles_->readCapture(image);
#endif
        return image;
    }

private:
    int wide_, high_;
    std::string reason_;
#ifdef COOK_HAVE_SDL
    engine::sdl::GlContext context_;
#endif
    std::unique_ptr<engine::Renderer> renderer_;
    engine::gles::GlesRenderer* gles_ = nullptr;
    std::unique_ptr<engine::headless::HeadlessRunner> runner_;
};

// Compares an image with tests/render/golden/NAME.png: RGB only, each channel within `tolerance`,
// and at most `allowedFraction` of the pixels beyond it. COOK_UPDATE_GOLDEN=1 rewrites the file.
// On a mismatch the actual image is written beside the build for inspection.
inline testing::AssertionResult matchesGolden(const engine::Image& actual, const std::string& name,
                                              int tolerance = 12, double allowedFraction = 0.002) {
    const std::string expectedPath = std::string(COOK_SOURCE_DIR) + "/tests/render/golden/" + name + ".png";
    const std::string actualPath = std::string(COOK_BINARY_DIR) + "/golden-actual-" + name + ".png";
    const char* update = std::getenv("COOK_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        if (!actual.savePng(expectedPath))
            return testing::AssertionFailure() << "cannot write " << expectedPath;
        return testing::AssertionSuccess() << "rewrote " << expectedPath;
    }
    engine::Image expected;
    std::string error;
    std::FILE* f = std::fopen(expectedPath.c_str(), "rb");
    std::string bytes;
    if (f) {
        char buffer[65536];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
        std::fclose(f);
    }
    if (!expected.decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), error)) {
        actual.savePng(actualPath);
        return testing::AssertionFailure()
               << "no golden image " << expectedPath << " (" << error << "); the actual one is " << actualPath
               << "; run with COOK_UPDATE_GOLDEN=1 to accept it";
    }
    if (expected.width() != actual.width() || expected.height() != actual.height()) {
        actual.savePng(actualPath);
        return testing::AssertionFailure() << name << ": size " << actual.width() << "x" << actual.height()
                                           << ", golden " << expected.width() << "x" << expected.height();
    }
    long off = 0;
    int worst = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const std::uint8_t* a = actual.pixel(x, y);
            const std::uint8_t* e = expected.pixel(x, y);
            int d = std::max({std::abs(a[0] - e[0]), std::abs(a[1] - e[1]), std::abs(a[2] - e[2])});
            worst = std::max(worst, d);
            if (d > tolerance) ++off;
        }
    const double fraction =
        static_cast<double>(off) / (static_cast<double>(actual.width()) * actual.height());
    if (fraction > allowedFraction) {
        actual.savePng(actualPath);
        return testing::AssertionFailure()
               << name << ": " << off << " pixels differ by more than " << tolerance << " (worst " << worst
               << "); the actual image is " << actualPath;
    }
    return testing::AssertionSuccess();
}

}  // namespace cooktest

#define COOK_REQUIRE_GL(context)                                                             \
    do {                                                                                     \
        if (!(context).ready()) GTEST_SKIP() << "no EGL/GL context: " << (context).reason(); \
    } while (0)
