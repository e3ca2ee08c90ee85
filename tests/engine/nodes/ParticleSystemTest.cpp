/*
 * Runs particle emitters from small JSON files written to temporary content and watches them
 * through particle counts, recorded draws and the log. Time advances only by stepping the runner,
 * so emission and death can be worked out from the rate, duration and life in the file. Broken
 * files must still give a usable emitter, which emits nothing and finishes at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/nodes/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/AssertGuard.h"
#include "support/RecordingRenderer.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

// At 40 particles a second for 0.5 seconds about 20 are emitted, so the limit of 40 is not
// reached. Lives run from 0.4 to 0.8 seconds, which puts the last death at about 1.3 seconds.
const char* const kBubbles = R"({
  "texture": "fx/bubble.png", "maxParticles": 40, "duration": 0.5, "emissionRate": 40,
  "life": 0.6, "lifeVariance": 0.2, "angle": 90, "angleVariance": 40, "speed": 80,
  "gravity": [0, -20], "startSize": 20, "endSize": 4, "startColor": [1, 1, 1, 1],
  "endColor": [1, 1, 1, 0], "additive": true })";

class ParticleSystemTest : public testing::Test {
protected:
    void SetUp() override {
        runner = std::make_unique<headless::HeadlessRunner>();
        scene = Scene::create();
        runner->run(scene);
        content.solid("fx/bubble.png", 16, 16, 0xffffffff);
        content.file("fx/bubbles.plist", kBubbles);
    }
    void TearDown() override { runner.reset(); }

    cooktest::TempContent content;
    std::unique_ptr<headless::HeadlessRunner> runner;
    Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, EmitsForItsDurationThenRemovesItselfWhenTheLastParticleDies) {
    ParticleSystem* p = ParticleSystem::create("fx/bubbles.plist");
    p->setAutoRemoveOnFinish(true);
    p->setPosition(300, 300);
    scene->addChild(p);
    runner->stepSeconds(0.25);
    // 0.25 s at 40 a second gives 10, and none has reached the shortest life of 0.4 s yet. The
    // tolerance of 1 allows for emission falling on frame boundaries.
    EXPECT_NEAR(static_cast<double>(p->getParticleCount()), 10, 1);
    EXPECT_TRUE(p->isActive());
    cooktest::RecordingRenderer recorder;
    scene->visit(recorder, AffineTransform::identity());
    // The live particles share one texture and blend mode and must arrive as a single draw.
    ASSERT_EQ(recorder.draws.size(), 1u);
    EXPECT_EQ(recorder.draws[0].blend, BlendMode::Additive);
    // 0.55 s in total, just past the duration: emission has stopped while particles are still
    // alive.
    runner->stepSeconds(0.3);
    EXPECT_FALSE(p->isActive());
    // 1.55 s in total, later than the last possible death at about 1.3 s.
    runner->stepSeconds(1.0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, TwoRunsOfOneFileAreIdenticalAndLeaveTheGameRandomnessAlone) {
    // Plays a fresh emitter for 0.3 s and returns the vertices of its first draw. The emitter is
    // removed again so that the second run starts from the same scene as the first.
    auto positions = [&] {
        ParticleSystem* p = ParticleSystem::create("fx/bubbles.plist");
        scene->addChild(p);
        runner->stepSeconds(0.3);
        cooktest::RecordingRenderer recorder;
        p->visit(recorder, AffineTransform::identity());
        p->removeFromParent();
        return recorder.draws.empty() ? std::vector<RenderVertex>() : recorder.draws[0].vertices;
    };
    // The number is drawn from a temporary Random, so looking at the next value does not itself
    // advance the director's generator.
    std::int32_t before = Random(Director::getInstance()->getRandom()).next31();
    auto first = positions();
    std::int32_t after = Random(Director::getInstance()->getRandom()).next31();
    auto second = positions();
    // Two empty runs would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_FLOAT_EQ(first[i].x, second[i].x);
    EXPECT_EQ(before, after);
}

TEST_F(ParticleSystemTest, BrokenFilesGiveAnEmitterThatEmitsNothingAndSaysWhy) {
    // The unfinished JSON text is 10 characters long, so the error is reported at column 11, just
    // past its end.
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* reason;
    } cases[] = {
        {"missing", nullptr, "not found"},
        {"not JSON", "{ \"life\": ", "line 1, column 11: not valid JSON"},
        {"wrong type", R"({ "speed": "fast" })", "\"speed\" must be a number"},
        {"colour of three", R"({ "startColor": [1, 1, 1] })", "array of 4"},
        {"too many particles", R"({ "maxParticles": 1e9 })", "maxParticles"},
        {"no life", R"({ "life": 0 })", "\"life\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = std::string("fx/") + c.name + ".plist";
        if (c.text) content.file(file, c.text);
        // Created anew for each case, so the counts below cover one file only.
        cooktest::LogCapture log;
        ParticleSystem* p = ParticleSystem::create(file);
        ASSERT_NE(p, nullptr);
        p->setAutoRemoveOnFinish(true);
        p->retain();  // it removes itself; the test still reads it afterwards
        scene->addChild(p);
        runner->step(3);
        EXPECT_EQ(p->getParticleCount(), 0u);
        p->release();
        // One message must carry both the file name and the reason, with no repeat on the later
        // steps.
        EXPECT_EQ(log.count(file), 1);
        EXPECT_EQ(log.count(c.reason), 1);
        EXPECT_EQ(scene->getChildrenCount(), 0u);  // removed itself at once
    }
}

TEST_F(ParticleSystemTest, TheTextureDefaultsToTheImageBesideTheFile) {
    content.solid("fx/plain.png", 8, 8, 0xffffffff);
    // An empty object is a valid file: the texture is then the file's own path with .png in place
    // of .plist.
    content.file("fx/plain.plist", "{}");
    ParticleSystem* p = ParticleSystem::create("fx/plain.plist");
    EXPECT_EQ(p->getConfig().texture, "fx/plain.png");
    EXPECT_NE(p->getTexture(), nullptr);
}

}  // namespace
