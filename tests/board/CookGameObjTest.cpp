/*
 * Builds small boards from level text and checks how a piece gets its kind, action, special, gift,
 * pose and score colour. Most cases start from an empty board and put single pieces on it through
 * place(). Where chance decides, a test copies the game's generator, lets the pieces draw, and
 * replays the rule on the copy to work out each expected value. For that the copy has to be taken
 * after the board is built and before the first piece is placed, and the replay has to draw
 * exactly as often as the pieces do. Gift settings, lose counts and the completed flag live
 * outside the board in shared state, so tests set them after build3.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/board/CookRemoveLogic.h"
#include "Classes/data/CookConfigData.h"
#include "board/PieceBoardFixture.h"
#include "engine/base/Random.h"
#include "support/TempContent.h"

namespace {

using cooktest::TestLevel;

class Pieces : public cooktest::PieceBoardFixture {
protected:
    // A 3 × 3 board of plain cells with the given piece rows.
    CookMapLayer* build3(std::vector<std::string> pieces,
                         std::string spawn = R"({"A": 10, "B": 10, "C": 10})", std::string actions = "{}") {
        // With the default arguments A, B and C are equally likely and the action table is empty,
        // so a test that wants random actions has to pass its own chances.
        TestLevel level;
        level.tiles = {"X X X", "X X X", "X X X"};
        level.pieces = std::move(pieces);
        level.spawn = std::move(spawn);
        level.actions = std::move(actions);
        return build(level);
    }
    // A piece made the way the refill makes one, on the board at (row, col) in place of what was there.
    CookGameObj* place(int row, int col, const std::string& code, bool allowAction = true) {
        // Being a child of the board and being in its grid are two separate things. The old node
        // has to go here, as setObj below only deals with the grid entry; otherwise repeated calls
        // on one cell would pile up pieces.
        if (CookGameObj* old = obj(row, col)) board->removeChild(old);
        CookGameObj* piece = CookGameObj::create(row, col, code, allowAction);
        piece->SetMapLayer(board);
        piece->setPosition(board->positionOfItem(row, col));
        board->addChild(piece, CookGameObj::kBoardZ);
        // Makes the piece the one that obj(row, col) finds, which the next place() on the same
        // cell relies on to take it off again.
        board->setObj(row, col, piece);
        return piece;
    }
    // The random source as the board will see it next: a copy of the game's generator.
    engine::Random upcoming() const { return engine::Director::getInstance()->getRandom(); }
};

// --- making pieces from level codes ---

struct CodeCase {
    // Written as in a piece row of a level: the kind, then optionally a hash and an action letter.
    const char* code;
    const char* kind;
    ActionType action;
    const char* overlay;  // armature of the action overlay, or ""
};

TEST_F(Pieces, LevelCodesGiveTheKindBeforeTheHashAndTheFixedAction) {
    const CodeCase cases[] = {
        {"A", "A", ActionNone, ""},
        {"A#B", "A", ActionZhadan, "tx_zhadan"},
        {"C#T", "C", ActionJiashi, "tx_jiashi"},
        {"A#Q", "A", ActionNone, ""},  // a third character other than B or T adds nothing
        {"A#", "A", ActionNone, ""},   // too short for an action
        {"AB", "Z", ActionNone, ""},   // not a key: the table's last kind
        {"Q#B", "Z", ActionZhadan, "tx_zhadan"},
    };
    ASSERT_NE(build3({"_ _ _", "_ _ _", "_ _ _"}), nullptr);
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        // With allowAction false no random action can join in, so what shows is the fixed action
        // alone. The cases also prove that the flag does not hold back a fixed action.
        CookGameObj* piece = place(1, 1, c.code, false);
        EXPECT_EQ(piece->getKind().key, c.kind);
        EXPECT_EQ(piece->getObjActionType(), c.action);
        // A missing child stays null through the cast, which is what the last check of the loop
        // looks for.
        engine::Armature* overlay =
            static_cast<engine::Armature*>(piece->getChildByTag(CookGameObj::kActionTag));
        if (*c.overlay) {
            ASSERT_NE(overlay, nullptr);
            EXPECT_EQ(overlay->getArmatureName(), c.overlay);
            EXPECT_EQ(overlay->getCurrentMovement(), std::string(c.overlay) + "_Static");
            // The two actions differ in overlay size: ActionJiashi is shown at half scale,
            // ActionZhadan at full scale.
            EXPECT_EQ(overlay->getScale(), c.action == ActionJiashi ? 0.5f : 1.0f);
        } else {
            EXPECT_EQ(overlay, nullptr);
        }
    }
}

TEST_F(Pieces, APieceShowsItsBodyAtTheArtScaleOfTheBoard) {
    ASSERT_NE(build3({"A _ _", "_ _ _", "_ _ _"}), nullptr);
    CookGameObj* piece = obj(0, 0);
    ASSERT_NE(piece, nullptr);
    MyArmature* body = piece->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(piece->getChildByTag(CookGameObj::kBodyTag), body);
    EXPECT_EQ(body->getZOrder(), CookGameObj::kBodyZ);
    EXPECT_EQ(body->getKey(), "arm_A");
    EXPECT_TRUE(body->getIsUse());
    EXPECT_EQ(body->getCurrentMovement(), "anim_A_Static");
    // This scale belongs to the body alone. The piece around it carries the board's scale, so on
    // screen the two multiply.
    EXPECT_FLOAT_EQ(body->getScale(), 0.95f);
    EXPECT_EQ(piece->getContentSize().width, body->getContentSize().width);
    // A cell size of 42 would give a factor of 0.5. The factor and the node's real scale are
    // checked apart, since other code can change the one without the other.
    EXPECT_FLOAT_EQ(piece->getScaleFactor(), board->getCellSize() / 84.0f);
    EXPECT_FLOAT_EQ(piece->getScale(), piece->getScaleFactor());
}

// Draws as the rule says: g = floor(u × sum), the first entry whose running sum reaches g.
std::string expectedDraw(engine::Random& random, const std::vector<std::pair<std::string, int>>& weights) {
    int sum = 0;
    for (const auto& w : weights) sum += w.second;
    // For weights A 1, B 1, C 2 the sum is 4. A draw of u = 0.3 gives g = 1, which A's running sum
    // of 1 already reaches; u = 0.6 gives g = 2 and B; u = 0.8 gives g = 3 and C. A so takes two
    // of the four values of g and C only one, although C weighs twice as much.
    const int g = static_cast<int>(std::floor(random.uniform() * sum));
    int running = 0;
    for (const auto& w : weights) {
        running += w.second;
        if (running >= g) return w.first;
    }
    // The final running sum equals the whole sum, so a draw below 1 returns inside the loop. The
    // list must not be empty, as back() needs an element.
    return weights.back().first;
}

struct SpawnCase {
    // The order here differs from the table's on purpose of the check: only table order may
    // decide, so writing B before A must not change a draw.
    const char* spawn;                                 // as written in the level file
    std::vector<std::pair<std::string, int>> inTable;  // the same weights in table order
};

TEST_F(Pieces, RandomKindsFollowTheSpawnWeightsInTableOrder) {
    const SpawnCase cases[] = {
        // A weight of 0 still wins a draw of g = 0, being first.
        {R"({"B": 10, "A": 0})", {{"A", 0}, {"B", 10}}},
        // The first entry whose running sum reaches g: A takes g = 0 and g = 1.
        {R"({"C": 2, "B": 1, "A": 1})", {{"A", 1}, {"B", 1}, {"C", 2}}},
        {R"({"C": 5})", {{"C", 5}}},
    };
    for (const SpawnCase& c : cases) {
        SCOPED_TRACE(c.spawn);
        ASSERT_NE(build3({"_ _ _", "_ _ _", "_ _ _"}, c.spawn), nullptr);
        // Taken anew for each board, after it is built, so that draws made during building cannot
        // shift the replay.
        engine::Random reference = upcoming();
        bool sawFirst = false;
        for (int i = 0; i < 200; ++i) {
            // allowAction false: the kind is the only draw.
            CookGameObj* piece = place(1, 1, "@", false);
            const std::string expected = expectedDraw(reference, c.inTable);
            // Stops at the first mismatch, because one draw too many or too few puts every later
            // comparison out of step.
            ASSERT_EQ(piece->getKind().key, expected) << "draw " << i;
            sawFirst = sawFirst || expected == c.inTable[0].first;
        }
        // Guards against a run that never reaches the interesting entry. In the first case A wins
        // only when u × 10 is below 1, about one draw in ten, so 200 pieces are ample.
        EXPECT_TRUE(sawFirst);
    }
}

TEST_F(Pieces, ARandomPieceWithoutSpawnWeightsIsNeverDrawnFromAnEmptyList) {
    ASSERT_NE(build3({"A B C", "B C A", "C A B"}, "{}"), nullptr);
    EXPECT_TRUE(CookLevelData::getInstance()->objProbs.empty());
    cooktest::LogCapture log;
    // Both pieces are made with allowAction left on, so the comparison of generators further down
    // covers the action draw as well as the kind.
    engine::Random reference = upcoming();
    CookGameObj* first = place(1, 1, "@");
    CookGameObj* second = place(1, 2, "@");
    // It takes the last kind, as an unknown key does, draws nothing, and the fault is told once,
    // naming the level file.
    EXPECT_EQ(first->getKind().key, "Z");
    EXPECT_EQ(second->getKind().key, "Z");
    // Each side draws once from its own copy. Equal values mean that the generator did not move
    // while the two pieces were made.
    EXPECT_EQ(upcoming().next31(), reference.next31());
    EXPECT_EQ(log.count("CookLevel/1.json"), 1);
}

struct ActionCase {
    const char* name;
    // Raises each chance that is above 0, up to the cap of 10.
    int lostAttempts;
    bool completed;
    const char* code;
    bool allowAction;
};

TEST_F(Pieces, RandomActionsDrawByChanceRaisedByLostAttempts) {
    const ActionCase cases[] = {
        {"chances as written", 0, false, "A", true},
        {"three lost attempts: 5 and 5 become 8 and 8", 3, false, "A", true},
        {"capped at 10", 9, false, "B", true},
        {"a completed game gives none, the draw still made", 0, true, "A", true},
        {"a kind that carries no action: no draw", 0, false, "C", true},
        {"display pieces: no draw", 0, false, "A", false},
        // Last: a count above 10 is never lowered again.
        {"a lose count at the int limit (an edited save) is capped too", 2147483647, false, "B", true},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(build3({"_ _ _", "_ _ _", "_ _ _"}, R"({"A": 1})", R"({"T": 5, "Q": 0, "B": 5})"), nullptr);
        CookUserData::sharedUserData()->setLevelLoseTimes(kLevel, c.lostAttempts);
        CookUserData::sharedUserData()->setisGameCompleted(c.completed);
        // A completed game is left out of this condition because it still uses up a draw; only the
        // result is dropped.
        const bool draws = c.allowAction && std::string(c.code) != "C";
        // The sum is made in long long because 5 + 2147483647 does not fit an int. It is then
        // capped, so that case gives 10 like the one with nine lost attempts.
        const int chance = static_cast<int>(std::min<long long>(5LL + c.lostAttempts, 10));
        engine::Random reference = upcoming();
        int given = 0;
        for (int i = 0; i < 100; ++i) {
            CookGameObj* piece = place(1, 1, c.code, c.allowAction);
            ActionType expected = ActionNone;
            if (draws) {
                // One draw serves all actions: w runs from 0 to 99 and the chances are laid end to
                // end. With a chance of 8, w from 0 to 7 gives ActionZhadan, 8 to 15 gives
                // ActionJiashi, and 16 upwards gives nothing.
                const int w = static_cast<int>(std::floor(reference.uniform() * 100));
                // Table order: B before T (Q has no chance and is never chosen).
                if (!c.completed)
                    expected = w < chance ? ActionZhadan : w < 2 * chance ? ActionJiashi : ActionNone;
            }
            ASSERT_EQ(piece->getObjActionType(), expected) << "piece " << i;
            const bool overlay = piece->getChildByTag(CookGameObj::kActionTag) != nullptr;
            EXPECT_EQ(overlay, expected != ActionNone);
            given += expected != ActionNone;
        }
        // Catches a surplus or missing draw that changes no piece, as in the completed game, where
        // every piece comes out without an action either way.
        EXPECT_EQ(upcoming().next31(), reference.next31());
        // Without this, a hundred pieces that all came out plain would pass unnoticed.
        if (draws && !c.completed) {
            EXPECT_GT(given, 0);
        }
        // The user data is shared, so the flag is put back before the next case and the next test.
        CookUserData::sharedUserData()->setisGameCompleted(false);
    }
}

TEST_F(Pieces, AFixedActionMayGainASecondRandomOneThatDecidesTheType) {
    ASSERT_NE(build3({"_ _ _", "_ _ _", "_ _ _"}, R"({"A": 1})", R"({"T": 10})"), nullptr);
    // A count left by another test would raise the chance; at 0 it is the 10 written in the level.
    CookUserData::sharedUserData()->setLevelLoseTimes(kLevel, 0);
    engine::Random reference = upcoming();
    bool sawBoth = false;
    for (int i = 0; i < 40; ++i) {
        CookGameObj* piece = place(1, 1, "A#B");
        // The fixed action takes no draw, so the replay makes just one per piece.
        const bool random = std::floor(reference.uniform() * 100) < 10;
        // The random action is applied after the fixed one and overwrites the type, while the
        // first overlay stays.
        EXPECT_EQ(piece->getObjActionType(), random ? ActionJiashi : ActionZhadan);
        // Counted by hand because both overlays carry the same tag, and a lookup by tag gives back
        // a single child.
        int overlays = 0;
        for (engine::Node* child : piece->getChildren())
            overlays += child->getTag() == CookGameObj::kActionTag;
        EXPECT_EQ(overlays, random ? 2 : 1);
        sawBoth = sawBoth || random;
    }
    EXPECT_TRUE(sawBoth);
}

// --- specials ---

struct SkillCase {
    SkillType type;
    const char* movement;  // of the skill overlay, "" for none
    // The overlay node is there for SkillCaiqiu too, but hidden, which is why the count of one
    // below holds for all six types.
    bool overlayVisible;
};

TEST_F(Pieces, ASpecialShowsItsOverlayAndItsSelectedPose) {
    const SkillCase cases[] = {
        {SkillH, "tx_skillAnimation_H", true},   {SkillV, "tx_skillAnimation_V", true},
        {SkillHV, "tx_skillAnimation_HV", true}, {SkillBomb, "tx_skillAnimation_Bomb", true},
        {SkillX, "tx_skillAnimation_X", true},   {SkillCaiqiu, "", false},
    };
    ASSERT_NE(build3({"_ _ _", "_ _ _", "_ _ _"}), nullptr);
    for (const SkillCase& c : cases) {
        SCOPED_TRACE(c.type);
        // Made with allowAction false, so neither a random action nor a late gift can add an
        // overlay of its own.
        CookGameObj* piece = place(1, 1, "A", false);
        piece->ChangeObjSkillType(SkillV);  // a previous overlay is replaced, not stacked
        piece->ChangeObjSkillType(c.type);
        EXPECT_EQ(piece->getObjSkillType(), c.type);
        // This flag keeps a new special out of a bomb action's reach, as the bomb test below
        // shows.
        EXPECT_TRUE(piece->getIgnoreCheck());
        EXPECT_TRUE(piece->getIsSelect());
        EXPECT_EQ(piece->getBody()->getCurrentMovement(), "anim_A_SelectMe");
        int overlays = 0;
        for (engine::Node* child : piece->getChildren())
            overlays += child->getTag() == CookGameObj::kSkillTag;
        EXPECT_EQ(overlays, 1);
        MyArmature* overlay = piece->getSkillOverlay();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->getZOrder(), CookGameObj::kSkillZ);
        EXPECT_EQ(overlay->isVisible(), c.overlayVisible);
        if (*c.movement) {
            EXPECT_EQ(overlay->getCurrentMovement(), c.movement);
        }
    }
}

TEST_F(Pieces, ATimeBonusPieceThatBecomesASpecialFiresItsBonusAtOnce) {
    ASSERT_NE(build3({"_ _ _", "_ C#T _", "_ _ _"}), nullptr);
    CookGameObj* piece = obj(1, 1);
    // Nothing removes the piece here. Turning it into a special is enough to use up its bonus.
    piece->ChangeObjSkillType(SkillH);
    EXPECT_EQ(reports().timeBonuses, 1);
    ASSERT_EQ(reports().timeAnimPoints.size(), 1u);
    // The bonus animation starts from the piece's place on the board, so the report has to carry
    // the piece's own position.
    EXPECT_EQ(reports().timeAnimPoints[0], piece->getPosition());
    EXPECT_EQ(piece->getActionOverlay()->getCurrentMovement(), "tx_jiashi_Remove");
}

TEST_F(Pieces, ABombActionMarksItsBlockAndSparesPiecesOutOfPlay) {
    ASSERT_NE(build3({"B D C", "C A#B B", "B C _"}), nullptr);
    obj(0, 2)->setIgnoreCheck(true);  // a fresh special: not hit
    // UseAction marks and scores the pieces but takes none off, so the loop can still read them
    // all without stepping time.
    obj(1, 1)->UseAction();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            CookGameObj* piece = obj(r, c);
            if (!piece) continue;
            SCOPED_TRACE(testing::Message() << r << "," << c);
            // Of the eight pieces six are hit, the bomb itself among them. The D piece is spared
            // for its kind and the one at (0, 2) for its ignore flag.
            const bool hit = piece->getKind().key != "D" && !(r == 0 && c == 2);
            EXPECT_EQ(piece->getIsNeedRemove(), hit);
            EXPECT_EQ(piece->getScore(), hit ? 35 : 0);
        }
    // The bomb's own effect plays on the board.
    bool effect = false;
    // Grids and pieces are children of the board as well, so the cast picks out the armatures and
    // the name tells which of them is the effect.
    for (engine::Node* child : board->getChildren())
        if (auto* a = dynamic_cast<engine::Armature*>(child))
            effect = effect || a->getArmatureName() == "tx_zhadan";
    EXPECT_TRUE(effect);
}

// --- late gifts ---

TEST_F(Pieces, GiftsLeftFromTheStartUpGoToNewBoardPiecesOfTheGiftKind) {
    ASSERT_NE(build3({"_ _ _", "_ _ _", "_ _ _"}), nullptr);
    // Set only once the board stands, to describe a start-up that is over with two gifts still to
    // hand out. The calls below depend on their order, as each gift given lowers the count.
    CookConfigData::GameCanGift = true;
    CookConfigData::GameInitGiftFinish = true;
    CookConfigData::GameGiftCount = 2;
    CookConfigData::GameGiftCondType = 1;   // "B"
    CookConfigData::GameGiftSkillType = 2;  // column
    EXPECT_EQ(place(0, 0, "A")->getObjSkillType(), SkillNone);
    // Display pieces (HUD icons, collect flights) never take a gift.
    EXPECT_EQ(place(0, 1, "B", false)->getObjSkillType(), SkillNone);
    // Neither the wrong kind nor the display piece may use up a gift.
    EXPECT_EQ(CookConfigData::GameGiftCount, 2);
    EXPECT_EQ(place(0, 2, "B")->getObjSkillType(), SkillV);
    EXPECT_EQ(CookConfigData::GameGiftCount, 1);
    EXPECT_TRUE(CookConfigData::GameInitGiftFinish);
    EXPECT_EQ(place(1, 0, "B")->getObjSkillType(), SkillV);
    EXPECT_EQ(CookConfigData::GameGiftCount, 0);
    // Handing out the last gift lowers both flags, which is what ends the giving.
    EXPECT_FALSE(CookConfigData::GameInitGiftFinish);
    EXPECT_FALSE(CookConfigData::GameCanGift);
    // The kind matches and actions are allowed, yet with the count at 0 the piece stays plain.
    EXPECT_EQ(place(1, 1, "B")->getObjSkillType(), SkillNone);
}

// --- falls, selection, props, score colour ---

TEST_F(Pieces, FallsPlayTheirPosesExceptForSpecialsAndRemovedPieces) {
    // Three equal pieces, so that any difference in pose comes from the special and not from the
    // kind.
    ASSERT_NE(build3({"A A A", "_ _ _", "_ _ _"}), nullptr);
    CookGameObj* plain = obj(0, 0);
    CookGameObj* row = obj(0, 1);
    CookGameObj* ball = obj(0, 2);
    row->ChangeObjSkillType(SkillH);
    ball->ChangeObjSkillType(SkillCaiqiu);
    for (CookGameObj* piece : {plain, row, ball}) piece->MoveDownAnimation();
    EXPECT_TRUE(plain->getIsMoveing());
    EXPECT_EQ(plain->getBody()->getCurrentMovement(), "anim_A_MoveDown");
    // A row special holds its selected pose through the whole fall.
    EXPECT_EQ(row->getBody()->getCurrentMovement(), "anim_A_SelectMe");
    EXPECT_EQ(ball->getBody()->getCurrentMovement(), "anim_A_MoveDown");
    for (CookGameObj* piece : {plain, row, ball}) piece->MoveDownEndAnimation();
    EXPECT_FALSE(plain->getIsMoveing());
    EXPECT_EQ(plain->getBody()->getCurrentMovement(), "anim_A_MoveEnd");
    EXPECT_EQ(row->getBody()->getCurrentMovement(), "anim_A_SelectMe");
    // The colour ball does play the fall, but lands back in its selected pose instead of the
    // landing pose of a plain piece.
    EXPECT_EQ(ball->getBody()->getCurrentMovement(), "anim_A_SelectMe");

    // Puts the body into a pose that no fall uses. If it is still there after both calls, a piece
    // being removed has ignored them.
    plain->UnSelectMe();
    plain->setIsRemoveing(true);
    plain->MoveDownAnimation();
    plain->MoveDownEndAnimation();
    EXPECT_EQ(plain->getBody()->getCurrentMovement(), "anim_A_UnSelectMe");
    EXPECT_FALSE(plain->getIsSelect());
}

TEST_F(Pieces, OnlyAColourBallPlaysItsRemovingPose) {
    ASSERT_NE(build3({"A N _", "_ _ _", "_ _ _"}), nullptr);
    obj(0, 1)->ChangeObjSkillType(SkillCaiqiu);
    obj(0, 0)->PlayRemoving();
    obj(0, 1)->PlayRemoving();
    // The plain piece keeps the pose it was made with, so the call left it alone.
    EXPECT_EQ(obj(0, 0)->getBody()->getCurrentMovement(), "anim_A_Static");
    EXPECT_EQ(obj(0, 1)->getBody()->getCurrentMovement(), "tx_caiqiu_Removing");
}

TEST_F(Pieces, ThePropFrameComesAndGoes) {
    ASSERT_NE(build3({"A _ _", "_ _ _", "_ _ _"}), nullptr);
    CookGameObj* piece = obj(0, 0);
    piece->propSelect();
    // The second call must not stack another frame; the child count further down would then drop
    // without the piece being free of frames.
    piece->propSelect();
    ASSERT_NE(piece->getSelectFrame(), nullptr);
    EXPECT_FLOAT_EQ(piece->getSelectFrame()->getScale(), 1.5f);
    const std::size_t children = piece->getChildrenCount();
    piece->propUnSelect();
    EXPECT_EQ(piece->getSelectFrame(), nullptr);
    EXPECT_EQ(piece->getChildrenCount(), children - 1);
    // Run with no frame left, to show that taking it off twice does no harm.
    piece->propUnSelect();
}

TEST_F(Pieces, TheScoreColourComesFromTheKindOrIsWhite) {
    ASSERT_NE(build3({"A B C", "D _ _", "_ _ _"}), nullptr);
    // A part outside 0 to 255 wraps round: 300 − 256 = 44 and −1 + 256 = 255. A text with too few
    // parts is dropped whole, so "1;2" gives white and not a colour that starts with 1 and 2.
    struct {
        int row, col;
        engine::Color3B colour;
    } cases[] = {
        {0, 0, {255, 90, 80}},    // "255;90;80"
        {0, 1, {44, 255, 7}},     // "300;-1;7": each part modulo 256
        {0, 2, {255, 255, 255}},  // "1;2": fewer than three parts
        {1, 0, {255, 255, 255}},  // empty
    };
    for (const auto& c : cases) {
        engine::Color3B got = obj(c.row, c.col)->getScoreColor();
        EXPECT_EQ(got.r, c.colour.r) << c.row << "," << c.col;
        EXPECT_EQ(got.g, c.colour.g) << c.row << "," << c.col;
        EXPECT_EQ(got.b, c.colour.b) << c.row << "," << c.col;
    }
}

}  // namespace
