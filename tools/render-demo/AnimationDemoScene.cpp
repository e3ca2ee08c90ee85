/*
 * Builds a demo scene from two JSON texts and textures painted in code, then lets callers read
 * back what happened in it. createAnimationScene() paints the art, registers the armatures, places
 * four of them and loads the layout. Listeners write to two texts: the events caption collects
 * animation events, and the layout's message shows the tap count. The two reader functions find
 * those texts again through the scene's tags, so they need no state outside the scene.
 */
#include "tools/render-demo/AnimationDemoScene.h"

#include <memory>
#include <string>

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutAnimationManager.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"
#include "tools/render-demo/DemoArt.h"

using namespace engine;

namespace renderdemo {

namespace {

// These tags tie createAnimationScene() to the reader functions below; each must stay unique among
// the scene's children.
constexpr int kEventsTag = 7101;
constexpr int kUiTag = 7102;

// Images are found beside the file: "fruit.png" is "demo/fruit.png".
const char* const kArmatureFile = "demo/Demo_fruit.ExportJson";
// The glow starts at opacity 0 and the spark hidden, so both appear only in demo_Remove.
// demo_Static ends on the values it starts from (body scale 1, leaf rotation 20), so its loop has
// no jump. RemoveEnd at 0.4 s comes before the movement's end at 0.6 s, which lets the new fruit
// appear while the old one is still vanishing.
const char* const kArmatures = R"({
  "version": 1,
  "armatures": [{
    "name": "demo_fruit",
    "bones": [
      {"name": "glow", "image": "glow.png", "size": [150, 150], "opacity": 0},
      {"name": "body", "image": "fruit.png", "size": [84, 84]},
      {"name": "leaf", "image": "leaf.png", "x": 12, "y": 30, "rotation": 20, "pivot": [0.5, 0]},
      {"name": "spark", "image": "star.png", "size": [48, 48], "visible": false}
    ],
    "movements": [
      {"name": "demo_Static", "duration": 1.0, "loop": true,
       "tracks": {
         "body": [{"t": 0, "ease": "inOut"}, {"t": 0.5, "scaleX": 1.08, "scaleY": 0.9, "ease": "inOut"},
                  {"t": 1.0, "scale": 1}],
         "leaf": [{"t": 0, "ease": "inOut"}, {"t": 0.5, "rotation": -15, "ease": "inOut"}, {"t": 1.0, "rotation": 20}]
       }},
      {"name": "demo_Remove", "duration": 0.6,
       "tracks": {
         "glow": [{"t": 0}, {"t": 0.2, "opacity": 255, "ease": "out"}, {"t": 0.6, "opacity": 0, "scale": 1.4}],
         "body": [{"t": 0}, {"t": 0.2, "scale": 1.3}, {"t": 0.6, "scale": 0, "opacity": 0}],
         "leaf": [{"t": 0}, {"t": 0.3, "x": 40, "y": 90, "rotation": 200, "opacity": 0}, {"t": 0.6, "visible": false}],
         "spark": [{"t": 0, "visible": true, "scale": 0.2}, {"t": 0.6, "scale": 2.5, "rotation": 180, "opacity": 0}]
       },
       "events": [{"t": 0.4, "name": "RemoveEnd"}]}
    ]
  }]
})";

// Widgets are placed in their parent's space; the panel turns and scales about its centre.
const char* const kLayoutFile = "demo/Demo_UI.ExportJson";
// Animation tracks name their widgets, so renaming demo_panel or demo_star means changing the
// tracks too. createAnimationScene() also looks up demo_message and demo_ok by name. The item size
// 40 by 56 and the start character "0" have to match the cells makeArt() draws into
// demo/digits.png. The button captions sit at (110, 45), the middle of a 220 by 90 button.
const char* const kLayout = R"({
  "version": 1,
  "designSize": [720, 1280],
  "root": {"type": "Panel", "name": "demo_root", "size": [720, 1280], "color": [0, 0, 0, 50], "children": [
    {"type": "Panel", "name": "demo_panel", "x": 360, "y": 330, "anchor": [0.5, 0.5], "size": [600, 560],
     "image": "demo/dialog.png", "children": [
      {"type": "Text", "name": "demo_title", "x": 300, "y": 490, "text": "Layout", "fontSize": 42,
       "color": [110, 55, 20]},
      {"type": "ImageView", "name": "demo_star", "x": 110, "y": 405, "scale": 1.4, "image": "demo/star.png"},
      {"type": "AtlasLabel", "name": "demo_score", "x": 340, "y": 405, "charMap": "demo/digits.png",
       "itemWidth": 40, "itemHeight": 56, "startChar": "0", "text": "2048"},
      {"type": "CheckBox", "name": "demo_sound", "x": 520, "y": 405, "box": "demo/check_off.png",
       "check": "demo/check_on.png", "selected": true},
      {"type": "Text", "name": "demo_message", "x": 300, "y": 270, "size": [520, 100], "hAlign": "center",
       "vAlign": "center", "fontSize": 30, "color": [70, 45, 30],
       "text": "A wrapped, centred text: tap the blue button."},
      {"type": "Button", "name": "demo_ok", "tag": 11, "x": 170, "y": 110, "size": [220, 90],
       "normal": "demo/button.png", "pressed": "demo/button_pressed.png", "disabled": "demo/button_disabled.png",
       "children": [{"type": "Text", "name": "demo_ok_text", "x": 110, "y": 45, "text": "OK", "fontSize": 34}]},
      {"type": "Button", "name": "demo_off", "x": 430, "y": 110, "size": [220, 90], "enabled": false,
       "normal": "demo/button.png", "disabled": "demo/button_disabled.png",
       "children": [{"type": "Text", "name": "demo_off_text", "x": 110, "y": 45, "text": "Off", "fontSize": 34}]}
    ]}
  ]},
  "animations": [
    {"name": "Add", "duration": 0.4,
     "tracks": {"demo_panel": [{"t": 0, "scale": 0, "rotation": -20, "opacity": 0},
                               {"t": 0.3, "scale": 1.08, "rotation": 0, "opacity": 255, "ease": "out"},
                               {"t": 0.4, "scale": 1}]}},
    {"name": "on", "duration": 2.0, "loop": true,
     "tracks": {"demo_star": [{"t": 0, "rotation": 0}, {"t": 2.0, "rotation": 360}]}},
    {"name": "Remove", "duration": 0.3,
     "tracks": {"demo_panel": [{"t": 0}, {"t": 0.3, "scale": 0.5, "opacity": 0}]}}
  ]
})";

// Captions go in at z-order 10, under the layout's 20. Only a caption that has to be found again
// needs a tag.
LabelTTF* caption(Node* parent, const std::string& text, float x, float y, int tag = -1) {
    LabelTTF* label = LabelTTF::create(text, kFont, 26);
    label->setColor(Color3B(60, 50, 40));
    label->setPosition(x, y);
    parent->addChild(label, 10, tag);
    return label;
}

// Returns null when the armature cannot be created, so callers test the result before using it. A
// null movement leaves the armature in its setup pose.
Armature* placeArmature(Node* parent, float x, float y, const char* movement) {
    Armature* armature = Armature::create("demo_fruit");
    if (!armature) return nullptr;
    armature->setPosition(x, y);
    parent->addChild(armature);
    if (movement) armature->play(movement);
    return armature;
}

// The caption itself is the event log: entries are joined by single spaces in the order they
// arrive.
void appendEvent(LabelTTF* label, const std::string& event) {
    std::string text = label->getString();
    label->setString(text.empty() ? event : text + " " + event);
}

}  // namespace

Scene* createAnimationScene() {
    makeArt();
    // Has to come before the first placeArmature(), which creates "demo_fruit" by name.
    ArmatureDataManager::getInstance()->addArmatureFileInfoFromString(kArmatureFile, kArmatures);

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(205, 232, 214, 255)));
    LabelTTF* title = LabelTTF::create("Armatures and layouts", kFont, 44);
    title->setColor(Color3B(40, 80, 60));
    title->setPosition(360, 1230);
    scene->addChild(title);

    // A row: the setup pose, the idle loop, a removal played once.
    placeArmature(scene, 130, 1070, nullptr);
    caption(scene, "setup", 130, 985);
    placeArmature(scene, 360, 1070, "demo_Static");
    caption(scene, "demo_Static", 360, 985);
    // Starts empty and is created before the removal, because the listeners below capture it. The
    // pointer is a plain one; the scene holds the label as its child.
    LabelTTF* events = caption(scene, "", 360, 690, kEventsTag);
    if (Armature* removal = placeArmature(scene, 590, 1070, "demo_Remove")) {
        // placeArmature() has already called play() by now, so "Start" is logged only if that
        // event is delivered after play() returns.
        removal->setMovementListener([events](Armature*, Armature::MovementEvent e, const std::string&) {
            if (e == Armature::MovementEvent::Start) appendEvent(events, "Start");
            if (e == Armature::MovementEvent::Complete) appendEvent(events, "Complete");
        });
        // The game's successor piece: a fresh fruit where the removed one was.
        removal->setFrameEventListener([scene, events](Armature*, const std::string& e, const std::string&) {
            appendEvent(events, e);
            // Each frame event is logged, but only RemoveEnd brings in the new fruit.
            if (e != "RemoveEnd") return;
            Sprite* fresh = Sprite::create("demo/fruit.png");
            // The same point as the removed armature, so the new fruit takes its place.
            fresh->setPosition(590, 1070);
            fresh->setScale(0.6f);
            scene->addChild(fresh);
        });
    }
    caption(scene, "demo_Remove", 590, 985);

    // A large one, turned and flipped through its parent: bones follow the armature's transform.
    Node* holder = Node::create();
    holder->setPosition(360, 830);
    holder->setRotation(-25);
    // The negative x scale mirrors whatever the holder contains. With 1.6 the 84-unit body comes
    // out about 134 units wide.
    holder->setScale(-1.6f, 1.6f);
    scene->addChild(holder);
    // Placed at the holder's origin, so the holder alone sets where it stands and how it turns.
    if (Armature* big = placeArmature(holder, 0, 0, "demo_Static")) big->setOpacity(230);

    // The layout, brought in by "Add"; its end starts the looping "on".
    UILayer* ui = UILayer::create();
    ui->setTouchPriority(-1280);
    scene->addChild(ui, 20, kUiTag);
    Widget* root = LayoutReader::getInstance()->loadFromString(kLayoutFile, kLayout);
    // A layout that fails to load still leaves a usable scene with the armatures and an empty UI
    // layer.
    if (!root) return scene;
    ui->addWidget(root);
    Widget* message = root->findByName("demo_message");
    // "Add" plays once for 0.4 s and then runs this callback. "on" loops, so it is started without
    // one. It turns the star from 0 to 360 degrees, which makes each repeat join up with the last.
    LayoutAnimationManager::getInstance()->play(root, "Add", [root, events] {
        appendEvent(events, "Add ended");
        LayoutAnimationManager::getInstance()->play(root, "on");
    });
    if (Widget* ok = root->findByName("demo_ok")) {
        // The count lives on the heap because the listener outlives this function. A plain int
        // captured by value could not be changed in a lambda that is not mutable, and copies of
        // the listener would count separately.
        auto taps = std::make_shared<int>(0);
        ok->addTouchEventListener([message, taps](Widget*, Widget::TouchEventType type) {
            if (type != Widget::TouchEventType::Ended) return;
            // The cast gives null both for a missing widget and for one of another type, and the
            // tap is then not counted. The count goes to the message, where layoutMessageText()
            // reads it, not to the events caption.
            if (auto* text = dynamic_cast<TextLabel*>(message))
                text->setText("Taps: " + std::to_string(++*taps));
        });
    }
    return scene;
}

// A null scene, or one without a label under the tag, gives an empty string, the same as no events
// so far.
std::string animationEventsText(Scene* scene) {
    auto* label = scene ? dynamic_cast<LabelTTF*>(scene->getChildByTag(kEventsTag)) : nullptr;
    return label ? label->getString() : "";
}

// Goes through the UI layer by tag and then to the widget by name, giving an empty string if
// either step fails.
std::string layoutMessageText(Scene* scene) {
    auto* ui = scene ? dynamic_cast<UILayer*>(scene->getChildByTag(kUiTag)) : nullptr;
    auto* text = ui ? dynamic_cast<TextLabel*>(ui->getWidgetByName("demo_message")) : nullptr;
    return text ? text->getText() : "";
}

}  // namespace renderdemo
