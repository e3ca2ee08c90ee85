// The four props on the board: hammer, shovel (a row), missile (a column) and the magic bottle.
#include <functional>

#include "tools/artgen/canvas/ArtRegistry.h"
#include "tools/artgen/effects/EffectDrawings.h"
#include "tools/artgen/effects/EffectKit.h"

namespace artgen {

namespace {

using K = KeySpec;

// The size is in pixels and sets only the picture's resolution; the size on screen comes from the
// bone. The hammer is drawn at 100 by 100 and shown at 84 by 84 points.
Canvas drawn(int w, int h, const std::function<void(Canvas&)>& fn) {
    Canvas c(w, h);
    fn(c);
    return c;
}

// The hammer hangs from its grip, low on the right of the target, and swings its head onto the
// armature's origin (the target's centre).
ArmatureSpec hammer() {
    ArmatureSpec a;
    a.name = "tx_daoju_chuizi";
    BoneSpec h = EffectKit::bone("hammer", "chuizi_hammer", 84, 84, false);
    // The pivot sits in the grip, near the bottom of the picture, so turning the bone swings the
    // head. The head's centre is about 65 points from it. With the pivot at (50, -34), a lean of
    // 54 degrees to the left brings the head to about (-2, 4), practically on the origin. Changing
    // the bone's size, position or strike angle moves the hit.
    h.pivot = std::pair{0.5f, 0.06f};
    h.setup.x = 50;
    h.setup.y = -34;
    h.setup.rotation = -20;
    a.bones = {h, EffectKit::bone("impact", "chuizi_impact", 150, 150),
               EffectKit::bone("stars", "chuizi_stars", 110, 110)};
    MovementSpec hold{"tx_daoju_chuizi_Static", 0.8f, true, {}, {}};
    // The first and last keys share one angle, so the repeating swing has no jump.
    hold.track("hammer",
               {K(0).rotate(-24).ease("inOut"), K(0.4f).rotate(-12).ease("inOut"), K(0.8f).rotate(-24)});
    MovementSpec smash{"tx_daoju_chuizi_Remove", 0.6f, false, {}, {}};
    // The blow lands at 0.24, where the hammer reaches -54 degrees. The impact and the stars
    // become visible at that same time, so the three tracks must be retimed together.
    smash
        .track("hammer",
               {K(0).rotate(-20).ease("out"), K(0.14f).rotate(18).ease("in"),
                K(0.24f).rotate(-54).ease("out"), K(0.34f).rotate(-44).ease("inOut"), K(0.6f).rotate(-48)})
        .track("impact",
               {K(0.24f).visible(true).scale(0.3f).opacity(255).ease("out"), K(0.55f).scale(1.2f).opacity(0)})
        .track("stars", {K(0.24f).visible(true).scale(0.4f).rotate(0).ease("out"),
                         K(0.6f).scale(1.3f).rotate(70).opacity(0)})
        .event(0.6f, "Finish");
    a.movements = {hold, smash};
    return a;
}

// The shovel scoops along the row it is sent down, throwing dust behind it.
ArmatureSpec shovel() {
    ArmatureSpec a;
    a.name = "tx_daoju_chanzi";
    BoneSpec s = EffectKit::bone("shovel", "chanzi_shovel", 150, 64, false);
    BoneSpec d = EffectKit::bone("dust", "chanzi_dust", 150, 70);
    // The shovel picture points right, so a negative x puts the dust at its back.
    d.setup.x = -90;
    a.bones = {d, s};
    MovementSpec sweep{"tx_daoju_chanzi_Remove", 0.9f, false, {}, {}};
    sweep
        .track("shovel", {K(0).scale(0.3f).rotate(0).ease("out"), K(0.12f).scale(1).rotate(-8).ease("inOut"),
                          K(0.3f).rotate(6).ease("inOut"), K(0.5f).rotate(-6).ease("inOut"),
                          K(0.7f).rotate(6).ease("inOut"), K(0.9f).rotate(0).opacity(200)})
        .track("dust", {K(0.05f).visible(true).squash(0.3f, 0.5f).opacity(255).ease("out"),
                        K(0.5f).squash(1.1f, 1).opacity(220), K(0.9f).squash(1.3f, 1.2f).opacity(0)})
        .event(0.9f, "Finish");
    a.movements = {sweep};
    return a;
}

// The missile falls onto the top of its column and bursts there.
ArmatureSpec missile() {
    ArmatureSpec a;
    a.name = "tx_daoju_daodan";
    a.bones = {EffectKit::bone("trail", "daodan_trail", 70, 300),
               EffectKit::bone("missile", "daodan_missile", 64, 128),
               EffectKit::bone("blast", "daodan_blast", 240, 240)};
    MovementSpec fall{"tx_daoju_daodan_Remove", 0.75f, false, {}, {}};
    // The missile and its trail both drop 370 points in 0.45 seconds with the same easing, so the
    // trail stays 180 points above. The trail's lower end is then at 430 - 150 = 280 and the
    // missile's upper end at 250 + 64 = 314, which hides the joint. The blast opens at 250, where
    // the missile stops, and the missile vanishes 0.01 seconds later. A new impact height has to
    // go into all three tracks.
    fall.track("missile",
               {K(0).visible(true).move(0, 620).ease("in"), K(0.45f).move(0, 250), K(0.46f).visible(false)})
        .track("trail", {K(0).visible(true).move(0, 800).opacity(200).ease("in"), K(0.45f).move(0, 430),
                         K(0.6f).move(0, 430).opacity(0)})
        .track("blast", {K(0.45f).visible(true).move(0, 250).scale(0.3f).opacity(255).ease("out"),
                         K(0.75f).move(0, 250).scale(1.2f).opacity(0)})
        .event(0.75f, "Finish");
    a.movements = {fall};
    return a;
}

// The bottle rises, shakes, pops its cork and glows; the game sends its meteors from its neck.
ArmatureSpec bottle() {
    ArmatureSpec a;
    a.name = "tx_daoju_pingzi";
    BoneSpec glow = EffectKit::bone("glow", "pingzi_glow", 200, 200);
    BoneSpec b = EffectKit::bone("bottle", "pingzi_bottle", 120, 160, false);
    // Unlike the glow and the sparks, the bottle and cork are not hidden; their tracks start at
    // scale 0 instead, so they grow into view.
    BoneSpec cork = EffectKit::bone("cork", "pingzi_cork", 30, 26, false);
    cork.setup.y = 60;
    BoneSpec sparks = EffectKit::bone("sparks", "pingzi_sparks", 120, 120);
    sparks.setup.y = 70;
    // The hidden bones start small, so the armature's height is the bottle's: the game launches
    // the meteors from the top of it.
    glow.setup.scale = 0.5f;
    sparks.setup.scale = 0.5f;
    a.bones = {glow, b, cork, sparks};
    MovementSpec pour{"tx_daoju_pingzi_Remove", 1.1f, false, {}, {}};
    // The cork is a separate bone and must repeat the bottle's growth at the same times to look
    // attached. It rests at y = 60 until 0.7, the moment the shaking ends, then flies off while
    // the sparks start.
    pour.track("bottle", {K(0).scale(0).ease("out"), K(0.2f).scale(1.1f).ease("inOut"),
                          K(0.3f).scale(1).rotate(0), K(0.4f).rotate(-12), K(0.5f).rotate(12),
                          K(0.6f).rotate(-10), K(0.7f).rotate(0).ease("inOut"), K(1.1f).rotate(0)})
        .track("cork",
               {K(0).scale(0).ease("out"), K(0.2f).scale(1.1f), K(0.3f).scale(1).move(0, 60).rotate(0),
                K(0.7f).move(0, 60).rotate(0).ease("out"), K(0.95f).move(40, 160).rotate(200).opacity(0)})
        .track("glow", {K(0.6f).visible(true).scale(0.4f).opacity(0).ease("out"),
                        K(0.8f).scale(1.1f).opacity(255), K(1.1f).scale(1.2f).opacity(160)})
        .track("sparks", {K(0.7f).visible(true).scale(0.3f).rotate(0).ease("out"),
                          K(1.1f).scale(1.2f).rotate(90).opacity(0)})
        .event(1.1f, "Finish");
    a.movements = {pour};
    return a;
}

// Draws the pictures and writes one armature file for each prop. The picture names are plain
// strings repeated in the bones above, so renaming one here without the other leaves a bone
// pointing at a picture that is not written.
void makePropEffects(ArtOutput& out) {
    EffectKit chuizi(out, "tx_Effects/tx_daoju_chuizi/");
    chuizi.image("chuizi_hammer", drawn(100, 100, EffectDrawings::hammer));
    chuizi.image("chuizi_impact",
                 drawn(128, 128, [](Canvas& c) { EffectDrawings::flare(c, Color::hex(0xffd060)); }));
    chuizi.image("chuizi_stars",
                 drawn(128, 128, [](Canvas& c) { EffectDrawings::rays(c, 10, Color::hex(0xfff07a)); }));
    chuizi.write("tx_daoju_chuizi.ExportJson", {hammer()});

    EffectKit chanzi(out, "tx_Effects/tx_daoju_chanzi/");
    chanzi.image("chanzi_shovel", drawn(150, 64, EffectDrawings::shovel));
    chanzi.image("chanzi_dust", drawn(150, 70, EffectDrawings::dust));
    chanzi.write("tx_daoju_chanzi.ExportJson", {shovel()});

    EffectKit daodan(out, "tx_Effects/tx_daoju_daodan/");
    daodan.image("daodan_missile", drawn(64, 128, EffectDrawings::missile));
    daodan.image("daodan_trail", drawn(48, 200, [](Canvas& c) {
                     float w = float(c.width()), h = float(c.height());
                     // The gradient is clear at the top and almost white at the bottom, because
                     // the trail stands above the falling missile and its hot end has to meet it.
                     c.fill(Shape::roundedRect(c.centre(), {w * 0.35f, h * 0.5f}, w * 0.35f),
                            Paint::linear({0, 0}, {0, h},
                                          {{0, Color::hex(0xffd060, 0)},
                                           {0.8f, Color::hex(0xffa21f, 0.8f)},
                                           {1, Color::hex(0xffffff, 0.95f)}}));
                 }));
    daodan.image("daodan_blast", drawn(200, 200, EffectDrawings::fireball));
    daodan.write("tx_daoju_daodan.ExportJson", {missile()});

    EffectKit pingzi(out, "tx_Effects/tx_daoju_pingzi/");
    // The neck and belly just touch at these proportions; a narrower canvas would pull them apart.
    pingzi.image("pingzi_bottle", drawn(120, 160, EffectDrawings::bottle));
    pingzi.image("pingzi_cork", drawn(30, 26, EffectDrawings::cork));
    pingzi.image("pingzi_glow",
                 drawn(160, 160, [](Canvas& c) { EffectDrawings::glow(c, Color::hex(0xd080ff)); }));
    pingzi.image("pingzi_sparks",
                 drawn(128, 128, [](Canvas& c) { EffectDrawings::rays(c, 12, Color::hex(0xf0a0ff)); }));
    pingzi.write("tx_daoju_pingzi.ExportJson", {bottle()});
}

// Constructing this object hands the function to the registry, as nothing else here refers to it.
const ArtRegistry::Entry entry("effects-props", makePropEffects);

}  // namespace

}  // namespace artgen
