// The press behaviour shared by the screens' buttons, touched as a player touches them: the press
// and scale-back of each screen's kind of button, when the screen takes the next press, and what an
// ignored or cancelled touch leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/screens/CookLayoutButtons.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/UILayer.h"
#include "screens/ScreenFixture.h"

namespace cooktest {
namespace {

using Style = CookLayoutButtons::Style;

const engine::Vec2 kFirst(200, 200);
const engine::Vec2 kSecond(500, 200);
const engine::Vec2 kBox(200, 500);

// A screen with two buttons and a check box, each recording its presses.
class Screen : public engine::Layer {
public:
    static Screen* create(const Style& style) { return engine::autoreleased(new Screen(style)); }

    CookLayoutButtons buttons;
    engine::UILayer* ui = nullptr;
    engine::Widget* first = nullptr;
    engine::Widget* second = nullptr;
    engine::CheckBox* box = nullptr;
    std::vector<std::string> pressed;

private:
    explicit Screen(const Style& style) : buttons(this, style) {
        ui = engine::UILayer::create();
        ui->setTouchPriority(-1280);
        addChild(ui);
        auto place = [this](engine::Widget* widget, engine::Vec2 at) {
            widget->setSize(engine::Size(120, 80));
            widget->setPosition(at);
            ui->addWidget(widget);
            return widget;
        };
        first = place(engine::Button::create(), kFirst);
        second = place(engine::Button::create(), kSecond);
        box = static_cast<engine::CheckBox*>(place(engine::CheckBox::create(), kBox));
        buttons.add(first, 1, [this](engine::Widget*) { pressed.push_back("first"); });
        buttons.add(second, 2, [this](engine::Widget*) { pressed.push_back("second"); });
        buttons.add(box, 3, [this](engine::Widget*) { pressed.push_back("box"); });
    }
};

class LayoutButtons : public ScreenFixture {
protected:
    void open(const Style& style) {
        engine::Scene* scene = engine::Scene::create();
        screen = Screen::create(style);
        scene->addChild(screen);
        runner->run(scene);
        step();
    }
    void press(engine::Vec2 at) {
        runner->touchBegan(at);
        step();
        runner->touchEnded(at);
    }
    // Frames until the pressed list grows (at most a second).
    int framesUntilAction() {
        const std::size_t before = screen->pressed.size();
        for (int frame = 1; frame <= 60; ++frame) {
            step();
            if (screen->pressed.size() > before) return frame;
        }
        return -1;
    }

    Screen* screen = nullptr;
};

struct StyleCase {
    const char* name;
    Style style;
    float ownScale;   // the button's scale before the press
    float pressed;    // its scale while held
    float rest;       // its scale once released
    double busyFor;   // seconds after the action during which presses are ignored
    int clicks;       // "btnClick" heard for the press
    bool clickFirst;  // heard already when the finger lifts
};

void PrintTo(const StyleCase& c, std::ostream* os) {
    *os << c.name;
}

class PressStyles : public LayoutButtons, public testing::WithParamInterface<StyleCase> {};

TEST_P(PressStyles, ScaleTheButtonRunTheActionAfterTheScaleBackAndHoldTheScreen) {
    const StyleCase& c = GetParam();
    open(c.style);
    screen->first->setScale(c.ownScale);
    runner->touchBegan(kFirst);
    step(7);
    EXPECT_FLOAT_EQ(screen->first->getScaleX(), c.pressed);
    runner->touchEnded(kFirst);
    EXPECT_EQ(heard("btnClick"), c.clickFirst ? 1 : 0);
    EXPECT_TRUE(screen->buttons.isBusy());
    // The action waits for the 0.1 s scale-back.
    EXPECT_EQ(framesUntilAction(), 6);
    EXPECT_EQ(screen->pressed, std::vector<std::string>{"first"});
    EXPECT_FLOAT_EQ(screen->first->getScaleX(), c.rest);
    EXPECT_EQ(heard("btnClick"), c.clicks);

    // Busy for `busyFor` after the action, then the next press is taken.
    const int busyFrames = static_cast<int>(std::lround(c.busyFor * 60));
    for (int frame = 0; frame < busyFrames; ++frame) {
        EXPECT_TRUE(screen->buttons.isBusy()) << "frame " << frame << " after the action";
        step();
    }
    EXPECT_FALSE(screen->buttons.isBusy());
    press(kSecond);
    EXPECT_NE(framesUntilAction(), -1);
    EXPECT_EQ(screen->pressed.back(), "second");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PressStyles,
    testing::Values(StyleCase{"Dialog", Style::dialog(), 1.0f, 0.8f, 1.0f, 0.5, 0, false},
                    StyleCase{"ContinueAndFreeCoins", Style::clickingDialog(), 1.0f, 0.8f, 1.0f, 0.5, 1,
                              false},
                    StyleCase{"WinOwnScale", Style::ownScale(), 0.6f, 0.48f, 0.6f, 0.5, 0, false},
                    StyleCase{"MainMenu", Style::menu(), 1.0f, 0.8f, 1.0f, 0, 0, false},
                    StyleCase{"MainMenuSwitch", Style::menuSwitch(), 1.0f, 0.8f, 1.0f, 0.2, 0, false},
                    StyleCase{"Pause", Style::pause(), 1.0f, 0.8f, 1.0f, 0, 1, true},
                    StyleCase{"GiftBox", Style::giftBox(), 1.5f, 1.2f, 1.5f, 0, 0, false},
                    StyleCase{"SignIn", Style::signIn(), 0.4f, 0.3f, 0.4f, 0.5, 0, false}),
    [](const testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutButtons, ASecondButtonDuringTheFirstOnesScaleBackDoesNothing) {
    open(Style::dialog());
    press(kFirst);
    step(2);
    press(kSecond);
    step(60);
    EXPECT_EQ(screen->pressed, std::vector<std::string>{"first"});
    EXPECT_FLOAT_EQ(screen->second->getScaleX(), 1.0f) << "the ignored press did not scale it";
}

TEST_F(LayoutButtons, ACancelledTouchLeavesTheButtonAtRestAndTheScreenFree) {
    open(Style::dialog());
    runner->touchBegan(kFirst);
    step(7);
    runner->touchCancelled(kFirst);
    step(7);
    EXPECT_FLOAT_EQ(screen->first->getScaleX(), 1.0f);
    EXPECT_FALSE(screen->buttons.isBusy());
    EXPECT_TRUE(screen->pressed.empty());
    // Lifted away from the button: cancelled too.
    runner->touchBegan(kFirst);
    step();
    runner->touchEnded(engine::Vec2(600, 900));
    step(30);
    EXPECT_TRUE(screen->pressed.empty());
    EXPECT_FALSE(screen->buttons.isBusy());
}

TEST_F(LayoutButtons, ACheckBoxTouchedWhileTheScreenIsBusyStaysAsItWas) {
    open(Style::dialog());
    press(kFirst);
    step(2);
    press(kBox);
    step(60);
    EXPECT_FALSE(screen->box->isSelected());
    EXPECT_EQ(screen->pressed, std::vector<std::string>{"first"});
    press(kBox);
    step(10);
    EXPECT_TRUE(screen->box->isSelected());
    EXPECT_EQ(screen->pressed.back(), "box");
}

TEST_F(LayoutButtons, AnActionMayCloseItsScreen) {
    open(Style::dialog());
    screen->buttons.add(screen->first, 1, [this](engine::Widget*) {
        screen->removeFromParent();
        screen = nullptr;
    });
    press(kFirst);
    step(60);
    EXPECT_EQ(screen, nullptr);
}

}  // namespace
}  // namespace cooktest
