// Golden images: a scene with every render node kind, drawn off-screen through EGL (no X server)
// and compared with the committed PNGs in tests/render/golden/. COOK_UPDATE_GOLDEN=1 rewrites them.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "support/GlTestContext.h"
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

}  // namespace
