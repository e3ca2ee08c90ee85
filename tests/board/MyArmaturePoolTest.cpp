/*
 * Drives the pool of armature bodies through a headless frame loop with synthetic art, and checks
 * when bodies come back from the scene. A body is created, put under a parent node, played and
 * handed to the pool; the pool's release step then takes body and parent off the board once the
 * movement has stopped. Pieces, removal effects and overlay animations go through separate queues,
 * and overlay animations are not kept for reuse. The pool and the armature data are singletons
 * shared by the tests, so they are destroyed after each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/board/MyArmature.h"
#include "Classes/board/MyArmaturePool.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/SyntheticArmatures.h"
#include "support/TempContent.h"

namespace {

// A board stand-in: a node whose per-frame update runs the pool's release step, as the board does,
// with "pieces" (plain nodes) holding bodies from the pool.
class PoolTest : public testing::Test {
protected:
    void SetUp() override {
        // "fruit_Remove" lasts 0.5 s with "RemoveEnd" at 0.3 s.
        cooktest::registerSyntheticPiece("fruit", "fruit");
        cooktest::registerSyntheticPiece("melon", "melon");
        scene_ = engine::Scene::create();
        board_ = engine::Node::create();
        scene_->addChild(board_);
        // Interval 0 runs the release step on each frame. The key "pool" lets a test unschedule it
        // and call the step by hand.
        board_->schedule([](float) { MyArmaturePool::SharedArmaturePool()->upstate(); }, 0, "pool");
        runner_.run(scene_);
    }
    // Without this, bodies, queues and the created count would carry over into the next test,
    // which expects to start from zero.
    void TearDown() override {
        MyArmaturePool::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
    }

    MyArmaturePool* pool() { return MyArmaturePool::SharedArmaturePool(); }

    // A new body on a new piece on the board, registered with the pool.
    MyArmature* newBodyOnPiece(const std::string& key, engine::Node** pieceOut = nullptr) {
        MyArmature* body = MyArmature::create(key);
        EXPECT_NE(body, nullptr);
        // Registering raises the created count and lists the body among the piece bodies, where
        // lookups by key search.
        pool()->pushMyArmature(body);
        engine::Node* piece = engine::Node::create();
        piece->addChild(body, 2, 1);
        board_->addChild(piece);
        if (pieceOut) *pieceOut = piece;
        return body;
    }

    engine::headless::HeadlessRunner runner_;
    engine::Scene* scene_ = nullptr;
    engine::Node* board_ = nullptr;
};

TEST_F(PoolTest, ABodyStaysOnScreenUntilItsRemovalStopsThenLeavesWithItsPiece) {
    engine::Node* piece = nullptr;
    MyArmature* body = newBodyOnPiece("fruit", &piece);
    ASSERT_TRUE(body->play("fruit_Remove"));
    // The body moves from the piece bodies to the release queue at once, although its movement has
    // only just begun.
    pool()->pushChange(body);
    EXPECT_TRUE(pool()->getPieceBodies().empty());
    ASSERT_EQ(pool()->getPieceReleases().size(), 1u);

    runner_.stepSeconds(0.4);  // still playing
    EXPECT_EQ(body->getParent(), piece);
    EXPECT_EQ(board_->getChildrenCount(), 1u);
    EXPECT_TRUE(body->isVisible());

    // 0.4 + 0.2 = 0.6 s, past the 0.5 s movement. Only the body was queued, yet its piece leaves
    // the board with it.
    runner_.stepSeconds(0.2);  // the movement ended in one frame, the release came in a later one
    EXPECT_EQ(body->getParent(), nullptr);
    EXPECT_EQ(board_->getChildrenCount(), 0u);
    EXPECT_TRUE(pool()->getPieceReleases().empty());
    ASSERT_EQ(pool()->getPieceBodies().size(), 1u);
    EXPECT_EQ(pool()->getPieceBodies()[0], body);
    // A returned body is hidden and not in use, so the next owner has to set both flags again.
    EXPECT_FALSE(body->getIsUse());
    EXPECT_FALSE(body->isVisible());
}

TEST_F(PoolTest, ABodyHandedBackFromItsOwnEventIsReleasedByALaterReleaseStep) {
    engine::Node* piece = nullptr;
    MyArmature* body = newBodyOnPiece("fruit", &piece);
    int events = 0;
    bool parentDuringEvent = false;
    body->setFrameEventListener([&](engine::Armature* armature, const std::string& name, const std::string&) {
        if (name != "RemoveEnd") return;
        ++events;
        pool()->pushChange(static_cast<MyArmature*>(armature));
        // A release step run right away must leave a body that is still playing alone.
        pool()->upstate();
        // Stored here and checked after the frames have run, because the parent during the event
        // can't be seen from outside the listener.
        parentDuringEvent = armature->getParent() == piece;
    });
    ASSERT_TRUE(body->play("fruit_Remove"));
    // 0.35 s lies between the event at 0.3 s and the end at 0.5 s: the body is queued but must
    // still be on its piece.
    runner_.stepSeconds(0.35);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(parentDuringEvent);
    EXPECT_EQ(body->getParent(), piece);
    runner_.stepSeconds(0.3);
    EXPECT_EQ(body->getParent(), nullptr);
    EXPECT_EQ(pool()->getPieceBodies().size(), 1u);
}

TEST_F(PoolTest, AReleasedBodyIsReusedResetWhileBodiesInUseAreNot) {
    MyArmature* first = newBodyOnPiece("fruit");
    MyArmature* second = newBodyOnPiece("fruit");
    newBodyOnPiece("melon");
    EXPECT_EQ(pool()->getCreatedCount(), 3);
    // Every "fruit" body is in use: nothing to lend, the caller makes a new one.
    EXPECT_EQ(pool()->getMyArmatureByKey("fruit"), nullptr);
    EXPECT_EQ(pool()->getMyArmatureByKey("apple"), nullptr);

    int staleCalls = 0;
    second->setFrameEventListener(
        [&](engine::Armature*, const std::string&, const std::string&) { ++staleCalls; });
    second->setMovementListener(
        [&](engine::Armature*, engine::Armature::MovementEvent, const std::string&) { ++staleCalls; });
    second->setScale(0.3f);
    second->setOpacity(10);
    ASSERT_TRUE(second->play("fruit_Static"));
    // Stopping by hand lets the single frame below release the body, with no wait for a movement
    // to end.
    second->stop();
    pool()->pushChange(second);
    runner_.step();

    // A lookup does not mark the body as used: asking again below gives the same one. The borrower
    // calls setIsUse(true) itself.
    EXPECT_EQ(pool()->getMyArmatureByKey("fruit"), second);
    EXPECT_EQ(pool()->getMyArmatureByKey("melon"), nullptr);
    EXPECT_NE(pool()->getMyArmatureByKey("fruit"), first);
    EXPECT_EQ(second->getScale(), 1.0f);
    EXPECT_EQ(second->getOpacity(), 255);
    EXPECT_FALSE(second->isPlaying());

    // The new owner plays it: the listeners of the piece that used it before are gone.
    engine::Node* piece = engine::Node::create();
    board_->addChild(piece);
    piece->addChild(second);
    second->setIsUse(true);
    second->setVisible(true);
    ASSERT_TRUE(second->play("fruit_Remove"));
    // 0.6 s covers both "RemoveEnd" and the end of the movement, so either old listener would have
    // counted a call had it survived.
    runner_.stepSeconds(0.6);
    EXPECT_EQ(staleCalls, 0);
    EXPECT_EQ(pool()->getCreatedCount(), 3);
}

TEST_F(PoolTest, RemovalEffectsAreLentOnlyWhenMarkedAsRemovalAndFree) {
    MyArmature* effect = MyArmature::create("fruit");
    engine::Node* holder = engine::Node::create();
    holder->addChild(effect);
    board_->addChild(holder, 1200000, 55555);
    pool()->pushRemoveChange(effect);
    // Clearing the use flag leaves the missing removal mark as the only reason for the refusal;
    // the next check reverses the two.
    effect->setIsUse(false);
    EXPECT_EQ(pool()->getNewMyArmatureByKey("fruit"), nullptr);  // not marked as a removal effect
    effect->setIsRemove(true);
    effect->setIsUse(true);
    EXPECT_EQ(pool()->getNewMyArmatureByKey("fruit"), nullptr);  // in use

    ASSERT_TRUE(effect->play("fruit_Remove"));
    pool()->pushRemoveedChange(effect);
    runner_.stepSeconds(0.3);
    EXPECT_EQ(board_->getChildByTag(55555), holder);
    runner_.stepSeconds(0.3);
    EXPECT_EQ(board_->getChildByTag(55555), nullptr);
    EXPECT_EQ(effect->getParent(), nullptr);
    // The test last set the use flag to true, so it is the release that made the effect free to
    // lend again.
    EXPECT_EQ(pool()->getNewMyArmatureByKey("fruit"), effect);
    EXPECT_EQ(pool()->getEffects().size(), 1u);
    EXPECT_TRUE(pool()->getEffectReleases().empty());
}

TEST_F(PoolTest, AnOverlayAnimationTakesItsOverlayOffTheBoardOnceStoppedAndIsNotKept) {
    MyArmature* animation = MyArmature::create("fruit");
    engine::Node* overlay = engine::Node::create();
    overlay->addChild(animation);
    board_->addChild(overlay, 2000);
    ASSERT_TRUE(animation->play("fruit_Remove"));
    // This queue serves animations that were never registered with the pool; after the release
    // none of its lists holds them.
    pool()->pushSubjoin(animation);
    runner_.stepSeconds(0.4);
    EXPECT_EQ(overlay->getParent(), board_);
    runner_.stepSeconds(0.2);
    EXPECT_EQ(board_->getChildrenCount(), 0u);
    EXPECT_TRUE(pool()->getOverlayReleases().empty());
    EXPECT_TRUE(pool()->getPieceBodies().empty());
    EXPECT_TRUE(pool()->getEffects().empty());
}

TEST_F(PoolTest, TeardownTakesPiecesAndEffectsOffTheBoardAndLeavesQueuedReleases) {
    pool()->deleteArmature();  // empty lists: nothing happens
    EXPECT_EQ(pool()->getCreatedCount(), 0);

    newBodyOnPiece("fruit");
    newBodyOnPiece("melon");
    engine::Node* leaving = nullptr;
    MyArmature* queued = newBodyOnPiece("fruit", &leaving);
    ASSERT_TRUE(queued->play("fruit_Remove"));
    pool()->pushChange(queued);
    MyArmature* effect = MyArmature::create("fruit");
    engine::Node* holder = engine::Node::create();
    holder->addChild(effect);
    board_->addChild(holder, 1200000, 55555);
    pool()->pushRemoveChange(effect);
    // Three pieces and the effect's holder. Teardown removes two pieces and the holder, leaving
    // the one whose body is queued.
    ASSERT_EQ(board_->getChildrenCount(), 4u);

    pool()->deleteArmature();
    EXPECT_EQ(pool()->getCreatedCount(), 0);
    EXPECT_TRUE(pool()->getPieceBodies().empty());
    EXPECT_TRUE(pool()->getEffects().empty());
    // The body still playing its removal stays queued, on its piece.
    ASSERT_EQ(pool()->getPieceReleases().size(), 1u);
    ASSERT_EQ(board_->getChildrenCount(), 1u);
    EXPECT_EQ(board_->getChildren()[0], leaving);
    // The scheduled release step still runs after the teardown, so the queued body and its piece
    // leave once the 0.5 s are over.
    runner_.stepSeconds(0.6);
    EXPECT_EQ(board_->getChildrenCount(), 0u);
}

TEST_F(PoolTest, QueuedBodiesOutliveTheBoardThatHeldThem) {
    MyArmature* body = newBodyOnPiece("fruit");
    ASSERT_TRUE(body->play("fruit_Remove"));
    pool()->pushChange(body);
    // With the schedule gone, the call to upstate() below is the only release step this body
    // meets.
    board_->unschedule("pool");
    board_->removeFromParent();  // the level's board goes, the body mid-animation
    runner_.step();
    // A later board's release step finds the orphaned body stopped for good and makes it available.
    pool()->upstate();
    ASSERT_EQ(pool()->getPieceBodies().size(), 1u);
    EXPECT_EQ(pool()->getMyArmatureByKey("fruit"), body);
}

TEST(MyArmatureTest, MissingArtIsReportedOncePerNameAndMovement) {
    engine::headless::HeadlessRunner runner;
    // The record of names already reported outlives a single test; a leftover "ghost" entry would
    // make the count below 0 instead of 1.
    MyArmature::resetMissingLog();
    cooktest::registerSyntheticPiece("fruit", "fruit");
    cooktest::LogCapture log;
    EXPECT_EQ(MyArmature::create("ghost"), nullptr);
    EXPECT_EQ(MyArmature::create("ghost"), nullptr);
    EXPECT_EQ(log.count("ghost"), 1);

    MyArmature* fruit = MyArmature::create("fruit");
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(fruit->getKey(), "fruit");
    EXPECT_TRUE(fruit->getIsUse());
    EXPECT_FALSE(fruit->getIsRemove());
    EXPECT_FALSE(MyArmature::playMovement(fruit, "fruit_Dance"));
    EXPECT_FALSE(MyArmature::playMovement(fruit, "fruit_Dance"));
    // A null body is accepted and simply gives false, so callers can pass on the result of a
    // failed create.
    EXPECT_FALSE(MyArmature::playMovement(nullptr, "fruit_Static"));
    EXPECT_EQ(log.count("fruit_Dance"), 1);
    EXPECT_TRUE(MyArmature::playMovement(fruit, "fruit_Static"));
    // This test does not use the fixture, so it has to drop the registered art itself.
    engine::ArmatureDataManager::destroyInstance();
}

}  // namespace
