/*
 * Builds one scene at fixed coordinates from textures painted in code, and reads the tap count
 * back out of it. createScene paints the art first, then adds its nodes from back to front. The
 * count has no variable of its own: it lives in the counter label's text, which the button's
 * callback parses and rewrites. tapCounterText finds that label through a tag, so the tag, the
 * nesting of menu, button and label, and the text's prefix have to change together.
 */
#include "tools/render-demo/RenderDemoScene.h"

#include "tools/render-demo/DemoArt.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "engine/input/Touch.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemSprite.h"
#include "engine/nodes/NineSliceSprite.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace renderdemo {

namespace {

// Marks both the menu among the scene's children and the counter label among the button's. Each
// lookup searches a different parent, so the two uses do not clash.
constexpr int kCounterTag = 7001;

Sprite* place(Node* parent, const char* file, float x, float y, float scale = 1) {
    Sprite* s = Sprite::create(file);
    s->setPosition(x, y);
    s->setScale(scale);
    parent->addChild(s);
    return s;
}

// Follows the finger with a marker; lets the other handlers see the touch too.
class FingerLayer : public Layer {
public:
    static FingerLayer* create() {
        auto* layer = autoreleased(new FingerLayer);
        // The marker waits at a negative position until the first touch moves it.
        layer->marker_ = place(layer, "demo/glow.png", -100, -100, 1.2f);
        layer->marker_->setColor(Color3B(80, 255, 120));
        layer->marker_->setBlendMode(BlendMode::Additive);
        layer->setSwallowsTouches(false);
        layer->setTouchPriority(-1000);
        layer->setTouchEnabled(true);
        return layer;
    }
    // Returning true keeps this layer following the touch, so later moves reach onTouchMoved. The
    // touch location is used unconverted, which fits because the layer is added to the scene
    // without an offset or scale.
    bool onTouchBegan(Touch* touch, Event*) override {
        marker_->setPosition(touch->getLocation());
        return true;
    }
    void onTouchMoved(Touch* touch, Event*) override { marker_->setPosition(touch->getLocation()); }

private:
    Sprite* marker_ = nullptr;
};

}  // namespace

Scene* createScene() {
    // Has to run before any node below is created, because the "demo/" names are entries in the
    // texture cache.
    makeArt();
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(250, 214, 165, 255)));

    // Titles: a plain line, a wrapped and centred paragraph with Chinese in it.
    LabelTTF* title = LabelTTF::create("Cook Match render test", kFont, 44);
    title->setColor(Color3B(120, 50, 20));
    title->setPosition(360, 1230);
    scene->addChild(title);
    LabelTTF* para =
        LabelTTF::create("Swap two fruits to line up three. \xE5\x8F\xAF\xE4\xBB\xA5\xE4\xBA\x86!", kFont, 28,
                         Size(300, 110), TextHAlignment::Center, TextVAlignment::Center);
    para->setColor(Color3B(60, 40, 30));
    para->setPosition(190, 1110);
    scene->addChild(para);

    // Sprites: plain, turned and tinted, flipped, added light, half transparent.
    place(scene, "demo/fruit.png", 420, 1120);
    Sprite* turned = place(scene, "demo/fruit.png", 520, 1120, 1.2f);
    turned->setRotation(30);
    turned->setColor(Color3B(120, 160, 255));
    Sprite* flipped = place(scene, "demo/fruit.png", 630, 1120);
    flipped->setFlippedX(true);
    flipped->setFlippedY(true);
    Sprite* glow = place(scene, "demo/glow.png", 470, 1020, 1.6f);
    glow->setColor(Color3B(255, 200, 60));
    glow->setBlendMode(BlendMode::Additive);
    place(scene, "demo/fruit.png", 580, 1020)->setOpacity(110);

    // Character atlas and progress bar.
    LabelAtlas* digits = LabelAtlas::create("0123456789:;", "demo/digits.png", 40, 56, '0');
    digits->setAnchorPoint(Vec2(0.5f, 0.5f));
    digits->setPosition(360, 930);
    scene->addChild(digits);
    ProgressBar* bar = ProgressBar::create("demo/bar.png");
    bar->setPercentage(60);
    bar->setPosition(360, 860);
    scene->addChild(bar);

    // Nine-slice panel with a label.
    NineSliceSprite* panel = NineSliceSprite::create("demo/panel.png", Rect(14, 14, 20, 20));
    panel->setContentSize(Size(300, 150));
    panel->setPosition(180, 730);
    scene->addChild(panel);
    LabelTTF* inPanel = LabelTTF::create("Nine-slice", kFont, 30);
    inPanel->setColor(Color3B(90, 50, 20));
    // Half of the panel's 300 × 150, since a child is placed from its parent's lower left corner.
    inPanel->setPosition(150, 75);
    panel->addChild(inPanel);

    // Inverted clipping: a dark band everywhere but a round hole, alpha threshold 0.
    Sprite* hole = Sprite::create("demo/glow.png");
    hole->setScale(1.8f);
    hole->setPosition(540, 730);
    ClippingNode* clip = ClippingNode::create(hole);
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    LayerColor* band = LayerColor::create(Color4B(40, 30, 90, 200), 320, 160);
    // Places the band's lower left corner: 380 + 320 / 2 = 540 and 650 + 160 / 2 = 730, so the
    // band is centred on the hole.
    band->setPosition(380, 650);
    clip->addChild(band);
    scene->addChild(clip);
    // Added to the scene rather than to the clipping node, so the stencil does not cut it.
    place(scene, "demo/fruit.png", 540, 730, 0.8f);

    // Render texture: a veil at 80 % with two soft holes erased into it.
    place(scene, "demo/fruit.png", 450, 520, 0.7f);  // shows through the first hole
    RenderTexture* veil = RenderTexture::create(320, 200);
    veil->setPosition(540, 520);
    scene->addChild(veil);
    // The masks are drawn into the texture between begin and end, so they need no place in the
    // scene. Their x counts from the veil's left edge at 540 - 160 = 380, which puts the holes at
    // 470 and 610 in the scene.
    veil->beginWithClear(0, 0, 0, 0.8f);
    for (float x : {90.0f, 230.0f}) {
        Sprite* mask = Sprite::create("demo/glow.png");
        mask->setPosition(x, 100);
        mask->setScale(1.8f);
        mask->setBlendMode(BlendMode::Erase);
        veil->visitNode(mask);
    }
    veil->end();

    // Menu with a button that counts taps.
    Sprite* pressed = Sprite::create("demo/button.png");
    pressed->setScale(0.9f);
    // Keeps the shrunken image centred on a 220 × 90 button: scaling by 0.9 leaves 5 % free on
    // each side, which is 11 and 4.5.
    pressed->setPosition(11, 4.5f);
    LabelTTF* counter = LabelTTF::create("Taps: 0", kFont, 30);
    counter->setTag(kCounterTag);
    MenuItemSprite* button = MenuItemSprite::create(Sprite::create("demo/button.png"), pressed);
    counter->setPosition(110, 45);
    button->addChild(counter, 1);
    button->setCallback([counter](Ref*) {
        // Skips the six characters of "Taps: ", so "Taps: 9" yields 9 and becomes "Taps: 10". A
        // different prefix needs a different offset here.
        int taps = std::atoi(counter->getString().c_str() + 6) + 1;
        counter->setString("Taps: " + std::to_string(taps));
    });
    button->setPosition(180, 520);
    Menu* menu = Menu::create({button});
    menu->setPosition(0, 0);
    scene->addChild(menu, 0, kCounterTag);

    // A scroll view of coloured rows, scrolled part way down.
    Node* rows = Node::create();
    rows->setContentSize(Size(640, 12 * 70));
    for (int i = 0; i < 12; ++i) {
        // The casts need values within 0-255. At i = 11 red is 233 and blue 65; at i = 13 red
        // would reach 259 and wrap to 3.
        LayerColor* row = LayerColor::create(Color4B(static_cast<std::uint8_t>(90 + i * 13), 140,
                                                     static_cast<std::uint8_t>(230 - i * 15), 255),
                                             620, 60);
        row->setPosition(10, static_cast<float>(i * 70 + 5));
        rows->addChild(row);
        // Rows are stacked upwards from y = 5, so counting down from 12 makes the top one "Row 1".
        LabelTTF* label = LabelTTF::create("Row " + std::to_string(12 - i), kFont, 28);
        label->setPosition(310, 30);
        row->addChild(label);
    }
    ScrollView* list = ScrollView::create(Size(640, 300), rows);
    list->setContentSize(rows->getContentSize());
    list->setPosition(40, 60);
    // Slides the 840-high content down by 200, so the 300-high window shows its y from 200 to 500,
    // with rows 9 to 6 in full.
    list->setContentOffset(Vec2(0, -200));
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 120), 640, 300));
    // back() is the backdrop only while nothing else has been added since the line above.
    scene->getChildren().back()->setPosition(40, 60);
    scene->addChild(list);

    // Particles rising from a point.
    ParticleSystem::Config bubbles;
    bubbles.texture = "demo/glow.png";
    bubbles.maxParticles = 40;
    // 30 a second living 1.2 s on average keeps about 36 alive, just under the limit of 40.
    bubbles.emissionRate = 30;
    bubbles.life = 1.2f;
    bubbles.lifeVariance = 0.3f;
    bubbles.angleVariance = 25;
    bubbles.speed = 120;
    bubbles.speedVariance = 30;
    bubbles.startSize = 36;
    bubbles.endSize = 8;
    bubbles.startColor[2] = 0.6f;
    bubbles.endColor[0] = 0.3f;
    ParticleSystem* particles = ParticleSystem::create(bubbles);
    particles->setPosition(620, 380);
    scene->addChild(particles);

    scene->addChild(FingerLayer::create(), 100);
    return scene;
}

// Returns the whole text, such as "Taps: 3". A null scene, a missing or empty menu, or a tagged
// node that is not a LabelTTF gives an empty string. The button must stay the menu's first child.
std::string tapCounterText(Scene* scene) {
    Node* menu = scene ? scene->getChildByTag(kCounterTag) : nullptr;
    if (!menu || menu->getChildren().empty()) return "";
    auto* label = dynamic_cast<LabelTTF*>(menu->getChildren()[0]->getChildByTag(kCounterTag));
    return label ? label->getString() : "";
}

}  // namespace renderdemo
