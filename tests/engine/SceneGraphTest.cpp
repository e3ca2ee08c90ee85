/*
 * Checks the scene graph: child order, coordinate mapping, opacity, enter and exit events, scene
 * changes, lookup by tags and the visible size under each resolution policy. Most tests share a
 * fixture that runs one scene on a headless runner, so nodes added to it enter at once. Nodes that
 * write their events to a shared log make the order of those events comparable, and stepping the
 * runner moves scene changes and fades forward.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessRunner.h"

using namespace engine;

namespace {

class SceneGraph : public testing::Test {
protected:
    void SetUp() override {
        runner = std::make_unique<headless::HeadlessRunner>();
        scene = Scene::create();
        runner->run(scene);
    }
    // The log is declared after the runner and would be destroyed before it, so the runner has to
    // be reset here and not left to the fixture's destructor.
    void TearDown() override { runner.reset(); }
    std::unique_ptr<headless::HeadlessRunner> runner;
    Scene* scene = nullptr;
    std::vector<std::string> log;  // outlives the runner's teardown, which still logs exits
};

// Gives the child order as a list of tags, so one comparison covers both the order and the number
// of children.
std::vector<int> tagsOf(const Node* n) {
    std::vector<int> out;
    for (const Node* c : n->getChildren()) out.push_back(c->getTag());
    return out;
}

TEST(Rect, ContainmentIncludesEveryEdge) {
    // Spans x from 10 to 94 and y from 20 to 104; the corner (94, 104) counts as inside, and a
    // hundredth beyond an edge does not.
    Rect r(10, 20, 84, 84);
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {{{10, 20}, true},     {{94, 104}, true},   {{52, 62}, true},  {{9.99f, 50}, false},
                 {{94.01f, 50}, false}, {{50, 19.99f}, false}, {{50, 104.01f}, false}};
    for (const Case& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST_F(SceneGraph, ChildrenSortByZOrderAndKeepArrivalOrderAmongEquals) {
    Node* parent = Node::create();
    scene->addChild(parent);
    // Tags number the children by arrival, so the expected lists show how ties are resolved: 2 and
    // 5 share order 0, 1 and 3 share 1000, and 4 comes last with 2000.
    parent->addChild(Node::create(), 1000, 1);
    parent->addChild(Node::create(), 0, 2);
    parent->addChild(Node::create(), 1000, 3);
    parent->addChild(Node::create(), 2000, 4);
    parent->addChild(Node::create(), 0, 5);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 1, 3, 4}));
    // Reordering places the node after its new equals.
    parent->reorderChild(parent->getChildByTag(1), 1000);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 3, 1, 4}));
    // Order 21 lies between 0 and 1000, so tag 2 moves behind tag 5 but stays ahead of the rest.
    parent->getChildByTag(2)->setZOrder(21);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{5, 2, 3, 1, 4}));
    parent->removeChildByTag(3);
    EXPECT_EQ(parent->getChildByTag(3), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 4u);
}

TEST_F(SceneGraph, PositionsAnchorsScaleAndClockwiseRotationMapPoints) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    scene->addChild(parent);
    Node* child = Node::create();
    child->setContentSize(Size(84, 84));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(50, 50);
    child->setScale(0.5f);
    parent->addChild(child);
    // The anchor lands on the position; the content is scaled around it.
    EXPECT_EQ(child->convertToWorldSpace(Vec2(42, 42)), Vec2(150, 250));
    // The corner is 42 units from the anchor on each axis, 21 after scaling, so it lands at 150 -
    // 21 = 129 and 250 - 21 = 229.
    EXPECT_EQ(child->convertToWorldSpace(Vec2(0, 0)), Vec2(129, 229));
    // The box is in the parent's space, so its origin is 50 - 21 = 29, without the parent's own
    // offset of 100.
    Rect box = child->getBoundingBox();
    EXPECT_FLOAT_EQ(box.size.width, 42);
    EXPECT_FLOAT_EQ(box.origin.x, 29);

    child->setScale(1);
    child->setRotation(90);  // clockwise: the top of the node turns to the right
    // The point is 42 above the anchor. A quarter turn clockwise puts it 42 to the right instead:
    // 150 + 42 = 192, with y level with the anchor at 250.
    Vec2 top = child->convertToWorldSpace(Vec2(42, 84));
    EXPECT_NEAR(top.x, 192, 1e-3);
    EXPECT_NEAR(top.y, 250, 1e-3);
    Vec2 back = child->convertToNodeSpace(top);
    EXPECT_NEAR(back.x, 42, 1e-3);
    EXPECT_NEAR(back.y, 84, 1e-3);
    // This variant measures from the anchor and not from the lower left corner, so the anchor's
    // own world position gives 0.
    EXPECT_NEAR(child->convertToNodeSpaceAR(Vec2(150, 250)).x, 0, 1e-3);
}

TEST_F(SceneGraph, LayersAreScreenSizedAndPlacedByTheirLowerLeftCorner) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    EXPECT_EQ(layer->getContentSize(), Director::getInstance()->getVisibleSize());
    Node* n = Node::create();
    n->setPosition(10, 10);
    layer->addChild(n);
    // The layer has a size but its anchor must not shift it: a child at (10, 10) has to appear at
    // (10, 10) in the world.
    EXPECT_EQ(n->convertToWorldSpace(Vec2()), Vec2(10, 10));
}

TEST_F(SceneGraph, OpacityCascadesToChildren) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    // A node's own opacity stays as it was set; only the displayed value takes in the parent's.
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // The two values multiply as fractions of 255: 128 * 128 / 255 is about 64.25, which is stored
    // as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
}

// Logs its lifecycle events under a name. Enter and finished are logged after the base call, which
// passes the event on to the children, so children come first; exit is logged before the base
// call, so the parent comes first. The log is borrowed and must outlive the node.
class LifecycleNode : public Node {
public:
    static LifecycleNode* create(std::vector<std::string>* log, std::string name) {
        auto* n = new LifecycleNode;
        n->log_ = log;
        n->name_ = std::move(name);
        // The caller gets no reference of its own, so the node has to be added to a parent or
        // retained before the pool drains.
        return autoreleased(n);
    }
    void onEnter() override {
        Node::onEnter();
        log_->push_back("enter " + name_);
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        log_->push_back("finished " + name_);
    }
    void onExit() override {
        log_->push_back("exit " + name_);
        Node::onExit();
    }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

TEST_F(SceneGraph, EnterAndExitReachTheWholeSubtree) {
    LifecycleNode* parent = LifecycleNode::create(&log, "parent");
    parent->addChild(LifecycleNode::create(&log, "child"));
    scene->addChild(parent);
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"enter child", "enter parent", "finished child", "finished parent",
                                             "exit parent", "exit child"}));
}

TEST_F(SceneGraph, ReplacingTheSceneWaitsForTheNextFrame) {
    Scene* next = Scene::create();
    next->addChild(LifecycleNode::create(&log, "next"));
    scene->addChild(LifecycleNode::create(&log, "old"));
    // Drops the events from adding the old node to the running scene; the next scene is not
    // running yet and has logged nothing.
    log.clear();
    Director::getInstance()->replaceScene(next);
    // The call only records the request, so code still running in the old scene keeps its scene
    // until the frame step makes the swap.
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
    runner->step();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
    EXPECT_EQ(log, (std::vector<std::string>{"exit old", "enter next", "finished next"}));
}

TEST_F(SceneGraph, AFadeSwapsScenesAtHalfTimeAndBlocksTouchesMeanwhile) {
    Scene* next = Scene::create();
    next->addChild(LifecycleNode::create(&log, "next"));
    scene->addChild(LifecycleNode::create(&log, "old"));
    log.clear();
    Director::getInstance()->replaceScene(next, 0.5f);
    // Ten steps stay short of the 0.25 s midpoint, so neither scene has logged anything, yet
    // touches are already blocked.
    runner->step(10);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(Director::getInstance()->getTouchDispatcher()->isDispatchEnabled());
    runner->step(6);  // 0.25 s: the old scene leaves, the new one enters
    EXPECT_EQ(log, (std::vector<std::string>{"exit old", "enter next"}));
    // Brings the total to 32 steps, past the full 0.5 s. The finished event comes only now, not at
    // the swap as it would without a fade.
    runner->step(16);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
    EXPECT_EQ(log.back(), "finished next");
    EXPECT_GT(runner->renderer().rects(), 0u);
}

TEST_F(SceneGraph, FindFollowsAPathOfTags) {
    Node* a = Node::create();
    scene->addChild(a, 0, 963855);
    Node* b = Node::create();
    a->addChild(b, 0, 963853);
    // Each tag is looked up among the children of the node found before it, starting at the scene;
    // a tag that isn't there gives null, and an empty path gives the scene itself.
    EXPECT_EQ(runner->find({963855, 963853}), b);
    EXPECT_EQ(runner->find({963855, 1}), nullptr);
    EXPECT_EQ(runner->find({}), scene);
}

// One window size and policy, with the visible size expected for a 720 by 1280 design.
struct PolicyCase {
    float width, height;
    ResolutionPolicy policy;
    float visibleWidth, visibleHeight;
};

class Resolution : public testing::TestWithParam<PolicyCase> {};

TEST_P(Resolution, VisibleSizeFollowsThePolicy) {
    headless::HeadlessRunner runner;
    Director* d = Director::getInstance();
    const PolicyCase& c = GetParam();
    d->setFrameSize(c.width, c.height);
    // The policy keeps one design side and the window's shape sets the other. FixedWidth at 1080 x
    // 2340 gives 2340 * 720 / 1080 = 1560 high; FixedHeight at 1536 x 2048 gives 1536 * 1280 /
    // 2048 = 960 wide.
    d->setDesignResolutionSize(720, 1280, c.policy);
    EXPECT_NEAR(d->getVisibleSize().width, c.visibleWidth, 0.01);
    EXPECT_NEAR(d->getVisibleSize().height, c.visibleHeight, 0.01);
    EXPECT_EQ(d->getVisibleOrigin(), Vec2());
    // The window's bottom-left pixel is the design origin; its top-right the far corner.
    Vec2 far = d->convertFromWindow(Vec2(c.width, 0));
    // Window y runs downwards, so y = 0 is the top edge and must map to the full visible height.
    EXPECT_NEAR(far.x, c.visibleWidth, 0.01);
    EXPECT_NEAR(far.y, c.visibleHeight, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Windows, Resolution,
                         testing::Values(PolicyCase{1080, 1920, ResolutionPolicy::FixedWidth, 720, 1280},
                                         PolicyCase{1080, 2340, ResolutionPolicy::FixedWidth, 720, 1560},
                                         PolicyCase{1536, 2048, ResolutionPolicy::FixedHeight, 960, 1280},
                                         PolicyCase{450, 800, ResolutionPolicy::FixedWidth, 720, 1280}),
                         [](const testing::TestParamInfo<PolicyCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // floats are cast first; otherwise 1080 would print with a decimal
                             // point. Names must also be unique, so two rows can't share a window
                             // size.
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
