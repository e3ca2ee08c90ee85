// Lights of success and reward: objectives met, the win stars, the level reward, the coin shower
// and the gift chest.
#include <functional>

#include "tools/artgen/canvas/ArtRegistry.h"
#include "tools/artgen/effects/EffectDrawings.h"
#include "tools/artgen/effects/EffectKit.h"

namespace artgen {

namespace {

using K = KeySpec;

// Makes a canvas of w by h, lets fn paint on it by reference and returns it. Taking a
// std::function lets callers pass a drawing that needs only the canvas, such as
// EffectDrawings::tick, as it is, and wrap the ones that also need a colour or a count in a
// lambda.
Canvas drawn(int w, int h, const std::function<void(Canvas&)>& fn) {
    Canvas c(w, h);
    fn(c);
    return c;
}

ArmatureSpec complete() {
    ArmatureSpec a;
    a.name = "tx_complete";
    a.bones = {EffectKit::bone("rays", "complete_rays", 640, 640),
               EffectKit::bone("glow", "complete_glow", 420, 420),
               EffectKit::bone("tick", "complete_tick", 220, 220),
               EffectKit::bone("confetti", "complete_confetti", 520, 520)};
    // The length, the last keys and the Finish event all say 1.6, so change them together. A track
    // finds its bone by name, so the names here must match those in the bone list.
    MovementSpec m{"tx_Complete_light", 1.6f, false, {}, {}};
    m.track("rays", {K(0).visible(true).scale(0.2f).rotate(0).opacity(0).ease("out"),
                     K(0.3f).scale(1).rotate(30).opacity(255), K(1.2f).rotate(100).opacity(220),
                     K(1.6f).scale(1.1f).rotate(130).opacity(0)})
        .track("glow", {K(0).visible(true).scale(0.3f).opacity(0).ease("out"), K(0.25f).scale(1).opacity(230),
                        K(1.6f).scale(1.1f).opacity(0)})
        .track("tick", {K(0.1f).visible(true).scale(0).ease("out"), K(0.35f).scale(1.2f).ease("inOut"),
                        K(0.5f).scale(1), K(1.3f).scale(1).opacity(255), K(1.6f).scale(1.3f).opacity(0)})
        .track("confetti", {K(0.2f).visible(true).scale(0.3f).rotate(0).opacity(255).ease("out"),
                            K(1.4f).scale(1.3f).rotate(40).opacity(0)})
        .event(1.6f, "Finish");
    a.movements = {m};
    return a;
}

// The star drops in oversized, from scale 2.2 down to 0.9 at 0.22 s, then rebounds to 1.1 and
// rests at 1. The ring starts at that same 0.22 s and the rays at 0.2 s, so the burst seems to
// come from the landing. Move the landing key and those two starts have to follow.
ArmatureSpec winStar() {
    ArmatureSpec a;
    a.name = "tx_win_star";
    a.bones = {
        EffectKit::bone("rays", "winstar_rays", 300, 300), EffectKit::bone("star", "winstar_star", 120, 120),
        EffectKit::bone("ring", "winstar_ring", 240, 240), EffectKit::bone("spark", "winstar_spark", 70, 70)};
    // Index 3 is the spark, the last bone in the list above. Adding or reordering bones there
    // means changing this index too, or the offset goes to another bone.
    a.bones[3].setup.x = 40;
    a.bones[3].setup.y = 36;
    MovementSpec m{"tx_win_star_Light", 0.9f, false, {}, {}};
    m.track("star", {K(0).visible(true).scale(2.2f).opacity(0).ease("in"),
                     K(0.22f).scale(0.9f).opacity(255).ease("out"), K(0.34f).scale(1.1f).ease("inOut"),
                     K(0.5f).scale(1), K(0.9f).scale(1).opacity(0)})
        .track("ring",
               {K(0.22f).visible(true).scale(0.3f).opacity(255).ease("out"), K(0.7f).scale(1.2f).opacity(0)})
        .track("rays", {K(0.2f).visible(true).scale(0.4f).rotate(0).opacity(255).ease("out"),
                        K(0.9f).scale(1.1f).rotate(60).opacity(0)})
        .track("spark", {K(0.3f).visible(true).scale(0).rotate(0).ease("out"),
                         K(0.5f).scale(1.2f).rotate(90).ease("in"), K(0.8f).scale(0).rotate(180)})
        .event(0.9f, "Finish");
    a.movements = {m};
    return a;
}

// Two copies of the same rays picture turn against each other at 60 degrees a second, 360 degrees
// in 6 s, the smaller one backwards. Whole turns, and a glow that returns to scale 0.95, make the
// last pose equal the first, so the loop shows no jump. It has no Finish event, as it does not end
// by itself.
ArmatureSpec award() {
    ArmatureSpec a;
    a.name = "tx_award";
    a.bones = {EffectKit::bone("rays", "award_rays", 700, 700),
               EffectKit::bone("rays2", "award_rays", 560, 560),
               EffectKit::bone("glow", "award_glow", 460, 460)};
    MovementSpec m{"tx_Reward_light", 6, true, {}, {}};
    m.track("rays", {K(0).visible(true).rotate(0), K(6).rotate(360)})
        .track("rays2", {K(0).visible(true).rotate(0).opacity(180), K(3).rotate(-180).opacity(120),
                         K(6).rotate(-360).opacity(180)})
        .track("glow", {K(0).visible(true).scale(0.95f).ease("inOut"), K(3).scale(1.05f).ease("inOut"),
                        K(6).scale(0.95f)});
    a.movements = {m};
    return a;
}

// Coins drop from the top of the screen (where the armature stands) and flip as they fall.
ArmatureSpec coins() {
    ArmatureSpec a;
    a.name = "coin";
    // Both arrays run in step with the coin number, and both loops below count to 7, so another
    // coin needs an entry in each array and a higher count in each loop.
    const float xs[] = {-160, -60, 40, 130, -110, 90, -10};
    const float delays[] = {0, 0.1f, 0.05f, 0.18f, 0.25f, 0.3f, 0.4f};
    for (int i = 0; i < 7; ++i)
        a.bones.push_back(EffectKit::bone("coin" + std::to_string(i), "coin", 64, 64));
    a.bones.push_back(EffectKit::bone("shine", "coin_shine", 200, 200));
    MovementSpec m{"coin_add", 1.8f, false, {}, {}};
    // Each coin runs the same five keys, shifted by its delay. Narrowing to 0.2 and widening again
    // looks like a flip, twice per fall, while x spreads by up to 1.3 times: the coin at -160 ends
    // at -208. The latest coin starts at 0.4 s and is gone at 1.6 s, inside the 1.8 s movement. A
    // longer delay or fall must still fit before Finish.
    for (int i = 0; i < 7; ++i) {
        float t0 = delays[i], x = xs[i];
        m.track("coin" + std::to_string(i), {K(t0).visible(true).move(x, 40).squash(1, 1).ease("in"),
                                             K(t0 + 0.3f).move(x * 1.1f, -250).squash(0.2f, 1),
                                             K(t0 + 0.6f).move(x * 1.2f, -520).squash(1, 1),
                                             K(t0 + 0.9f).move(x * 1.25f, -760).squash(0.2f, 1),
                                             K(t0 + 1.2f).move(x * 1.3f, -980).squash(1, 1).opacity(0)});
    }
    m.track("shine", {K(0).visible(true).move(0, -120).scale(0.3f).opacity(255).ease("out"),
                      K(0.6f).move(0, -120).scale(1.2f).opacity(0)})
        .event(1.8f, "Finish");
    a.movements = {m};
    return a;
}

// The gift chest: it bobs while waiting, bursts open (confetti and light), and a sparkle ring
// marks a redrawn gift.
ArmatureSpec chest() {
    ArmatureSpec a;
    a.name = "tx_libaohe1";
    BoneSpec glow = EffectKit::bone("glow", "tx_libaohe1_glow", 260, 260);
    BoneSpec box = EffectKit::bone("box", "tx_libaohe1_box", 160, 120, false);
    // The pivot in the middle of the bottom edge keeps the base still while the box is squashed,
    // so only its top moves. With the base at -60 and a height of 120, the top rests at 60.
    box.pivot = std::pair{0.5f, 0.0f};
    box.setup.y = -60;
    BoneSpec lid = EffectKit::bone("lid", "tx_libaohe1_lid", 170, 80, false);
    lid.pivot = std::pair{0.5f, 0.0f};
    // The first lid keys of the idle and open movements repeat this 20, so a new resting height
    // has to be changed there as well.
    lid.setup.y = 20;
    BoneSpec confetti = EffectKit::bone("confetti", "tx_libaohe1_confetti", 320, 320);
    BoneSpec ring = EffectKit::bone("ring", "tx_libaohe1_ring", 200, 200);
    // The hidden bones start small: the chest's box, not its burst, is the armature's size.
    glow.setup.scale = 0.5f;
    confetti.setup.scale = 0.5f;
    ring.setup.scale = 0.5f;
    BoneSpec spark = EffectKit::bone("spark", "tx_libaohe1_spark", 60, 60);
    spark.setup.x = 50;
    spark.setup.y = 40;
    // The list takes copies, so the setup changes above have to come before this line; later edits
    // to the local bones would not reach the armature.
    a.bones = {glow, box, lid, confetti, ring, spark};
    // The lid rides on the squash: at 0.3 s the box is at 0.95 of its height of 120, its top 6
    // lower, and the lid drops by 5 with it. Then the lid hops to 26 and rocks from -4 to 3
    // degrees before it settles. Box, lid and spark all end as they began, so the loop closes
    // smoothly.
    MovementSpec idle{"tx_libaohe_Static", 1.2f, true, {}, {}};
    idle.track("box", {K(0).squash(1, 1).ease("inOut"), K(0.3f).squash(1.05f, 0.95f).ease("inOut"),
                       K(0.6f).squash(1, 1)})
        .track("lid", {K(0).move(0, 20).rotate(0).ease("inOut"), K(0.3f).move(0, 15).ease("inOut"),
                       K(0.6f).move(0, 26).rotate(-4), K(0.75f).move(0, 20).rotate(3), K(0.9f).rotate(0)})
        .track("spark", {K(0).visible(true).scale(0), K(0.6f).scale(0).ease("out"),
                         K(0.85f).scale(1).rotate(90).ease("in"), K(1.1f).scale(0).rotate(180)});
    // The box crouches and springs up while the lid flies off to the upper right and fades by 0.35
    // s. Glow and confetti start at 0.05 and 0.1 s, just after the crouch, and the confetti lasts
    // longest, fading out at 1.0 s together with Finish.
    MovementSpec open{"tx_libaohe_Lizi", 1.0f, false, {}, {}};
    open.track("box", {K(0).visible(true).squash(1.1f, 0.85f).ease("out"), K(0.15f).squash(0.95f, 1.1f),
                       K(0.5f).opacity(0)})
        .track("lid", {K(0).move(0, 20).ease("out"), K(0.35f).move(60, 200).rotate(40).opacity(0)})
        .track("glow",
               {K(0.05f).visible(true).scale(0.3f).opacity(255).ease("out"), K(0.6f).scale(1.3f).opacity(0)})
        .track("confetti", {K(0.1f).visible(true).scale(0.3f).rotate(0).opacity(255).ease("out"),
                            K(1.0f).scale(1.3f).rotate(60).opacity(0)})
        .event(1.0f, "Finish");
    // Box and lid are switched off, so only the ring and the spark show. The ring has faded by 0.8
    // s, and its extra key at 1 s holds it at opacity 0, which leaves a short pause before the
    // loop starts again.
    MovementSpec refresh{"tx_libaohe_Shuaxin", 1.0f, true, {}, {}};
    refresh.track("box", {K(0).visible(false)})
        .track("lid", {K(0).visible(false)})
        .track("ring", {K(0).visible(true).scale(0.4f).opacity(255).ease("out"),
                        K(0.8f).scale(1.1f).opacity(0), K(1).opacity(0)})
        .track("spark", {K(0).visible(true).move(-40, 10).scale(0).ease("out"),
                         K(0.3f).scale(1).rotate(90).ease("in"), K(0.6f).scale(0).rotate(180)});
    a.movements = {idle, open, refresh};
    return a;
}

// Builds one kit per output folder, gives it the pictures and then writes the armature that uses
// them. The picture names must match those given to the bones above. Picture sizes need not match:
// the rays are drawn at 256 but their bone is 640, so they are shown enlarged and soft detail
// suits them best.
void makeRewardEffects(ArtOutput& out) {
    EffectKit done(out, "tx_Effects/tx_complete/");
    done.image("complete_rays",
               drawn(256, 256, [](Canvas& c) { EffectDrawings::rays(c, 14, Color::hex(0xfff07a)); }));
    done.image("complete_glow",
               drawn(160, 160, [](Canvas& c) { EffectDrawings::glow(c, Color::hex(0xffd060)); }));
    done.image("complete_tick", drawn(160, 160, EffectDrawings::tick));
    done.image("complete_confetti", drawn(256, 256, EffectDrawings::confetti));
    done.write("tx_complete.ExportJson", {complete()});

    EffectKit star(out, "tx_Effects/tx_win_star/");
    star.image("winstar_rays",
               drawn(200, 200, [](Canvas& c) { EffectDrawings::rays(c, 12, Color::hex(0xfff07a)); }));
    star.image("winstar_star",
               drawn(120, 120, [](Canvas& c) { EffectDrawings::star(c, Color::hex(0xffd21f)); }));
    star.image("winstar_ring",
               drawn(160, 160, [](Canvas& c) { EffectDrawings::ring(c, Color::hex(0xfff07a), 0.12f); }));
    star.image("winstar_spark",
               drawn(64, 64, [](Canvas& c) { EffectDrawings::sparkle(c, Color::hex(0xfff07a)); }));
    star.write("tx_win_star.ExportJson", {winStar()});

    EffectKit light(out, "tx_Effects/tx_award/");
    light.image("award_rays",
                drawn(256, 256, [](Canvas& c) { EffectDrawings::rays(c, 16, Color::hex(0xffe27a)); }));
    light.image("award_glow",
                drawn(160, 160, [](Canvas& c) { EffectDrawings::glow(c, Color::hex(0xffc040)); }));
    light.write("tx_award.ExportJson", {award()});

    EffectKit coin(out, "tx_coin/");
    coin.image("coin", drawn(80, 80, EffectDrawings::coin));
    coin.image("coin_shine",
               drawn(128, 128, [](Canvas& c) { EffectDrawings::flare(c, Color::hex(0xffd060)); }));
    coin.write("Cookcoin.ExportJson", {coins()});

    EffectKit gift(out, "UI/CookADplay/Cookgift/");
    gift.image("tx_libaohe1_glow",
               drawn(160, 160, [](Canvas& c) { EffectDrawings::glow(c, Color::hex(0xffd060)); }));
    // One drawing function makes both halves of the chest: false gives the box and true the lid.
    // Each canvas here has the size of its bone.
    gift.image("tx_libaohe1_box", drawn(160, 120, [](Canvas& c) { EffectDrawings::chest(c, false); }));
    gift.image("tx_libaohe1_lid", drawn(170, 80, [](Canvas& c) { EffectDrawings::chest(c, true); }));
    gift.image("tx_libaohe1_confetti", drawn(256, 256, EffectDrawings::confetti));
    gift.image("tx_libaohe1_ring",
               drawn(160, 160, [](Canvas& c) { EffectDrawings::ring(c, Color::hex(0xfff07a), 0.1f); }));
    gift.image("tx_libaohe1_spark",
               drawn(64, 64, [](Canvas& c) { EffectDrawings::sparkle(c, Color::hex(0xfff07a)); }));
    gift.write("tx_libaohe1.ExportJson", {chest()});
}

// Constructing this object puts the function into the registry under its name, and main runs it
// from there. No other line calls makeRewardEffects, so without this one its files would not be
// made. The name is also what --only accepts and --list prints.
const ArtRegistry::Entry entry("effects-rewards", makeRewardEffects);

}  // namespace

}  // namespace artgen
