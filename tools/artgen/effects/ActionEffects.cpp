// Actions a piece can carry (bomb, time bonus), the meteor of the colour ball and of the end
// bonus, the blast of two colour balls, and the time bubble's particles.
#include <functional>

#include "tools/artgen/canvas/ArmatureWriter.h"
#include "tools/artgen/canvas/ArtRegistry.h"
#include "tools/artgen/effects/EffectDrawings.h"
#include "tools/artgen/effects/EffectKit.h"

namespace artgen {

namespace {

using K = KeySpec;

// Runs one drawing on a new canvas and returns the result. Going through std::function lets
// callers pass either a plain EffectDrawings function or a lambda that fills in its colours.
Canvas drawn(int w, int h, const std::function<void(Canvas&)>& fn) {
    Canvas c(w, h);
    fn(c);
    return c;
}

// Changes the position in its own copy of the bone and returns it, so a placed bone can be written
// inline in a list.
BoneSpec at(BoneSpec b, float x, float y) {
    b.setup.x = x;
    b.setup.y = y;
    return b;
}

// A bomb in the piece's top-right corner with a fizzing fuse; its removal is the blast on the
// board, 3 × 3 cells wide.
ArmatureSpec bomb() {
    ArmatureSpec a;
    a.name = "tx_zhadan";
    // The fuse sits 16 units further out than the bomb on both axes, so moving one means moving
    // the other. The second argument of a bone repeats an image name given in makeActionEffects;
    // the two must stay the same.
    a.bones = {at(EffectKit::bone("bomb", "zhadan_bomb", 40, 40, false), 22, 22),
               at(EffectKit::bone("fuse", "zhadan_spark", 22, 22, false), 38, 38),
               EffectKit::bone("fire", "zhadan_fire", 280, 280),
               EffectKit::bone("smoke", "zhadan_smoke", 300, 300),
               EffectKit::bone("flare", "zhadan_flare", 200, 200)};
    MovementSpec still{"tx_zhadan_Static", 0.6f, true, {}, {}};
    // The bomb rocks from -6 to 6 and back to its first angle, while the fuse pulses four times as
    // often, with keys every 0.15.
    still.track("bomb", {K(0).rotate(-6).ease("inOut"), K(0.3f).rotate(6).ease("inOut"), K(0.6f).rotate(-6)})
        .track("fuse",
               {K(0).scale(0.6f).rotate(0), K(0.15f).scale(1.2f).rotate(40), K(0.3f).scale(0.7f).rotate(80),
                K(0.45f).scale(1.3f).rotate(120), K(0.6f).scale(0.6f).rotate(160)});
    // The length 0.6 is repeated by the last smoke key and by the Finish event, so changing one
    // alone would put them out of step.
    MovementSpec boom{"tx_zhadan_Remove", 0.6f, false, {}, {}};
    // Bomb and fuse are hidden at time 0, so the blast replaces them at once. The layers then
    // overlap: the flare peaks at 0.12 and is gone by 0.35, the fire is full size at 0.16 and
    // faded by 0.45, and the smoke starts at 0.1 and lasts until 0.6.
    boom.track("bomb", {K(0).visible(false)})
        .track("fuse", {K(0).visible(false)})
        .track("fire", {K(0).visible(true).scale(0.2f).opacity(255).ease("out"), K(0.16f).scale(1).ease("in"),
                        K(0.45f).scale(1.08f).opacity(0)})
        .track("smoke",
               {K(0.1f).visible(true).scale(0.4f).opacity(230).ease("out"), K(0.6f).scale(1.1f).opacity(0)})
        .track("flare", {K(0).visible(true).scale(0.3f).ease("out"), K(0.12f).scale(1.3f).ease("in"),
                         K(0.35f).scale(0).opacity(0)})
        .event(0.6f, "Finish");
    a.movements = {still, boom};
    return a;
}

// A stopwatch in the piece's top-right corner (the game draws the overlay at half size).
ArmatureSpec timeBonus() {
    ArmatureSpec a;
    a.name = "tx_jiashi";
    // The shine shares the watch's position, so its burst is centred on the watch.
    a.bones = {at(EffectKit::bone("watch", "jiashi_watch", 80, 80, false), 44, 44),
               at(EffectKit::bone("shine", "jiashi_spark", 44, 44), 44, 44)};
    MovementSpec still{"tx_jiashi_Static", 1, true, {}, {}};
    // The last key repeats the first, angle and scale alike, so starting over shows no jump.
    still.track("watch", {K(0).rotate(-8).scale(1).ease("inOut"),
                          K(0.5f).rotate(8).scale(1.08f).ease("inOut"), K(1).rotate(-8).scale(1)});
    MovementSpec go{"tx_jiashi_Remove", 0.5f, false, {}, {}};
    // The first key restates the resting place (44, 44), which must follow the bone's setup
    // position. The watch swells to 1.6 and then travels 66 units along y to 110 while it fades,
    // and Finish comes with its last key.
    go.track("watch", {K(0).move(44, 44).scale(1).ease("out"), K(0.15f).scale(1.6f).ease("in"),
                       K(0.5f).move(44, 110).scale(1.2f).opacity(0)})
        .track("shine", {K(0).visible(true).scale(0.4f).ease("out"),
                         K(0.2f).scale(2.2f).rotate(90).ease("in"), K(0.45f).scale(0).rotate(180)})
        .event(0.5f, "Finish");
    a.movements = {still, go};
    return a;
}

// The meteor: a golden orb for the end bonus, a white one for the colour ball and the bottle, and
// the flash it leaves on the piece it reaches.
ArmatureSpec meteor() {
    ArmatureSpec a;
    a.name = "tx_liuxing";
    a.bones = {
        EffectKit::bone("halo", "liuxing_halo", 110, 110), EffectKit::bone("gold", "liuxing_gold", 60, 60),
        EffectKit::bone("white", "liuxing_white", 60, 60), EffectKit::bone("spark", "liuxing_spark", 46, 46),
        EffectKit::bone("hit", "liuxing_hit", 130, 130)};
    // Returns a new list on each call, so the gold and the white orb move identically and a change
    // here reaches both.
    auto orb = [] {
        return std::vector<KeySpec>{K(0).visible(true).rotate(0).scale(1), K(0.2f).rotate(90).scale(1.15f),
                                    K(0.4f).rotate(180).scale(1)};
    };
    // Swells and brightens to the middle key, then returns to the starting scale and opacity. It
    // has the orb's key times, 0, 0.2 and 0.4, so the two pulse together.
    auto halo = [] {
        return std::vector<KeySpec>{K(0).visible(true).scale(0.9f).opacity(200).ease("inOut"),
                                    K(0.2f).scale(1.1f).opacity(255).ease("inOut"),
                                    K(0.4f).scale(0.9f).opacity(200)};
    };
    // The two flying movements differ only in which orb they show; both use the same halo.
    MovementSpec one{"tx_liuxing1", 0.4f, true, {}, {}};
    one.track("halo", halo()).track("gold", orb());
    MovementSpec two{"tx_liuxing2", 0.4f, true, {}, {}};
    two.track("halo", halo()).track("white", orb());
    MovementSpec hit{"tx_liuxing_remove", 0.6f, false, {}, {}};
    // The flash grows and fades by 0.45 and the spark shrinks to nothing by 0.5, so both are over
    // before Finish at 0.6.
    hit.track("hit",
              {K(0).visible(true).scale(0.3f).opacity(255).ease("out"), K(0.45f).scale(1.2f).opacity(0)})
        .track("spark", {K(0).visible(true).scale(0.2f).rotate(0).ease("out"),
                         K(0.2f).scale(1.4f).rotate(60).ease("in"), K(0.5f).scale(0).rotate(140)})
        .event(0.6f, "Finish");
    a.movements = {one, two, hit};
    return a;
}

// Two colour balls together: a rainbow burst over the whole board.
ArmatureSpec rainbowBlast() {
    ArmatureSpec a;
    a.name = "tx_caiqiuBoom";
    // Both rings use one image but are separate bones, because tracks are addressed by bone name
    // and the second ring needs its own timing.
    a.bones = {EffectKit::bone("rays", "caiqiu_rays", 1100, 1100),
               EffectKit::bone("flash", "caiqiu_flash", 700, 700),
               EffectKit::bone("ring", "caiqiu_ring", 900, 900),
               EffectKit::bone("ring2", "caiqiu_ring", 900, 900)};
    // Unlike the other movements here, its name doesn't begin with the armature's name, so it
    // can't be derived from it.
    MovementSpec boom{"caiqiu_boom", 1.2f, false, {}, {}};
    // The parts end one after another: the first ring at 0.7, the flash at 0.8, the second ring at
    // 1.0 and the rays at 1.2, together with Finish. The second ring starts 0.25 after the first,
    // which makes them read as two waves.
    boom.track("rays", {K(0).visible(true).scale(0.2f).rotate(0).opacity(255).ease("out"),
                        K(0.4f).scale(1).rotate(40), K(1.2f).scale(1.1f).rotate(110).opacity(0)})
        .track("flash", {K(0).visible(true).scale(0.3f).opacity(255).ease("out"),
                         K(0.25f).scale(1.2f).ease("in"), K(0.8f).scale(1.3f).opacity(0)})
        .track("ring",
               {K(0.05f).visible(true).scale(0.1f).opacity(255).ease("out"), K(0.7f).scale(1.2f).opacity(0)})
        .track("ring2",
               {K(0.3f).visible(true).scale(0.1f).opacity(255).ease("out"), K(1.0f).scale(1.3f).opacity(0)})
        .event(1.2f, "Finish");
    a.movements = {boom};
    return a;
}

// The time bubble's trail: small bubbles (the bubble's own image) left behind as it flies.
std::string bubbleParticles() {
    using W = ArmatureWriter;
    // Assembles the JSON text by hand, one key per line, in the order of the calls below.
    std::string s = "{\n";
    auto num = [&](const char* k, float v, bool last = false) {
        s += std::string("  \"") + k + "\": " + W::number(v) + (last ? "\n" : ",\n");
    };
    // Writes a key with a bracketed list. It always ends in a comma, so another key has to follow
    // it.
    auto arr = [&](const char* k, std::initializer_list<float> v) {
        s += std::string("  \"") + k + "\": [";
        bool first = true;
        for (float f : v) {
            s += (first ? "" : ", ") + W::number(f);
            first = false;
        }
        s += "],\n";
    };
    // At 40 particles a second living at most 0.5 + 0.15 seconds, about 26 exist at a time, which
    // stays under this cap.
    num("maxParticles", 40);
    num("duration", 0.8f);
    num("emissionRate", 40);
    num("life", 0.5f);
    num("lifeVariance", 0.15f);
    // A spread of 180 to either side of 90 covers the full circle, so bubbles leave in all
    // directions.
    num("angle", 90);
    num("angleVariance", 180);
    num("speed", 40);
    num("speedVariance", 20);
    arr("gravity", {0, 60});
    arr("positionVariance", {10, 10});
    // Sizes start between 12 and 24 and end between 2 and 6, so even the smallest bubble shrinks.
    num("startSize", 18);
    num("startSizeVariance", 6);
    num("endSize", 4);
    num("endSizeVariance", 2);
    num("startSpin", 0);
    num("endSpin", 90);
    // Starting alpha varies between 0.8 and 1. The end colour has alpha 0 and no variance, so each
    // bubble has faded out completely when its life ends.
    arr("startColor", {1, 1, 1, 0.9f});
    arr("startColorVariance", {0, 0, 0, 0.1f});
    arr("endColor", {0.6f, 0.85f, 1, 0});
    arr("endColorVariance", {0, 0, 0, 0});
    // Written without a helper because the last key must have no comma after it, and the object is
    // closed here.
    s += "  \"additive\": false\n}\n";
    return s;
}

// Produces the files of all the effects above. Each armature has its own kit and folder: its
// images are added first, under the names its bones use, and then the armature is written.
// Renaming an image means changing it in both places.
void makeActionEffects(ArtOutput& out) {
    EffectKit zhadan(out, "tx_Effects/tx_zhadan/");
    zhadan.image("zhadan_bomb", drawn(64, 64, EffectDrawings::bomb));
    // The lambda supplies the colour, since `drawn` passes only the canvas.
    zhadan.image("zhadan_spark",
                 drawn(40, 40, [](Canvas& c) { EffectDrawings::sparkle(c, Color::hex(0xffa21f)); }));
    // Picture size and bone size are set separately: this one is drawn at 200 and its bone asks
    // for 280.
    zhadan.image("zhadan_fire", drawn(200, 200, EffectDrawings::fireball));
    zhadan.image("zhadan_smoke", drawn(160, 160, EffectDrawings::smoke));
    zhadan.image("zhadan_flare",
                 drawn(128, 128, [](Canvas& c) { EffectDrawings::flare(c, Color::hex(0xffc040)); }));
    zhadan.write("tx_zhadan.ExportJson", {bomb()});

    EffectKit jiashi(out, "tx_Effects/tx_jiashi/");
    jiashi.image("jiashi_watch", drawn(96, 96, EffectDrawings::stopwatch));
    jiashi.image("jiashi_spark",
                 drawn(48, 48, [](Canvas& c) { EffectDrawings::sparkle(c, Color::hex(0x7ad8ff)); }));
    jiashi.write("tx_jiashi.ExportJson", {timeBonus()});

    EffectKit liuxing(out, "tx_Effects/tx_liuxing/");
    liuxing.image("liuxing_halo",
                  drawn(96, 96, [](Canvas& c) { EffectDrawings::glow(c, Color::hex(0xffd060)); }));
    // Same drawing as the white orb below, told apart only by the two colours.
    liuxing.image("liuxing_gold", drawn(64, 64, [](Canvas& c) {
                      EffectDrawings::orb(c, Color::hex(0xfff07a), Color::hex(0xffa21f));
                  }));
    liuxing.image("liuxing_white", drawn(64, 64, [](Canvas& c) {
                      EffectDrawings::orb(c, Color::hex(0xe8f6ff), Color::hex(0xc080ff));
                  }));
    liuxing.image("liuxing_spark",
                  drawn(48, 48, [](Canvas& c) { EffectDrawings::sparkle(c, Color::hex(0xfff07a)); }));
    liuxing.image("liuxing_hit",
                  drawn(128, 128, [](Canvas& c) { EffectDrawings::ring(c, Color::hex(0xfff07a), 0.14f); }));
    liuxing.write("tx_liuxing.ExportJson", {meteor()});

    EffectKit boom(out, "tx_Effects/tx_caiqiuBoom/");
    boom.image("caiqiu_rays", drawn(256, 256, EffectDrawings::rainbowRays));
    boom.image("caiqiu_flash",
               drawn(160, 160, [](Canvas& c) { EffectDrawings::glow(c, Color::hex(0xfff0ff)); }));
    // Added once, though two bones refer to it.
    boom.image("caiqiu_ring", drawn(256, 256, EffectDrawings::rainbowRing));
    boom.write("tx_caiqiuBoom.ExportJson", {rainbowBlast()});

    // The bubble has no armature, so its picture and particle settings go straight to the output,
    // in a folder outside tx_Effects. The settings are JSON text even though the file name ends in
    // .plist.
    out.png("tx_jiashiPP/jiashipaopao.png", drawn(64, 64, EffectDrawings::timeBubble));
    out.file("tx_jiashiPP/jiashipaopao.plist", bubbleParticles());
}

// Constructed during static initialisation, which passes on the name and the function without a
// call from elsewhere. This object file must therefore be linked in even though nothing refers to
// it by symbol.
const ArtRegistry::Entry entry("effects-actions", makeActionEffects);

}  // namespace

}  // namespace artgen
