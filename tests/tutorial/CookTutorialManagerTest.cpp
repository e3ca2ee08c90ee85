// The tutorial driver over a real level-play screen: overlay steps tapped through, board steps that
// let only the lesson's swap be made and end once its cascade has settled, the skip button, what is
// held back while a script runs, and broken scripts, all through the touches a player makes.
#include <gtest/gtest.h>

#include "Classes/screens/CookLayouts.h"

#include "Classes/board/CookGrid.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/NineSliceSprite.h"
#include "engine/scene/Layer.h"
#include "tutorial/TutorialFixture.h"

namespace cooktest {
namespace {

using Shown = CookTutorialManager::Shown;
using CookTutorialManagerTest = TutorialFixture;

// --- overlay steps ---

struct TextsCase {
    const char* name;
    // Keys of the text table, not the texts themselves; a key that the table lacks is shown as an
    // empty text and still needs its own tap.
    std::vector<std::string> keys;
    std::vector<std::string> shown;  // the text on show before each tap
};

// Lets GoogleTest print the case's name when a check fails.
void PrintTo(const TextsCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlayTexts : public TutorialFixture, public testing::WithParamInterface<TextsCase> {};

TEST_P(OverlayTexts, EachTapShowsTheNextTextAndTheLastClosesItThenTheScriptGoesOn) {
    const TextsCase& c = GetParam();
    // The board step after the overlay gives the script something to go on to, so closing the
    // overlay can be told apart from ending the script.
    ASSERT_TRUE(startWith(script({overlayStep(c.keys), lessonStep(kLessonRows)})));
    // One tap for each expected text. The checks come before the tap, because the last tap removes
    // the overlay and its label with it.
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
        ASSERT_NE(overlay(), nullptr) << "before tap " << i + 1;
        EXPECT_EQ(overlay()->getTextLabel()->getString(), c.shown[i]);
        EXPECT_EQ(shown(), Shown::Overlay);
        EXPECT_FALSE(tutorial()->isTutorialEnd());
        tapScreen();
    }
    EXPECT_EQ(overlay(), nullptr) << "the last tap closes the overlay";
    // The count is of steps begun, so it is 1 during the overlay and 2 once the board step has
    // started.
    EXPECT_EQ(tutorial()->getStepCount(), 2);
    EXPECT_EQ(shown(), Shown::Board) << "and the board step follows at once";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, OverlayTexts,
    testing::Values(TextsCase{"OneText", {"t1"}, {"First text"}},
                    TextsCase{"ThreeTexts", {"t1", "t2", "t3"}, {"First text", "Second text", "Third text"}},
                    TextsCase{"AnUnknownKeyShowsAnEmptyText", {"nope", "t2"}, {"", "Second text"}}),
    [](const testing::TestParamInfo<TextsCase>& info) { return std::string(info.param.name); });

TEST_F(CookTutorialManagerTest, WhileAnOverlayIsUpNoTouchReachesTheBoard) {
    ASSERT_TRUE(startWith(script({overlayStep({"t1", "t2", "t3"})})));
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getZOrder(), CookGameScene::kZTutorial);
    // The same drag counts as a move when the board is free, so an unchanged board here is due to
    // the overlay and not to a bad swap.
    swap(1, 2, 0, 2);  // the drag that would line up three A
    step();
    EXPECT_EQ(layer->getMovesUsed(), 0);
    EXPECT_EQ(at(0, 2)->getKind().key, "C");
    EXPECT_EQ(overlay()->getTextLabel()->getString(), "Second text") << "the drag's touch was a tap";
}

TEST_F(CookTutorialManagerTest, TheTapThatClosesTheOverlayGoesNoFurther) {
    // Sets the number of hammers left to zero before the level starts, so a touch that leaks
    // through would show itself as a dialog.
    engine::KeyValueStore::getInstance().setIntegerForKey("PRO_1_CONT", 0);
    ASSERT_TRUE(startWith(script({overlayStep({"t1"})})));
    // On the hammer's button: with no hammer left it would open the buy dialog.
    tapScreen(propButton(1));
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(scene->getChildByTag(CookGameScene::kTagBuyProp), nullptr);
    EXPECT_EQ(board->getPropIcon(), nullptr);
    // The play mode did not see the touch begin either, so no half-finished drag is left behind
    // for the next one.
    EXPECT_FALSE(mode()->getIsTouchDown());
}

TEST_F(CookTutorialManagerTest, AScriptThatEndsWithAnOverlayEndsWhenItCloses) {
    ASSERT_TRUE(startWith(script({overlayStep({"t1"})})));
    EXPECT_FALSE(tutorial()->isTutorialEnd());
    // The pause check is false as long as the script runs and turns true together with its end.
    EXPECT_FALSE(tutorial()->isPauseTrue());
    tapScreen();
    EXPECT_TRUE(tutorial()->isTutorialEnd());
    EXPECT_TRUE(tutorial()->isPauseTrue());
    swap(1, 2, 0, 2);
    EXPECT_EQ(layer->getMovesUsed(), 1) << "the board plays freely";
}

// --- board steps ---

TEST_F(CookTutorialManagerTest, ABoardStepLetsOnlyTheLessonsTwoPiecesMoveAndShowsTheFingerVeilAndHint) {
    ASSERT_TRUE(startWith(script({lessonStep(kLessonRows, "swap")})));
    EXPECT_EQ(shown(), Shown::Board);
    // A "1" is a piece that can be moved, an "x" one that cannot. Just the two pieces to be
    // swapped are free.
    EXPECT_EQ(enabledRows(), (std::vector<std::string>{"xx1x", "xx1x", "xxxx", "xxxx", "xxxx"}));
    // The lesson's cells are lifted above the board; the others stay.
    for (auto [row, col] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 2}}) {
        // Lifted and movable are different things: (0, 0) and (0, 1) are raised so that the whole
        // coming line can be seen, yet they stay disabled in the rows above.
        EXPECT_EQ(board->getGrid(row, col)->getZOrder(), CookTutorialManager::kZLiftedCell) << row << col;
        EXPECT_EQ(at(row, col)->getZOrder(), CookTutorialManager::kZLiftedPiece) << row << col;
    }
    EXPECT_EQ(board->getGrid(2, 2)->getZOrder(), CookMapLayer::kZCell);
    // The finger slides from the first "1" to the second.
    engine::Node* finger = scene->getChildByTag(CookTutorialManager::kTagFinger);
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->getZOrder(), CookTutorialManager::kZFinger);
    // The order of the two positions matters: the first "1" is found reading the rows from the
    // top, which is (0, 2), and the second is (1, 2).
    expectFingerBetween(finger, board->positionOfItem(0, 2), board->positionOfItem(1, 2));
    engine::Layer* dim = tutorial()->getDimLayer();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getZOrder(), CookTutorialManager::kZDimLayer);
    ASSERT_NE(dim->getChildByTag(CookTutorialManager::kTagHintPanel), nullptr);
    ASSERT_NE(tutorial()->getSkipButton(), nullptr);
    EXPECT_EQ(tutorial()->getSkipButton()->getPositionY(), CookTutorialManager::kSkipButtonY);

    // Another swap on the board is refused, the lesson's stands.
    swap(4, 2, 4, 3);
    // Gives a refused swap one frame in which it could still show an effect.
    step();
    EXPECT_EQ(layer->getMovesUsed(), 0);
    EXPECT_EQ(at(4, 2)->getKind().key, "B");
    swap(1, 2, 0, 2);
    EXPECT_EQ(layer->getMovesUsed(), 1);
}

TEST_F(CookTutorialManagerTest, TheStepEndsOnlyOnceTheLessonsCascadeHasSettled) {
    ASSERT_TRUE(startWith(script({lessonStep(kLessonRows, "swap"), overlayStep({"t1"})})));
    swap(1, 2, 0, 2);
    // While the three A go and the pieces above fall in, the step stays; finger and hint go first.
    bool sawCascade = false;
    // All three conditions are needed for a settled board: input is open again, nothing is busy
    // and no piece is moving. The checks run before each frame, so they hold for as long as any
    // one of these is still going on.
    while (!mode()->getIsInputAllowed() || busy() || moving()) {
        sawCascade = true;
        EXPECT_EQ(overlay(), nullptr);
        EXPECT_EQ(tutorial()->getStepCount(), 1);
        step();
        // The frame in which the finger disappears is not fixed, so the hint is checked from
        // whichever frame that turns out to be.
        if (scene->getChildByTag(CookTutorialManager::kTagFinger) == nullptr) {
            EXPECT_EQ(tutorial()->getDimLayer()->getChildByTag(CookTutorialManager::kTagHintPanel), nullptr)
                << "finger and hint go together";
        }
    }
    // Without this, a board that settled at once would skip the loop and pass without testing
    // anything.
    EXPECT_TRUE(sawCascade);
    ASSERT_NE(overlay(), nullptr) << "the next step comes when the board has settled";
    EXPECT_EQ(tutorial()->getStepCount(), 2);
    // The board is back to normal under the overlay.
    EXPECT_EQ(scene->getChildByTag(CookTutorialManager::kTagFinger), nullptr);
    // Goes over the whole board, not just the four lifted cells, since the step had disabled
    // nearly every piece.
    for (int r = 0; r < board->getHeight(); ++r)
        for (int c = 0; c < board->getWidth(); ++c) {
            EXPECT_TRUE(enabled(r, c)) << r << c;
            EXPECT_EQ(at(r, c)->getZOrder(), CookMapLayer::kZPiece) << r << c;
            EXPECT_EQ(board->getGrid(r, c)->getZOrder(), CookMapLayer::kZCell) << r << c;
        }
    // The dim layer itself stays for the next step; its contents are what must go.
    EXPECT_TRUE(tutorial()->getDimLayer()->getChildren().empty());
}

TEST_F(CookTutorialManagerTest, AnUndoneSwapDoesNotAdvanceTheStep) {
    // (2, 0) and (2, 1) swapped line up nothing.
    ASSERT_TRUE(startWith(script({lessonStep({"xxxx", "xxxx", "11xx"}), overlayStep({"t1"})})));
    swap(2, 0, 2, 1);
    ASSERT_TRUE(untilQuiet());
    // Waits a second beyond the quiet board, so that a step which advanced late would be caught
    // too.
    stepSeconds(1);
    EXPECT_EQ(layer->getMovesUsed(), 0);
    EXPECT_EQ(at(2, 0)->getKind().key, "E") << "swapped back";
    EXPECT_EQ(shown(), Shown::Board);
    // The refused swap costs no move and the lesson is still waiting for one that lines something
    // up, so the finger stays as well.
    EXPECT_EQ(tutorial()->getStepCount(), 1);
    EXPECT_NE(scene->getChildByTag(CookTutorialManager::kTagFinger), nullptr);
    tapPause();
    EXPECT_EQ(scene->getChildByTag(CookGameScene::kTagPause), nullptr) << "pause still refused";
}

TEST_F(CookTutorialManagerTest, TwoBoardStepsInARowLiftTheFirstsRestrictionsBeforeTheSecond) {
    // Rows shorter than the board and rows past its end restrict nothing.
    ASSERT_TRUE(startWith(script({lessonStep(kLessonRows), lessonStep({"x", "x", "x", "xx11"})})));
    // Plays the lesson of the first step; the second begins when its cascade has settled.
    swap(1, 2, 0, 2);
    ASSERT_TRUE(untilQuiet());
    EXPECT_EQ(tutorial()->getStepCount(), 2);
    // A column past the end of a short row is free, so "x" gives "x111", and the fifth row has no
    // entry and is free throughout. If the first step's rows were still in force, the second row
    // would read "xx1x".
    EXPECT_EQ(enabledRows(), (std::vector<std::string>{"x111", "x111", "x111", "xx11", "1111"}));
    // Both pieces are in row 3, at columns 2 and 3, listed in reading order as row and column.
    EXPECT_EQ(tutorial()->getLessonSwap(), (std::vector<std::pair<int, int>>{{3, 2}, {3, 3}}));
}

TEST_F(CookTutorialManagerTest, ABoardStepWithoutRestrictionsIsOneFreeMove) {
    // A step object without any members counts as a board step, not as an error.
    ASSERT_TRUE(startWith(script({"{}", overlayStep({"t1"})})));
    EXPECT_EQ(shown(), Shown::Board);
    EXPECT_EQ(tutorial()->getSkipButton(), nullptr);
    EXPECT_EQ(scene->getChildByTag(CookTutorialManager::kTagFinger), nullptr);
    // The same swap is refused while a lesson restricts the board; here it is accepted and ends
    // the step, although no lesson asked for it.
    swap(4, 2, 4, 3);
    EXPECT_EQ(layer->getMovesUsed(), 1);
    ASSERT_TRUE(until([&] { return overlay() != nullptr; }, 10));
}

TEST_F(CookTutorialManagerTest, TheSkipButtonEndsTheScriptAtOnceAndTheNextMoveStartsNoStep) {
    ASSERT_TRUE(startWith(script({lessonStep(kLessonRows, "swap"), overlayStep({"t1"})})));
    tapSkip();
    EXPECT_TRUE(tutorial()->isTutorialEnd());
    EXPECT_TRUE(tutorial()->isPauseTrue());
    EXPECT_EQ(count("btnClick"), 1);
    EXPECT_EQ(scene->getChildByTag(CookTutorialManager::kTagFinger), nullptr);
    EXPECT_TRUE(tutorial()->getDimLayer()->getChildren().empty()) << "veil, skip button and hint are gone";
    EXPECT_EQ(enabledRows(), (std::vector<std::string>{"1111", "1111", "1111", "1111", "1111"}));
    // A swap the lesson had refused now counts, and its cascade is the moment when a step could
    // wrongly begin.
    swap(4, 2, 4, 3);
    EXPECT_EQ(layer->getMovesUsed(), 1);
    ASSERT_TRUE(untilQuiet());
    stepSeconds(1);
    EXPECT_EQ(overlay(), nullptr) << "no step begins after a skip";
    // The overlay is still left in the script, so a count that stays at 1 shows that it was given
    // up and not merely delayed.
    EXPECT_EQ(tutorial()->getStepCount(), 1);
}

// --- what a running script holds back ---

struct HeldCase {
    const char* name;
    std::string script;
    // Ends the script as a player would.
    void (*finish)(TutorialFixture&);
};

// Keeps failure messages to the case's name; the script and the function pointer would print as
// noise.
void PrintTo(const HeldCase& c, std::ostream* os) {
    *os << c.name;
}

class HeldBack : public TutorialFixture, public testing::WithParamInterface<HeldCase> {};

// Runs the same checks twice, first while the script is on and then after its end, so a feature
// that is simply broken cannot pass as one that is held back.
TEST_P(HeldBack, HintsPropsAndPauseWaitForTheScriptsEnd) {
    // Two hammers, so the count tells the cases apart: it stays 2 while props are held back and
    // falls to 1 once one has been used.
    engine::KeyValueStore::getInstance().setIntegerForKey("PRO_1_CONT", 2);
    ASSERT_TRUE(startWith(GetParam().script));
    stepSeconds(6);
    EXPECT_FALSE(anyPulse()) << "no hint";
    tapPause();
    EXPECT_EQ(scene->getChildByTag(CookGameScene::kTagPause), nullptr) << "the pause button refuses";
    // The back key is another way to the pause screen and has to be refused separately.
    runner->backKey();
    step();
    EXPECT_EQ(scene->getChildByTag(CookGameScene::kTagPause), nullptr) << "the back key too";
    // Under an overlay the touches of the drop would count as taps and move the texts on, so props
    // are tried during board steps only.
    if (!overlay()) {
        dropProp(1, 3, 0);
        step();
        EXPECT_EQ(board->getPropIcon(), nullptr) << "no prop";
        EXPECT_EQ(engine::KeyValueStore::getInstance().getIntegerForKey("PRO_1_CONT", 0), 2);
    }

    // Each case ends its script in its own way, through the touches of a player, and not by a call
    // to the tutorial.
    GetParam().finish(*this);
    ASSERT_TRUE(untilQuiet());
    ASSERT_TRUE(tutorial()->isTutorialEnd());
    EXPECT_TRUE(until([&] { return anyPulse(); }, CookMoveMode::kTipsInterval + 1)) << "hints are back";
    // A drop that succeeds uses up one hammer, so the stored count goes from 2 to 1.
    dropProp(1, 3, 0);
    EXPECT_EQ(engine::KeyValueStore::getInstance().getIntegerForKey("PRO_1_CONT", 0), 1) << "props are back";
    // Lets the prop finish and the input open again, so that the pause button is tried on a board
    // at rest.
    ASSERT_TRUE(until([&] { return !board->getPropBusy() && mode()->getIsInputAllowed() && !busy(); }, 10));
    tapPause();
    EXPECT_NE(scene->getChildByTag(CookGameScene::kTagPause), nullptr) << "pause is back";
}

// The three ways in which a script can end: the last text is tapped away, the lesson's swap is
// made, or the player skips while a step is still left.
INSTANTIATE_TEST_SUITE_P(
    Steps, HeldBack,
    testing::Values(HeldCase{"Overlay", script({overlayStep({"t1"})}),
                             [](TutorialFixture& f) { f.tapScreen(); }},
                    HeldCase{"BoardStep", script({lessonStep(kLessonRows)}),
                             [](TutorialFixture& f) { f.swap(1, 2, 0, 2); }},
                    HeldCase{"Skipped", script({lessonStep(kLessonRows), overlayStep({"t1"})}),
                             [](TutorialFixture& f) { f.tapSkip(); }}),
    [](const testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

TEST_F(CookTutorialManagerTest, ALevelWithoutAScriptPlaysWithoutAnyTutorial) {
    // The list names level 2 alone, so the script written for this level on the next line has a
    // step but must not be played.
    content.write("DocJSON/tutorial.json", R"({"CookTutorialLevelID": [2], "sprite": {}})");
    ASSERT_TRUE(startWith(script({overlayStep({"t1"})})));
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(tutorial()->isTutorialEnd());
    tapPause();
    EXPECT_NE(scene->getChildByTag(CookGameScene::kTagPause), nullptr);
}

TEST_F(CookTutorialManagerTest, AScriptWithoutStepsHoldsNothingBack) {
    // An empty list of steps is valid and ends at once, so the pause button works from the start.
    ASSERT_TRUE(startWith(script({})));
    EXPECT_TRUE(tutorial()->isTutorialEnd());
    EXPECT_TRUE(tutorial()->isPauseTrue());
    tapPause();
    EXPECT_NE(scene->getChildByTag(CookGameScene::kTagPause), nullptr);
}

TEST_F(CookTutorialManagerTest, TheScriptPlaysAgainWhenTheLevelIsRestarted) {
    ASSERT_TRUE(startWith(script({overlayStep({"t1"})})));
    // Closes the only text and thereby ends the script; until then the pause button would refuse.
    tapScreen();
    tapPause();
    ASSERT_NE(scene->getChildByTag(CookGameScene::kTagPause), nullptr);
    stepSeconds(0.4);  // the pause screen pops in
    const engine::Vec2 restart =
        dialog(CookGameScene::kTagPause)->buttonCenter(CookLayouts::Paused::kRestart.tag);
    // Kept so that the restart can be recognised: the running scene must become a different one.
    engine::Scene* before = engine::Director::getInstance()->getRunningScene();
    // The restart replaces the scene, so the fixture must not go on using the old pointer. The
    // scene, board and layer pointers are all fetched again below, before any helper that needs
    // them is called.
    scene = nullptr;
    runner->touchBegan(restart);
    step();
    runner->touchEnded(restart);
    ASSERT_TRUE(until([&] { return engine::Director::getInstance()->getRunningScene() != before; }, 2));
    // The new level comes up behind the loading screen, so the game scene cannot be looked up
    // before this has passed.
    ASSERT_TRUE(passLoadingScreen());
    scene = dynamic_cast<CookGameScene*>(runner->find({CookGameScene::kTag}));
    ASSERT_NE(scene, nullptr);
    board = scene->getMapLayer();
    layer = scene->getGameLayer();
    ASSERT_TRUE(startPlay());
    ASSERT_NE(overlay(), nullptr) << "step 1 again";
    // Counting begins again at 1, so the restarted level does not carry on from where the first
    // script ended.
    EXPECT_EQ(tutorial()->getStepCount(), 1);
}

// --- the hint panel ---

struct HintCase {
    const char* name;
    std::string text;
    // JSON for the two diagrams; empty when the hint is text alone.
    std::string pictures;
    engine::Size panel;
};

// Prints the name only, as the diagrams' JSON would swamp a failure message.
void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

class HintPanel : public TutorialFixture, public testing::WithParamInterface<HintCase> {};

// The height is 200 plus 32 for each full 20 bytes past 44. The width is 560 unless the diagrams
// with their gap and a margin of 20 need more: 360 + 160 + 360 + 20 = 900.
TEST_P(HintPanel, GrowsALineFor20BytesPast44AndWidensForItsDiagrams) {
    ASSERT_TRUE(startWith(script({lessonStep(kLessonRows, GetParam().text, GetParam().pictures)})));
    // The cast gives null for a missing child and for one of another type, so the check below
    // covers both.
    auto* panel = dynamic_cast<engine::NineSliceSprite*>(
        tutorial()->getDimLayer()->getChildByTag(CookTutorialManager::kTagHintPanel));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), GetParam().panel);
    EXPECT_EQ(panel->getPosition(), engine::Vec2(360, 1060));
    EXPECT_EQ(panel->getAnchorPoint(), engine::Vec2(0.5f, 0.3f));
}

// Boxes 90 high; a 1 × 4 grid is 360 wide, a 1 × 1 grid 90; the arrow is 100 wide (its gap 160).
const char* kWideDiagrams =
    R"({"left": {"bottom": ["AABA"], "middle": ["...."], "top": ["    "]}, "right": {"bottom": ["AAAB"],)"
    R"( "middle": ["...."], "top": ["    "]}, "lhengCnt": 1, "lshuCnt": 4, "rhengCnt": 1, "rshuCnt": 4})";
// One cell on each side needs 90 + 160 + 90 = 340, which fits in 560, so the panel keeps its
// width.
const char* kNarrowDiagrams =
    R"({"left": {"bottom": ["B"], "middle": ["."], "top": [" "]}, "right": {"bottom": ["B"],)"
    R"( "middle": ["."], "top": ["v"]}, "lhengCnt": 1, "lshuCnt": 1, "rhengCnt": 1, "rshuCnt": 1})";

// The byte cases sit on the edges of the rule: 44 bytes add nothing, and 64 bytes are (64 - 44) /
// 20 = 1 line more, so 200 + 32 = 232.
INSTANTIATE_TEST_SUITE_P(Panels, HintPanel,
                         testing::Values(HintCase{"Text44Bytes", "b44", "", {560, 200}},
                                         HintCase{"Text64Bytes", "b64", "", {560, 232}},
                                         HintCase{"DiagramsThatFit", "swap", kNarrowDiagrams, {560, 200}},
                                         HintCase{"DiagramsTooWide", "swap", kWideDiagrams, {900, 200}}),
                         [](const testing::TestParamInfo<HintCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CookTutorialManagerTest, WideDiagramsStartTwentyPointsInAndTheTextFillsThePanelAboveThem) {
    ASSERT_TRUE(startWith(script({lessonStep(kLessonRows, "swap", kWideDiagrams)})));
    engine::Node* panel = tutorial()->getDimLayer()->getChildByTag(CookTutorialManager::kTagHintPanel);
    ASSERT_NE(panel, nullptr);
    std::vector<engine::Node*> boxes;
    engine::LabelTTF* label = nullptr;
    // Sorts the children by type, since the label and the diagram boxes are not looked up by tag.
    // The arrow is neither and is passed over.
    for (engine::Node* child : panel->getChildren()) {
        if (auto* text = dynamic_cast<engine::LabelTTF*>(child)) label = text;
        if (dynamic_cast<engine::NineSliceSprite*>(child)) boxes.push_back(child);
    }
    ASSERT_EQ(boxes.size(), 2u);
    // The boxes are expected in the order in which they were added, the left one first.
    EXPECT_EQ(boxes[0]->getPosition(), engine::Vec2(20, 20));
    EXPECT_EQ(boxes[1]->getPosition(), engine::Vec2(880, 20)) << "its right edge at T = 360 + 360 + 160";
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Swap the two fruits");
    // The panel is 900 × 200: the text is 30 narrower, and the 90 of the boxes comes off the
    // height, leaving 110.
    EXPECT_EQ(label->getDimensions(), engine::Size(870, 110));
    // Centred above the boxes: 900 / 2 = 450 across, and 90 + 110 / 2 = 145 up.
    EXPECT_EQ(label->getPosition(), engine::Vec2(450, 145));
    EXPECT_EQ(label->getColor(), engine::Color3B(1, 2, 3));
    // Each diagram holds its pictures, the cell behind the piece.
    engine::Node* grid = boxes[0]->getChildren().front();
    EXPECT_EQ(grid->getChildrenCount(), 4u);
    EXPECT_EQ(grid->getChildByTag(2)->getChildrenCount(), 1u);
    EXPECT_EQ(grid->getChildByTag(2)->getChildren().front()->getZOrder(), -1);
}

// A text no hint needs (a broken table can give one) keeps the panel's rule, but its box is no
// taller than the screen: drawn, a box as tall as the panel would take gigabytes.
TEST_F(CookTutorialManagerTest, AHintTextFarTooLongIsCutToTheScreen) {
    ASSERT_TRUE(startWith(script({lessonStep(kLessonRows, "huge")})));
    engine::Node* panel = tutorial()->getDimLayer()->getChildByTag(CookTutorialManager::kTagHintPanel);
    ASSERT_NE(panel, nullptr);
    // The division is of whole numbers: 19956 / 20 gives 997 lines, so the panel is 200 + 32 × 997
    // = 32104 high.
    EXPECT_EQ(panel->getContentSize(), engine::Size(560, 200 + 32 * ((20000 - 44) / 20)));
    engine::LabelTTF* label = nullptr;
    for (engine::Node* child : panel->getChildren())
        if (auto* text = dynamic_cast<engine::LabelTTF*>(child)) label = text;
    ASSERT_NE(label, nullptr);
    // The width follows the usual rule, 560 - 30 = 530, while the height stops at the screen's
    // 1280.
    EXPECT_EQ(label->getDimensions(), engine::Size(530, 1280));
    // The lesson goes on as ever.
    swap(1, 2, 0, 2);
    ASSERT_TRUE(untilQuiet());
    EXPECT_TRUE(tutorial()->isTutorialEnd());
}

// --- broken scripts ---

struct BrokenCase {
    const char* name;
    std::string script;  // "" : no file
    const char* where;   // the place the one log line names
    Shown first;         // what shows when the level starts
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case starts a level of its own with a script that is wrong in one place.
class BrokenScript : public TutorialFixture, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenScript, TheLevelPlaysAndOneLogLineNamesTheFileAndThePlace) {
    const BrokenCase& c = GetParam();
    // Made before the level starts, because the script is read and its error logged during the
    // start.
    LogCapture log;
    // An empty text would still make a file, so for a missing one the level is built without
    // writing any script.
    if (c.script.empty()) {
        PlayLevel level;
        level.board = kLessonBoard;
        level.target = "1000000";
        ASSERT_TRUE(buildAndStart(level));
    } else {
        ASSERT_TRUE(startWith(c.script));
    }
    EXPECT_EQ(log.count(kScript), 1) << testing::PrintToString(log.lines);
    // Together the two counts say that one line names the file and that this same line names the
    // place; a second error anywhere in the file would break the first count.
    EXPECT_EQ(log.count(std::string(kScript) + ": " + c.where), 1) << testing::PrintToString(log.lines);
    EXPECT_EQ(shown(), c.first);
    // Whatever is left of the script is played through, and the level plays on.
    for (int i = 0; i < 5 && overlay(); ++i) tapScreen();
    // A board step that is left takes nothing but the lesson's swap, so that one is made; without
    // a step any swap will do. Both ways use exactly one move, which is what the check after them
    // relies on.
    if (shown() == Shown::Board) {
        swap(1, 2, 0, 2);
        ASSERT_TRUE(untilQuiet());
    } else {
        swap(4, 2, 4, 3);
    }
    EXPECT_EQ(layer->getMovesUsed(), 1);
    ASSERT_TRUE(untilQuiet());
    // Even a broken script has to come to its end, or the pause button below would go on refusing.
    EXPECT_TRUE(tutorial()->isTutorialEnd());
    tapPause();
    EXPECT_NE(scene->getChildByTag(CookGameScene::kTagPause), nullptr);
}

// Steps in the paths count from 0, so /steps/0 is the first. The unfinished JSON is 11 characters
// long, and the error stands just behind them at column 12. A file that gives no list of steps
// leaves no tutorial at all, while one bad step costs that step alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenScript,
    testing::Values(BrokenCase{"MissingFile", "", "cannot read the file", Shown::None},
                    BrokenCase{"NotValidJson", R"({"steps": [)", "line 1, column 12", Shown::None},
                    BrokenCase{"StepsNotAnArray", R"({"steps": {}})", "/steps", Shown::None},
                    // The broken step is passed over: the overlay after it shows at once.
                    BrokenCase{"OnePieceMarkedOne", script({lessonStep({"xx1x"}), overlayStep({"t1"})}),
                               "/steps/0/disabledGemsArray: 1 piece marked", Shown::Overlay},
                    BrokenCase{"NoPieceMarkedOne", script({lessonStep({"xxxx"}), overlayStep({"t1"})}),
                               "/steps/0/disabledGemsArray: 0 pieces marked", Shown::Overlay},
                    BrokenCase{"AnOverlayWithoutTexts", script({overlayStep({}), lessonStep(kLessonRows)}),
                               "/steps/0/tapLayer/tutorialText", Shown::Board},
                    // These keep their step: the finger takes the first two, the picture draws nothing.
                    BrokenCase{"ThreePiecesMarkedOne", script({lessonStep({"001x", "xx1x", "xx1x"})}),
                               "/steps/0/disabledGemsArray: 3 pieces marked", Shown::Board},
                    BrokenCase{
                        "AnUnknownDiagramCharacter",
                        script({lessonStep(kLessonRows, "swap",
                                           R"({"left": {"bottom": ["Q"], "middle": [], "top": []}, "right": )"
                                           R"({"bottom": ["B"], "middle": [], "top": []}, "lhengCnt": 1, )"
                                           R"("lshuCnt": 1, "rhengCnt": 1, "rshuCnt": 1})")}),
                        "/steps/0/hintOverlay/picInfo/left/bottom/0", Shown::Board}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST_F(CookTutorialManagerTest, ThreePiecesMarkedOneShowTheFingerBetweenTheFirstTwo) {
    LogCapture log;
    // The three marks are at (0, 2), (1, 2) and (2, 2), one below the other, so the choice of two
    // among them can be seen in the finger's path.
    ASSERT_TRUE(startWith(script({lessonStep({"001x", "xx1x", "xx1x"})})));
    // The driver's data error, under its name.
    EXPECT_EQ(
        log.count("Classes/CookTutorialManager: DocJSON/tutorial_0001.json: /steps/0/disabledGemsArray: "
                  "3 pieces marked \"1\""),
        1)
        << testing::PrintToString(log.lines);
    EXPECT_TRUE(log.contains("tutorial data error")) << testing::PrintToString(log.lines);
    engine::Node* finger = scene->getChildByTag(CookTutorialManager::kTagFinger);
    ASSERT_NE(finger, nullptr);
    // The third mark, at (2, 2), plays no part in the finger's path.
    expectFingerBetween(finger, board->positionOfItem(0, 2), board->positionOfItem(1, 2));
}

}  // namespace
}  // namespace cooktest
