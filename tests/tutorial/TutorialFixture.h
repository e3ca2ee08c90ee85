#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/tutorial/CookOverlayLayer.h"
#include "Classes/tutorial/CookTutorialManager.h"
#include "engine/nodes/MenuItem.h"
#include "play/PlayFixture.h"

namespace cooktest {

// Boards of the tutorial tests: dragging (1, 2) up lines up three A in row 0; the bottom row keeps
// a move of its own ((4, 2) with (4, 3)); refills never match.
const std::vector<std::string> kTutorialTiles = {"XXXX", "XXXX", "XXXX", "XXXX", "XXXX"};
const BoardLevel kLessonBoard = inert(BoardLevel(kTutorialTiles, {"AACD", "CDAB", "EBCD", "CDEB", "FFBF"}));
// The lesson of kLessonBoard: (0, 2) and (1, 2) are its two pieces, (0, 0) and (0, 1) are lifted.
const std::vector<std::string> kLessonRows = {"001x", "xx1x", "xxxx", "xxxx", "xxxx"};

inline std::string jsonStrings(const std::vector<std::string>& items) {
    std::string out = "[";
    for (const std::string& item : items) out += (out.size() > 1 ? ", \"" : "\"") + item + "\"";
    return out + "]";
}

// An overlay step with the given text keys and areas; `extra` adds members to "tapLayer".
inline std::string overlayStep(const std::vector<std::string>& texts, const std::string& areas = "",
                               const std::string& extra = "") {
    return R"({"tapLayer": {"tutorialText": )" + jsonStrings(texts) +
           R"(, "panelPos": {"posX": 360, "posY": 600}, "panelSize": {"width": 600, "height": 220},)"
           R"( "textColor": {"R": 9, "G": 8, "B": 7}, "fontSize": 30, "tutorialAreaType": ")" +
           areas + "\"" + extra + "}}";
}

// A board step restricting the board to `rows`, with a hint panel when `hint` names its text.
inline std::string lessonStep(const std::vector<std::string>& rows, const std::string& hint = "",
                              const std::string& pictures = "") {
    std::string step = R"({"disabledGemsArray": )" + jsonStrings(rows);
    if (!hint.empty()) {
        step +=
            R"(, "hintOverlay": {"panelPos": {"posX": 360, "posY": 1060}, "tutorialText": ")" + hint + "\"";
        if (!pictures.empty()) step += ", \"picInfo\": " + pictures;
        step += "}";
    }
    return step + "}";
}

inline std::string script(const std::vector<std::string>& steps) {
    std::string out = R"({"steps": [)";
    for (std::size_t i = 0; i < steps.size(); ++i) out += (i ? ", " : "") + steps[i];
    return out + "]}";
}

// The level-play screen of level 1 with a tutorial script of the test's own: the common file lists
// level 1, its pictures and texts exist.
class TutorialFixture : public PlayFixture {
public:
    static constexpr const char* kScript = "DocJSON/tutorial_0001.json";

    void SetUp() override {
        PlayFixture::SetUp();
        content.write("DocJSON/tutorial.json", R"({"CookTutorialLevelID": [1],
            "sprite": {"A": "pic/A.png", "B": "pic/B.png", ".": "pic/cell.png", "v": "pic/v.png", " ": ""},
            "panelUrl": "pic/panel.png", "panelWidth": 560, "panelHeight": 200,
            "textColor": {"R": 1, "G": 2, "B": 3}, "fontSize": 28,
            "boxUrl": "pic/box.png", "boxHeight": 90, "arrowUrl": "pic/arrow.png"})");
        for (const char* picture : {"pic/A.png", "pic/B.png", "pic/cell.png", "pic/v.png"})
            content.solid(picture, 100, 100, 0x8080ffffu);
        content.solid("pic/panel.png", 96, 96, 0xfff0d0ffu);
        content.solid("pic/box.png", 60, 60, 0xffffffffu);
        content.solid("pic/arrow.png", 100, 70, 0xff8000ffu);
        content.write("DocCSV/CookTutorial.csv",
                      "key,text\n"
                      "t1,First text\nt2,Second text\nt3,Third text\n"
                      "swap,Swap the two fruits\n"
                      // 44 and 64 bytes: the hint panel keeps its height, then grows a line.
                      "b44,12345678901234567890123456789012345678901234\n"
                      "b64,1234567890123456789012345678901234567890123456789012345678901234\n"
                      // 20 000 bytes: a panel of 32 000 points.
                      "huge," +
                          std::string(20000, 'w') + "\n");
    }

    // Builds level 1 with `steps` as its script and plays it from the end of its intro.
    bool startWith(const std::string& scriptText, const BoardLevel& board = kLessonBoard) {
        content.write(kScript, scriptText);
        PlayLevel level;
        level.board = board;
        level.target = "1000000";
        return buildAndStart(level);
    }

    CookTutorialManager* tutorial() const { return CookTutorialManager::getInstance(); }
    CookOverlayLayer* overlay() const {
        return dynamic_cast<CookOverlayLayer*>(scene->getChildByTag(CookGameScene::kTagTutorial));
    }
    CookTutorialManager::Shown shown() const { return tutorial()->getShown(); }

    // A tap anywhere on the screen, as a finger makes it.
    void tapScreen(engine::Vec2 at = engine::Vec2(360, 400)) {
        runner->tap(at);
        step();
    }
    void tapSkip() {
        engine::MenuItem* skip = tutorial()->getSkipButton();
        ASSERT_NE(skip, nullptr) << "no skip button";
        runner->tap(skip->getParent()->convertToWorldSpace(skip->getPosition()));
        step();
    }
    void tapPause() {
        engine::Widget* pause = layer->getPauseButton();
        ASSERT_NE(pause, nullptr);
        runner->tap(pause->convertToWorldSpace(
            engine::Vec2(pause->getContentSize().width / 2, pause->getContentSize().height / 2)));
        step();
    }

    // Over a round trip (0.9 s) the finger slides from `from` to `to`, waits there and comes back.
    void expectFingerBetween(engine::Node* finger, engine::Vec2 from, engine::Vec2 to) {
        auto distance = [](engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
        const float length = distance(from, to);
        float nearestTo = length, nearestFrom = length;
        for (int frame = 0; frame < 60; ++frame) {
            step();
            const engine::Vec2 at = finger->getPosition();
            EXPECT_NEAR(distance(at, from) + distance(at, to), length, 0.5f)
                << "off the way at frame " << frame;
            nearestTo = std::min(nearestTo, distance(at, to));
            nearestFrom = std::min(nearestFrom, distance(at, from));
        }
        EXPECT_LT(nearestTo, 0.5f);
        EXPECT_LT(nearestFrom, length / 20);
    }

    bool enabled(int row, int col) const { return at(row, col) && at(row, col)->getIsEnabeled(); }
    // The positions whose pieces can be swapped, as rows of "1" (enabled) and "x".
    std::vector<std::string> enabledRows() const {
        std::vector<std::string> rows;
        for (int r = 0; r < board->getHeight(); ++r) {
            std::string row;
            for (int c = 0; c < board->getWidth(); ++c) row += enabled(r, c) ? '1' : 'x';
            rows.push_back(row);
        }
        return rows;
    }
    bool anyPulse() const {
        for (CookGameObj* piece : board->getObjMatrix())
            if (piece && piece->getActionByTag(CookMoveMode::kTipsPulseTag)) return true;
        return false;
    }
};

}  // namespace cooktest
