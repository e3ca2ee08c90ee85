// Golden images: a scene with every render node kind and one of armatures and a layout, drawn
// off-screen through EGL (no X server) and compared with the committed PNGs in
// tests/render/golden/. COOK_UPDATE_GOLDEN=1 rewrites them.
#include <gtest/gtest.h>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/LayoutReader.h"
#include "support/GlTestContext.h"
#include "tools/render-demo/AnimationDemoScene.h"
#include "tools/render-demo/RenderDemoScene.h"

namespace {

TEST(GoldenImage, EveryRenderNodeKind) {
    cooktest::GlTestContext gl(360, 640);
    COOK_REQUIRE_GL(gl);
    gl.runner().run(renderdemo::createScene());
    gl.runner().step(29);  // particles half a second in
    EXPECT_TRUE(cooktest::matchesGolden(gl.frame(), "render-nodes"));
}

TEST(GoldenImage, PressedButtonScrolledListAndFingerMarker) {
    cooktest::GlTestContext gl(360, 640);
    COOK_REQUIRE_GL(gl);
    engine::Scene* scene = renderdemo::createScene();
    gl.runner().run(scene);
    gl.runner().tap(engine::Vec2(180, 520));
    EXPECT_EQ(renderdemo::tapCounterText(scene), "Taps: 1");
    gl.runner().drag(engine::Vec2(360, 150), engine::Vec2(360, 330), 6);
    gl.runner().step(60);                            // the list glides and settles
    gl.runner().touchBegan(engine::Vec2(180, 520));  // held: the pressed image shows
    EXPECT_TRUE(cooktest::matchesGolden(gl.frame(), "render-nodes-touched"));
    gl.runner().touchEnded(engine::Vec2(180, 520));
    EXPECT_EQ(renderdemo::tapCounterText(scene), "Taps: 2");
}

class GoldenAnimations : public testing::Test {
protected:
    void TearDown() override {
        engine::ArmatureDataManager::destroyInstance();
        engine::LayoutReader::destroyInstance();
        engine::LayoutAnimationManager::destroyInstance();
    }
};

// A quarter second in: the removal is mid-movement (the fruit swelling, the spark growing), the
// idle loops are part way, and the layout is still coming in.
TEST_F(GoldenAnimations, ArmaturesMidMovementAndALayoutComingIn) {
    cooktest::GlTestContext gl(360, 640);
    COOK_REQUIRE_GL(gl);
    engine::Scene* scene = renderdemo::createAnimationScene();
    gl.runner().run(scene);
    gl.runner().step(14);
    EXPECT_TRUE(cooktest::matchesGolden(gl.frame(), "armatures-layout"));
    EXPECT_EQ(renderdemo::animationEventsText(scene), "Start");
}

// A second in: the removal is over and its successor shows, the layout's "Add" has ended and
// started "on"; the check box was toggled off and the OK button is held down after one tap.
TEST_F(GoldenAnimations, AfterTheEventsWithTheLayoutTouched) {
    cooktest::GlTestContext gl(360, 640);
    COOK_REQUIRE_GL(gl);
    engine::Scene* scene = renderdemo::createAnimationScene();
    gl.runner().run(scene);
    gl.runner().step(50);
    EXPECT_EQ(renderdemo::animationEventsText(scene), "Start Add ended RemoveEnd Complete");
    gl.runner().tap(engine::Vec2(580, 435));  // the check box
    gl.runner().tap(engine::Vec2(230, 140));  // OK
    EXPECT_EQ(renderdemo::layoutMessageText(scene), "Taps: 1");
    gl.runner().touchBegan(engine::Vec2(230, 140));
    gl.runner().step(8);
    EXPECT_TRUE(cooktest::matchesGolden(gl.frame(), "armatures-layout-touched"));
    gl.runner().touchEnded(engine::Vec2(230, 140));
    EXPECT_EQ(renderdemo::layoutMessageText(scene), "Taps: 2");
}

}  // namespace
