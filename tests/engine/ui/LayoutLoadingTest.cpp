/*
 * Builds widget trees from layout JSON, read from a file or handed over as text, and checks what
 * the reader makes of good, incomplete and faulty input. A good layout gives a tree whose widgets
 * are looked up by name or tag; a missing image leaves the tree usable, while a missing file or a
 * fault in the text gives a null tree and a message naming the place. The reader and the animation
 * manager are shared instances that keep data between loads, so the fixture destroys them after
 * each test, and the last test purges them by hand to have a changed file read again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UILayer.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/ResourceRoot.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

// The runner is held by pointer so that TearDown can end it at a chosen moment; as a plain member
// it would outlive the shared instances destroyed there.
class LayoutLoading : public testing::Test {
protected:
    void SetUp() override { runner = std::make_unique<headless::HeadlessRunner>(); }
    void TearDown() override {
        // The runner goes first, so whatever it still holds is let go while the reader and the
        // animation manager exist.
        runner.reset();
        LayoutReader::destroyInstance();
        LayoutAnimationManager::destroyInstance();
    }
    LayoutReader* reader() { return LayoutReader::getInstance(); }
    std::unique_ptr<headless::HeadlessRunner> runner;
};

TEST_F(LayoutLoading, TheSampleLayoutBuildsEveryWidgetKind) {
    // Paths in this test, and those inside the layout, are relative to the fixtures directory.
    // COOK_SOURCE_DIR has to be a string literal, since it is joined to the next one at compile
    // time.
    cooktest::ResourceRoot root(COOK_SOURCE_DIR "/tests/fixtures");
    cooktest::LogCapture capture;
    Widget* layout = reader()->load("anim/Sample_UI.ExportJson");
    ASSERT_NE(layout, nullptr);
    // Counts messages that mention the directory, so a complaint about the layout file or about
    // one of its images would show up here.
    EXPECT_EQ(capture.count("anim/"), 0);  // no image is missing, nothing is wrong with the file
    EXPECT_NE(dynamic_cast<Panel*>(layout), nullptr);
    EXPECT_EQ(layout->getContentSize(), Size(720, 1280));
    // Found anywhere in the tree, by name or tag.
    auto* star = dynamic_cast<ImageView*>(layout->findByName("sample_star"));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getContentSize(), Size(48, 48));  // no size: the image's
    EXPECT_EQ(layout->findByTag(50001), layout->findByName("sample_ok"));
    EXPECT_EQ(layout->findByName("nobody"), nullptr);
    auto* ok = dynamic_cast<Button*>(layout->findByName("sample_ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getContentSize(), Size(160, 80));  // fixed size: the image is stretched
    EXPECT_TRUE(ok->isTouchEnabled());
    auto* off = dynamic_cast<Button*>(layout->findByName("sample_off"));
    EXPECT_FALSE(off->isEnabled());
    // The shown image follows the enabled state: the disabled picture now, the normal one as soon
    // as the button is enabled, without another load.
    EXPECT_EQ(off->getShownImage(), "anim/button_disabled.png");
    off->setEnabled(true);
    EXPECT_EQ(off->getShownImage(), "anim/button.png");
    auto* sound = dynamic_cast<CheckBox*>(layout->findByName("sample_sound"));
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isSelected());
    auto* score = dynamic_cast<AtlasLabel*>(layout->findByName("sample_score"));
    ASSERT_NE(score, nullptr);
    // Each character cell is 16 wide, so the width follows the text: 64 for the four characters of
    // the file, then 6 * 16 = 96 for "123456". The height stays at one cell.
    EXPECT_EQ(score->getContentSize(), Size(64, 24));
    score->setStringValue("123456");
    EXPECT_EQ(score->getStringValue(), "123456");
    EXPECT_EQ(score->getContentSize(), Size(96, 24));
    auto* title = dynamic_cast<TextLabel*>(layout->findByName("sample_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getText(), "Sample");
    // The exact width depends on the font, so it is only required to be above zero.
    EXPECT_GT(title->getContentSize().width, 0);
    // Panels anchor at their corner, other widgets at their centre.
    EXPECT_EQ(layout->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(star->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(LayoutLoading, ImageViewsLoadAnotherImage) {
    cooktest::TempContent content;
    // The two images differ in both width and height, so a size left over from the first can't
    // pass for the second.
    content.solid("UI/a.png", 10, 20, 0xff0000ff);
    content.solid("UI/b.png", 30, 40, 0x00ff00ff);
    Widget* layout =
        reader()->loadFromString("Test_UI.ExportJson", R"({"root": {"type": "Widget", "children": [
        {"type": "ImageView", "name": "free", "image": "UI/a.png"},
        {"type": "ImageView", "name": "boxed", "image": "UI/a.png", "size": [50, 50]}]}})");
    ASSERT_NE(layout, nullptr);
    // The cast checks nothing, so these names must stay ImageViews in the JSON above.
    auto* free = static_cast<ImageView*>(layout->findByName("free"));
    auto* boxed = static_cast<ImageView*>(layout->findByName("boxed"));
    free->loadTexture("UI/b.png");
    boxed->loadTexture("UI/b.png");
    // Without a "size" the view goes from 10 x 20 to 30 x 40 with its image. The one given 50 x 50
    // keeps that, whatever it shows.
    EXPECT_EQ(free->getContentSize(), Size(30, 40));
    EXPECT_EQ(boxed->getContentSize(), Size(50, 50));
    EXPECT_EQ(free->getImage(), "UI/b.png");
}

TEST_F(LayoutLoading, MissingImagesAreLoggedOnceAndDrawNothing) {
    cooktest::TempContent content;
    cooktest::LogCapture capture;
    // Three widgets of different kinds name the same missing file, and the layout is built twice.
    // That makes six uses of the path, for which a single message is expected.
    const char* text = R"({"root": {"type": "Panel", "size": [100, 100], "image": "UI/gone.png", "children": [
        {"type": "Button", "name": "b", "normal": "UI/gone.png", "size": [40, 40]},
        {"type": "ImageView", "name": "i", "image": "UI/gone.png"}]}})";
    Scene* scene = Scene::create();
    runner->run(scene);
    UILayer* ui = UILayer::create();
    scene->addChild(ui);
    ui->addWidget(reader()->loadFromString("Gone_UI.ExportJson", text));
    ui->addWidget(reader()->loadFromString("Gone_UI.ExportJson", text));
    // A frame has to be stepped with the scene running before the quad count says anything about
    // drawing.
    runner->step();
    EXPECT_EQ(capture.count("UI/gone.png"), 1);
    EXPECT_EQ(runner->renderer().quads(), 0u);
    // With neither a size nor an image to take one from, the view is empty. The button keeps its
    // declared 40 x 40, missing picture or not.
    EXPECT_EQ(ui->getWidgetByName("i")->getContentSize(), Size(0, 0));
    EXPECT_EQ(ui->getWidgetByName("b")->getContentSize(), Size(40, 40));
}

TEST_F(LayoutLoading, AMissingFileFailsAndNamesIt) {
    cooktest::TempContent content;
    cooktest::LogCapture capture;
    EXPECT_EQ(reader()->load("Nowhere_UI.ExportJson"), nullptr);
    EXPECT_EQ(capture.count("Nowhere_UI.ExportJson: the layout file is missing"), 1);
}

// One faulty layout and the message it must cause. The name becomes part of the test's name, so it
// must be unique and hold only letters, digits and underscores.
struct BrokenLayout {
    const char* name;
    const char* text;
    const char* error;  // expected after "Broken_UI.ExportJson: "
};

// GoogleTest finds this by the type's namespace when it prints a parameter. Without it the struct
// would be shown as raw bytes, which here are pointer values.
void PrintTo(const BrokenLayout& c, std::ostream* os) {
    *os << c.name;
}

class BrokenLayoutFile : public LayoutLoading, public testing::WithParamInterface<BrokenLayout> {};

// Takes each text through both ways in: loadFromString, which logs the fault and keeps it as the
// last error, and the static parse, which hands it back in a string. Both must give the same place
// and wording.
TEST_P(BrokenLayoutFile, IsRefusedWithTheFileAndThePlace) {
    cooktest::LogCapture capture;
    EXPECT_EQ(reader()->loadFromString("Broken_UI.ExportJson", GetParam().text), nullptr);
    std::string expected = std::string("Broken_UI.ExportJson: ") + GetParam().error;
    EXPECT_NE(reader()->getLastError().find(expected), std::string::npos) << reader()->getLastError();
    // Exactly one message, counted before parse sees the same text below.
    EXPECT_EQ(capture.count(expected), 1);
    std::string error;
    // The arguments are the other way round from loadFromString: text first, then the file name.
    EXPECT_EQ(LayoutReader::parse(GetParam().text, "Broken_UI.ExportJson", error), nullptr);
    EXPECT_NE(error.find(expected), std::string::npos) << error;
    // A refused layout must not be registered as a loaded one under its name.
    EXPECT_EQ(reader()->getLoadedLayout("Broken_UI.ExportJson"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenLayoutFile,
    testing::Values(
        BrokenLayout{"Syntax", "{\"root\": {\"type\": \"Panel\"\n  \"x\": 1}}", "line 2, column 3"},
        BrokenLayout{"Empty", "", "line 1, column 1"},
        BrokenLayout{"NoRoot", "{\"animations\": []}", "top level: \"root\" is missing"},
        BrokenLayout{"UnknownType", "{\"root\": {\"type\": \"Slider\"}}",
                     "root.type: \"Slider\" is not one of"},
        BrokenLayout{"NoType", "{\"root\": {\"children\": []}}", "root: \"type\" is missing"},
        BrokenLayout{"Typo", "{\"root\": {\"type\": \"Panel\", \"chidren\": []}}",
                     "root: unknown key \"chidren\""},
        BrokenLayout{"KeyOfAnotherType", "{\"root\": {\"type\": \"ImageView\", \"normal\": \"a.png\"}}",
                     "root: unknown key \"normal\""},
        BrokenLayout{
            "DeepChild",
            "{\"root\": {\"type\": \"Panel\", \"children\": [{\"type\": \"Widget\"}, {\"type\": \"Button\", "
            "\"children\": [{\"type\": \"Text\", \"fontSize\": -3}]}]}}",
            "root.children[1].children[0].fontSize: -3 is outside 1 … 1000"},
        BrokenLayout{"BadColour", "{\"root\": {\"type\": \"Panel\", \"color\": [0, 0, 300]}}",
                     "root.color: must hold numbers within 0 … 255"},
        BrokenLayout{"AtlasWithoutCharMap",
                     "{\"root\": {\"type\": \"AtlasLabel\", \"itemWidth\": 10, \"itemHeight\": 10}}",
                     "root: \"charMap\" is missing"},
        BrokenLayout{"TagNotAnInteger", "{\"root\": {\"type\": \"Button\", \"tag\": 1.5}}",
                     "root.tag: must be a whole number"},
        BrokenLayout{
            "AnimationOfAnUnknownWidget",
            "{\"root\": {\"type\": \"Panel\", \"name\": \"p\"}, \"animations\": [{\"name\": \"Add\", "
            "\"duration\": 1, \"tracks\": {\"q\": []}}]}",
            "animations[0].tracks.q: there is no widget \"q\""},
        BrokenLayout{
            "AnimationTwice",
            "{\"root\": {\"type\": \"Panel\"}, \"animations\": [{\"name\": \"Add\", \"duration\": 1}, "
            "{\"name\": \"Add\", \"duration\": 1}]}",
            "animations[1].name: animation \"Add\" is defined twice"},
        BrokenLayout{
            "AnimationKeysOutOfOrder",
            "{\"root\": {\"type\": \"Panel\", \"name\": \"p\"}, \"animations\": [{\"name\": \"Add\", "
            "\"duration\": 1, \"tracks\": {\"p\": [{\"t\": 1}, {\"t\": 0}]}}]}",
            "animations[0].tracks.p[1]: \"t\" 0 comes before the previous key's 1"},
        BrokenLayout{"LoopWithoutDuration",
                     "{\"root\": {\"type\": \"Panel\"}, \"animations\": [{\"name\": \"on\", \"duration\": 0, "
                     "\"loop\": true}]}",
                     "animations[0].duration: a looping animation needs a duration above 0"}),
    [](const testing::TestParamInfo<BrokenLayout>& info) { return info.param.name; });

// Tells the two versions of one file apart by the root's name and by where "Add" moves it: "p" to
// 5 in the first, "changed" to 7 in the second.
TEST_F(LayoutLoading, PurgedCachesAreRefilledFromTheFileWithoutTouchingLiveTrees) {
    cooktest::TempContent content;
    content.file("Menu_UI.ExportJson", R"({"root": {"type": "Panel", "name": "p"},
        "animations": [{"name": "Add", "duration": 0.1, "tracks": {"p": [{"t": 0.1, "x": 5}]}}]})");
    Scene* scene = Scene::create();
    runner->run(scene);
    Widget* first = reader()->load("Menu_UI.ExportJson");
    // In the scene the first tree stays alive and is stepped by the runner, which its animation
    // needs later on.
    scene->addChild(first);
    content.file("Menu_UI.ExportJson", R"({"root": {"type": "Panel", "name": "changed"},
        "animations": [{"name": "Add", "duration": 0.1, "tracks": {"changed": [{"t": 0.1, "x": 7}]}}]})");
    // Cached: the old content is built again.
    EXPECT_NE(reader()->load("Menu_UI.ExportJson")->findByName("p"), nullptr);
    // Parsed files, loaded layouts and animations are kept in separate places. All three are
    // emptied before the next load, so nothing of the old version is left to serve it.
    reader()->purgeParsedData();
    reader()->purgeLoadedLayouts();
    LayoutAnimationManager::getInstance()->purge();
    Widget* fresh = reader()->load("Menu_UI.ExportJson");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->findByName("changed"), nullptr);
    // The first tree keeps its own animations.
    EXPECT_TRUE(LayoutAnimationManager::getInstance()->play(first, "Add"));
    // At 60 frames a second, six frames are the 0.1 seconds of "Add", so the tree is at its last
    // key. Reaching 5 shows that the first version's track was played.
    runner->step(6);
    EXPECT_FLOAT_EQ(first->getPositionX(), 5);
}

}  // namespace
