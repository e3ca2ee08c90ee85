// A frame of 300 sprites (mixed textures, rotations, tints) at 720 × 1280, drawn off-screen through
// the GLES2 renderer: time per frame (the GPU work included) and draw calls per frame.
//   build/cook_bench --benchmark_filter=Sprites
// Each benchmark runs 10 repetitions; the "_median" lines are the figures to read.
#ifdef COOK_HAVE_SDL

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/GlContext.h"

using namespace engine;

namespace {

constexpr int kSprites = 300;
constexpr int kKinds = 4;
constexpr int kCell = 84;  // the art size of one board cell

// A shaded disc of one of four colours, as a piece looks.
void paintPiece(Image& image, int left, int top, int kind) {
    static const std::uint8_t colours[kKinds][3] = {
        {230, 60, 50}, {250, 200, 40}, {80, 190, 70}, {90, 120, 240}};
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const float dx = (x + 0.5f) / kCell - 0.5f, dy = (y + 0.5f) / kCell - 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float alpha = std::fmin(std::fmax((0.45f - d) * 60, 0.0f), 1.0f);
            const float shade = 1.0f - 0.6f * d;
            std::uint8_t* p = image.pixel(left + x, top + y);
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(colours[kind][c] * shade);
            p[3] = static_cast<std::uint8_t>(alpha * 255);
        }
}

enum class Art {
    SeparateTextures,  // one texture per kind, kinds interleaved in drawing order
    SortedTextures,    // one texture per kind, sprites grouped by kind
    Atlas,             // the four kinds in one texture
};

class SpriteFrame {
public:
    explicit SpriteFrame(Art art) {
        if (!context_.open("cook-bench", 64, 64, sdl::GlContext::Mode::Offscreen, error_)) return;
        renderer_ = std::make_unique<gles::GlesRenderer>();
        if (!renderer_->isReady()) {
            error_ = renderer_->error();
            renderer_.reset();
            return;
        }
        runner_ = std::make_unique<headless::HeadlessRunner>();
        Director::getInstance()->setRenderer(renderer_.get());
        renderer_->beginCapture(720, 1280);
        build(art);
        runner_->step(2);  // uploads the textures
        renderer_->finish();
    }
    ~SpriteFrame() {
        runner_.reset();  // the director and its textures go while the context is current
        renderer_.reset();
    }
    bool ready() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    // One frame: every sprite turns a little, the scene is drawn and the GL work finished.
    void frame() {
        for (std::size_t i = 0; i < sprites_.size(); ++i)
            sprites_[i]->setRotation(sprites_[i]->getRotation() + 1.0f + static_cast<float>(i % 5));
        runner_->step();
        renderer_->finish();
    }
    unsigned drawCalls() const { return renderer_->drawCallsLastFrame(); }

private:
    void build(Art art) {
        TextureCache& cache = TextureCache::getInstance();
        Texture2D* textures[kKinds] = {};
        Texture2D* atlas = nullptr;
        if (art == Art::Atlas) {
            Image image(kCell * 2, kCell * 2);
            for (int k = 0; k < kKinds; ++k) paintPiece(image, (k % 2) * kCell, (k / 2) * kCell, k);
            atlas = Texture2D::createWithImage(std::move(image));
            cache.addTexture("bench/atlas.png", atlas);
        } else {
            for (int k = 0; k < kKinds; ++k) {
                Image image(kCell, kCell);
                paintPiece(image, 0, 0, k);
                textures[k] = Texture2D::createWithImage(std::move(image));
                cache.addTexture("bench/piece" + std::to_string(k) + ".png", textures[k]);
            }
        }
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(250, 214, 165, 255)));
        for (int i = 0; i < kSprites; ++i) {
            // Sorted: all of kind 0 first, then kind 1…; otherwise the kinds take turns.
            const int kind = art == Art::SortedTextures ? i * kKinds / kSprites : i % kKinds;
            Sprite* sprite = atlas ? Sprite::createWithTexture(
                                         atlas, Rect(static_cast<float>((kind % 2) * kCell),
                                                     static_cast<float>((kind / 2) * kCell), kCell, kCell))
                                   : Sprite::createWithTexture(textures[kind]);
            const int slot = art == Art::SortedTextures ? (i % (kSprites / kKinds)) * kKinds + kind : i;
            sprite->setPosition(static_cast<float>(40 + (slot % 15) * 46),
                                static_cast<float>(60 + (slot / 15) * 58));
            sprite->setRotation(static_cast<float>(slot * 37 % 360));
            sprite->setScale(0.8f + 0.1f * static_cast<float>(slot % 4));
            sprite->setColor(Color3B(static_cast<std::uint8_t>(155 + slot % 100), 255,
                                     static_cast<std::uint8_t>(205 + slot % 50)));
            sprite->setOpacity(static_cast<std::uint8_t>(180 + slot % 76));
            scene->addChild(sprite);
            sprites_.push_back(sprite);
        }
        runner_->run(scene);
    }

    sdl::GlContext context_;
    std::string error_;
    std::unique_ptr<gles::GlesRenderer> renderer_;
    std::unique_ptr<headless::HeadlessRunner> runner_;
    std::vector<Sprite*> sprites_;
};

void runFrames(benchmark::State& state, Art art) {
    SpriteFrame scene(art);
    if (!scene.ready()) {
        state.SkipWithError(("no off-screen GL context: " + scene.error()).c_str());
        return;
    }
    unsigned calls = 0;
    for (auto _ : state) {
        scene.frame();
        calls = scene.drawCalls();
    }
    state.counters["draw_calls"] = calls;
    state.counters["sprites"] = kSprites;
}

void BM_SpritesAtlas(benchmark::State& state) {
    runFrames(state, Art::Atlas);
}
void BM_SpritesSortedTextures(benchmark::State& state) {
    runFrames(state, Art::SortedTextures);
}
void BM_SpritesSeparateTextures(benchmark::State& state) {
    runFrames(state, Art::SeparateTextures);
}

BENCHMARK(BM_SpritesAtlas)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_SpritesSortedTextures)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SpritesSeparateTextures)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

#endif  // COOK_HAVE_SDL
