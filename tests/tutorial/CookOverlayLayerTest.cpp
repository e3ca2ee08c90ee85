// The overlay of a tutorial step: its text panel, the veil and the holes cut in it over the areas
// the step names, with an arrow under each.
#include <gtest/gtest.h>

#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/NineSliceSprite.h"
#include "engine/nodes/RenderTexture.h"
#include "tutorial/TutorialFixture.h"

namespace cooktest {
namespace {

// Board positions (1, 1) and (2, 3) carry a bomb and a time bonus on the "WithActions" board.
const BoardLevel kActionsBoard =
    inert(BoardLevel(kTutorialTiles, {"A A C D", "C D#B A B", "E B C D#T", "C D E B", "F F B F"}));

// None stands for the empty rectangle that an area without a piece on the board gives.
enum class Area { Move, Time, Target, Bomb, Clock, Grid12, None };

// Holes and arrows are expected separately because their numbers can differ: a repeated area adds
// a hole without a second arrow, and an absent piece adds an empty hole with no arrow.
struct AreaCase {
    const char* name;
    std::string areas;
    std::string extra;  // more members of "tapLayer"
    BoardLevel board;
    std::vector<Area> holes;
    int arrows;
};

// GoogleTest finds this by its name and uses it to print the parameter, so a failure shows the
// case's name instead of raw bytes.
void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlayAreas : public TutorialFixture, public testing::WithParamInterface<AreaCase> {
protected:
    // Asks the running tutorial for the rectangle, so it can be called only after the level has
    // started. That is why the cases store area names and not rectangles.
    engine::Rect rectOf(Area area) const {
        switch (area) {
            case Area::Move:
                return tutorial()->getMoveAreaRect();
            case Area::Time:
                return tutorial()->getTimeAreaRect();
            case Area::Target:
                return tutorial()->getTargetAreaRect();
            case Area::Bomb:
                return tutorial()->getTutorialBombPos();
            case Area::Clock:
                return tutorial()->getTutorialClockPos();
            case Area::Grid12:
                return tutorial()->getTutorialGridPos(1, 2);
            default:
                return engine::Rect();
        }
    }
    int arrowCount() const {
        int n = 0;
        for (engine::Node* child : overlay()->getChildren())
            n += child->getTag() == CookOverlayLayer::kTagArrow;
        return n;
    }
};

TEST_P(OverlayAreas, CutAHoleAndShowAnArrowForEachAreaItFinds) {
    const AreaCase& c = GetParam();
    // The level must be running before the expected rectangles are collected, since they depend on
    // where the board and the counters stand.
    ASSERT_TRUE(startWith(script({overlayStep({"t1"}, c.areas, c.extra)}), c.board));
    ASSERT_NE(overlay(), nullptr);
    std::vector<engine::Rect> expected;
    for (Area area : c.holes) expected.push_back(rectOf(area));
    // Stops the test on a wrong count, because the loop below indexes the holes by the expected
    // positions. Holes must also come in the order in which the step names its areas.
    ASSERT_EQ(overlay()->getHoles().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(overlay()->getHoles()[i].origin, expected[i].origin) << "hole " << i;
        EXPECT_EQ(overlay()->getHoles()[i].size, expected[i].size) << "hole " << i;
    }
    EXPECT_EQ(arrowCount(), c.arrows);
}

// A name that gives no area of its own takes over the rectangle before it: after "Target", the
// unknown "Sky" cuts the target's hole again, and "Grid" without coordinates does the same after
// "Move". A bomb that is not on the board is a known name, so it gives an empty rectangle instead.
INSTANTIATE_TEST_SUITE_P(
    Areas, OverlayAreas,
    testing::Values(
        AreaCase{"MoveAndTarget", "Move,Target", "", kLessonBoard, {Area::Move, Area::Target}, 2},
        // A move level has no time counter: its area is empty and cuts nothing.
        AreaCase{"TimeOnAMoveLevel", "Time", "", kLessonBoard, {Area::Time}, 1},
        AreaCase{"AnUnknownNameRepeatsTheLastArea",
                 "Target,Sky",
                 "",
                 kLessonBoard,
                 {Area::Target, Area::Target},
                 1},
        AreaCase{"NoBombOnTheBoard", "Bomb", "", kLessonBoard, {Area::None}, 0},
        AreaCase{"TheBombAndTheClock", "Bomb,Clock", "", kActionsBoard, {Area::Bomb, Area::Clock}, 2},
        AreaCase{"APosition", "Grid", R"(, "GridCoord": [1, 2])", kLessonBoard, {Area::Grid12}, 1},
        AreaCase{"APositionWithoutCoordinates", "Move,Grid", "", kLessonBoard, {Area::Move, Area::Move}, 1},
        AreaCase{"NoAreas", "", "", kLessonBoard, {}, 0}),
    [](const testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

using CookOverlayLayerTest = TutorialFixture;

TEST_F(CookOverlayLayerTest, ThePanelVeilAndArrowStandWhereTheStepSays) {
    ASSERT_TRUE(startWith(script({overlayStep({"t1"}, "Grid", R"(, "GridCoord": [1, 2])")})));
    ASSERT_NE(overlay(), nullptr);
    // Design units on the 720 × 1280 screen of the test.
    engine::NineSliceSprite* panel = overlay()->getPanel();
    EXPECT_EQ(panel->getContentSize(), engine::Size(600, 220));
    EXPECT_EQ(panel->getPosition(), engine::Vec2(360, 600));
    EXPECT_EQ(panel->getZOrder(), CookOverlayLayer::kZPanel);
    engine::LabelTTF* text = overlay()->getTextLabel();
    EXPECT_EQ(text->getDimensions(), engine::Size(590, 210));
    // Half of the panel's 600 × 220, so the text is centred in the panel; its box is 10 units
    // smaller than the panel each way.
    EXPECT_EQ(text->getPosition(), engine::Vec2(300, 110));
    EXPECT_EQ(text->getColor(), engine::Color3B(9, 8, 7));
    EXPECT_EQ(text->getFontSize(), 30);
    EXPECT_EQ(overlay()->getVeil()->getContentSize(), engine::Size(720, 1280));
    EXPECT_EQ(overlay()->getVeil()->getZOrder(), CookOverlayLayer::kZVeil);

    // The piece's area is its rectangle, a point short; the arrow stands 30 points under it and bobs.
    const engine::Rect area = tutorial()->getTutorialGridPos(1, 2);
    // The board gives the centre of a piece, while a rectangle starts at its lower left corner,
    // hence the half sizes taken off below.
    const engine::Vec2 centre = board->positionOfItem(1, 2);
    const engine::Size piece = at(1, 2)->getBoundingBox().size;
    EXPECT_EQ(area.origin, engine::Vec2(centre.x - piece.width / 2, centre.y - piece.height / 2));
    EXPECT_EQ(area.size, engine::Size(piece.width - 1, piece.height - 1));
    engine::Node* arrow = overlay()->getChildByTag(CookOverlayLayer::kTagArrow);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getRotation(), -90);
    EXPECT_EQ(arrow->getAnchorPoint(), engine::Vec2(0.5f, 1));
    const float restY = area.origin.y - CookOverlayLayer::kArrowGap;
    // Starts from the present height, in case the arrow is already at the top of its bob when the
    // loop begins.
    float highest = arrow->getPositionY();
    // Where the arrow is in its bob at the start is not known, so the highest point is gathered
    // over 60 frames. In each frame the arrow must stay centred under the area and must not sink
    // below its resting height; the small tolerance covers float rounding.
    for (int frame = 0; frame < 60; ++frame) {
        step();
        highest = std::max(highest, arrow->getPositionY());
        EXPECT_EQ(arrow->getPositionX(), area.origin.x + area.size.width / 2);
        EXPECT_GE(arrow->getPositionY(), restY - 0.01f);
    }
    EXPECT_NEAR(highest, restY + CookOverlayLayer::kArrowBob, 0.01f);
}

TEST_F(CookOverlayLayerTest, TheHudsButtonsComeFirstAndThePauseButtonRefuses) {
    // Two texts are needed here: had the overlay taken the tap, it would show the second one, so
    // the first text still standing proves where the touch went.
    ASSERT_TRUE(startWith(script({overlayStep({"t1", "t2"})})));
    EXPECT_EQ(overlay()->getTouchPriority(), CookOverlayLayer::kTouchPriority);
    tapPause();
    EXPECT_EQ(scene->getChildByTag(CookGameScene::kTagPause), nullptr);
    EXPECT_EQ(overlay()->getTextLabel()->getString(), "First text") << "the HUD took the touch";
}

}  // namespace
}  // namespace cooktest
