/*
 * Runs clipping nodes and render textures in a headless engine and checks the sequence of calls
 * that reach a recording renderer. Nodes are either visited directly with the recorder, or draw
 * through the Director, whose renderer is swapped for the recorder and put back before the test
 * ends. Stage behaviour, such as actions waiting until a node is running, is driven by stepping
 * the runner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Actions.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/AssertGuard.h"
#include "support/RecordingRenderer.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

class ClippingAndRenderTexture : public testing::Test {
protected:
    // The runner comes first and gets a running scene, so that nodes added to the scene in a test
    // are on stage at once.
    void SetUp() override {
        runner = std::make_unique<headless::HeadlessRunner>();
        scene = Scene::create();
        runner->run(scene);
        content.solid("cell.png", 84, 84, 0xffffffff);
    }
    // Ends the engine while the content and the recorder, which are members too, still exist.
    void TearDown() override { runner.reset(); }
    // Draws a node without the stage. Clearing the recorder first makes the result cover this
    // visit alone, and the returned list is a copy that later visits leave untouched.
    std::vector<std::string> calls(Node* node) {
        recorder.clear();
        node->visit(recorder, AffineTransform::identity());
        return {recorder.calls.begin(), recorder.calls.end()};
    }

    cooktest::TempContent content;
    std::unique_ptr<headless::HeadlessRunner> runner;
    Scene* scene = nullptr;
    cooktest::RecordingRenderer recorder;
};

TEST_F(ClippingAndRenderTexture, ClipDrawsTheStencilThenItsChildren) {
    ClippingNode* clip = ClippingNode::create(Sprite::create("cell.png"));
    clip->setInverted(true);
    clip->addChild(Sprite::create("cell.png"));
    using V = std::vector<std::string>;
    EXPECT_EQ(calls(clip), (V{"stencil", "quads", "content outside", "quads", "end stencil"}));
    // A hidden stencil marks no pixels, so the clip skips the stencil calls altogether and the
    // inverted flag decides between showing everything and showing nothing.
    clip->getStencil()->setVisible(false);
    EXPECT_EQ(calls(clip), (V{"quads"}));  // inverted, nothing cut: all shows
    clip->setInverted(false);
    EXPECT_EQ(calls(clip), (V{}));  // nothing marked: nothing shows
    // Having no stencil differs from having a hidden one: the children are drawn unclipped even
    // though the clip is not inverted.
    clip->setStencil(nullptr);
    EXPECT_EQ(calls(clip), (V{"quads"}));
}

TEST_F(ClippingAndRenderTexture, TheStencilLivesOnStageWithTheClippingNode) {
    Sprite* stencil = Sprite::create("cell.png");
    stencil->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->retain();  // kept off stage across frames
    runner->step(10);
    EXPECT_EQ(stencil->getPositionX(), 0);  // not on stage yet: its action waits
    scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    // The action takes one second from the moment the clip enters the stage; the ten earlier steps
    // did not use up any of it.
    runner->stepSeconds(1);
    EXPECT_NEAR(stencil->getPositionX(), 60, 1e-3);
    // The reference retained above keeps the clip, and the stencil with it, alive after leaving
    // the scene, so the stencil can still be asked whether it runs.
    clip->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
    clip->release();
}

TEST_F(ClippingAndRenderTexture, RenderTextureSizesHoldWithoutAGlContext) {
    RenderTexture* rt = RenderTexture::create(720, 1280);
    EXPECT_EQ(rt->getContentSize(), Size(720, 1280));
    EXPECT_EQ(rt->getAnchorPoint(), Vec2(0.5f, 0.5f));
    ASSERT_NE(rt->getTexture(), nullptr);
    EXPECT_TRUE(rt->getTexture()->isRenderTarget());
    EXPECT_EQ(rt->getSprite()->getContentSize(), Size(720, 1280));
    EXPECT_TRUE(rt->getSprite()->isFlippedY());
    // The board mask turns a sprite of the texture by 180 degrees and flips it.
    Sprite* copy = Sprite::createWithTexture(rt->getTexture());
    // The vertical flip belongs to the render texture's own sprite, not to the texture, so another
    // sprite made from it starts unflipped.
    EXPECT_EQ(copy->getContentSize(), Size(720, 1280));
    EXPECT_FALSE(copy->isFlippedY());

    // begin, end and clear take no renderer argument and reach the Director's, so the recorder has
    // to be installed there.
    Director::getInstance()->setRenderer(&recorder);
    rt->beginWithClear(0, 0, 0, 0.8f);
    rt->visitNode(Sprite::create("cell.png"));
    rt->end();
    // Called outside begin and end, clear opens and closes the target by itself, which gives the
    // second target pair in the list.
    rt->clear(0, 0, 0, 0);
    using V = std::vector<std::string>;
    EXPECT_EQ(V(recorder.calls.begin(), recorder.calls.end()),
              (V{"target", "clear", "quads", "end target", "target", "clear", "end target"}));
    // The recorder belongs to this fixture and dies with it, so the Director must get the runner's
    // renderer back.
    Director::getInstance()->setRenderer(&runner->renderer());
}

TEST_F(ClippingAndRenderTexture, UnbalancedBeginAndEndAreReportedAndIgnored) {
    RenderTexture* rt = RenderTexture::create(100, 100);
    cooktest::AssertGuard expected;
    Director::getInstance()->setRenderer(&recorder);
    // An end without a begin draws nothing, and the second begin does not open a nested target.
    // The final end closes the first begin, leaving a single pair.
    rt->end();
    rt->begin();
    rt->begin();
    rt->end();
    using V = std::vector<std::string>;
    EXPECT_EQ(V(recorder.calls.begin(), recorder.calls.end()), (V{"target", "end target"}));
    Director::getInstance()->setRenderer(&runner->renderer());
}

}  // namespace
