// The specials: the marks a special piece wears (tx_skillAnimation, drawn over the piece and scaled
// with it) and the light of a special going off on the board (tx_Light_skill, in board points).
#include <functional>

#include "tools/artgen/canvas/ArtRegistry.h"
#include "tools/artgen/effects/EffectDrawings.h"
#include "tools/artgen/effects/EffectKit.h"

namespace artgen {

namespace {

using K = KeySpec;

// Paints a new canvas through fn and returns it. The unnamed namespace keeps it apart from the
// function of the same name in the reward effects.
Canvas drawn(int w, int h, const std::function<void(Canvas&)>& fn) {
    Canvas c(w, h);
    fn(c);
    return c;
}

// Works on its own copy of the bone, so a fresh EffectKit::bone can be passed straight in. Only
// position and rotation are replaced; the rest of the setup stays as it was made.
BoneSpec placed(BoneSpec b, float x, float y, float rotation) {
    b.setup.x = x;
    b.setup.y = y;
    b.setup.rotation = rotation;
    return b;
}

// Arrows slide out and back along their own direction, the band breathes.
std::vector<KeySpec> slide(float x, float y, float reach) {
    // Only the sign of x and y sets the direction, and a zero stays zero, so straight arrows keep
    // to their axis. slide(27, 0, 4) goes from 27 to 31 and back, while slide(-19, 19, 3) goes to
    // (-22, 22). Reach counts on each axis, so a diagonal 3 travels about 4.2, close to the
    // straight 4.
    float dx = x == 0 ? 0 : (x > 0 ? reach : -reach), dy = y == 0 ? 0 : (y > 0 ? reach : -reach);
    return {K(0).visible(true).move(x, y).ease("inOut"), K(0.4f).move(x + dx, y + dy).ease("inOut"),
            K(0.8f).move(x, y)};
}
// Uses the same 0, 0.4 and 0.8 s as slide, so the band is brightest when the arrows are farthest
// out. Both end on their first pose at 0.8 s, the length of the movements that use them; a new
// length has to change in all of these places.
std::vector<KeySpec> breathe() {
    return {K(0).visible(true).opacity(150).ease("inOut"), K(0.4f).opacity(255).ease("inOut"),
            K(0.8f).opacity(150)};
}

ArmatureSpec skillMarks() {
    ArmatureSpec a;
    a.name = "tx_skillAnimation";
    // A diagonal arrow at (19, 19) is about 26.9 from the centre, so all eight sit on nearly the
    // same circle as the straight ones at 27.
    const float d = 27, e = 19;  // arrow distances: straight, diagonal
    // One arrow picture and one band picture serve every direction. The arrow points right at
    // rotation 0, and since y grows upwards and up needs -90, positive angles turn clockwise.
    a.bones = {
        placed(EffectKit::bone("bandH", "skill_band", 84, 30), 0, 0, 0),
        placed(EffectKit::bone("bandV", "skill_band", 84, 30), 0, 0, 90),
        placed(EffectKit::bone("bandX1", "skill_band", 84, 26), 0, 0, 45),
        placed(EffectKit::bone("bandX2", "skill_band", 84, 26), 0, 0, -45),
        placed(EffectKit::bone("ring", "skill_ring", 84, 84), 0, 0, 0),
        placed(EffectKit::bone("fuse", "skill_spark", 30, 30), 0, 0, 0),
        placed(EffectKit::bone("right", "skill_arrow", 26, 26), d, 0, 0),
        placed(EffectKit::bone("left", "skill_arrow", 26, 26), -d, 0, 180),
        placed(EffectKit::bone("up", "skill_arrow", 26, 26), 0, d, -90),
        placed(EffectKit::bone("down", "skill_arrow", 26, 26), 0, -d, 90),
        placed(EffectKit::bone("upRight", "skill_arrow", 24, 24), e, e, -45),
        placed(EffectKit::bone("upLeft", "skill_arrow", 24, 24), -e, e, -135),
        placed(EffectKit::bone("downRight", "skill_arrow", 24, 24), e, -e, 45),
        placed(EffectKit::bone("downLeft", "skill_arrow", 24, 24), -e, -e, 135),
    };
    const std::string p = "tx_skillAnimation_";
    MovementSpec h{p + "H", 0.8f, true, {}, {}};
    h.track("bandH", breathe()).track("right", slide(d, 0, 4)).track("left", slide(-d, 0, 4));
    MovementSpec v{p + "V", 0.8f, true, {}, {}};
    v.track("bandV", breathe()).track("up", slide(0, d, 4)).track("down", slide(0, -d, 4));
    MovementSpec hv{p + "HV", 0.8f, true, {}, {}};
    hv.track("bandH", breathe()).track("bandV", breathe());
    // The first entry spells out std::tuple to give the list its type, and the others convert to
    // it. Its 0.0f matters too: with a plain 0, y would be an int.
    for (auto [name, x, y] :
         {std::tuple{"right", d, 0.0f}, {"left", -d, 0.0f}, {"up", 0.0f, d}, {"down", 0.0f, -d}})
        hv.track(name, slide(x, y, 4));
    MovementSpec x{p + "X", 0.8f, true, {}, {}};
    x.track("bandX1", breathe()).track("bandX2", breathe());
    // The bindings are called px and py because x is the movement here, and a binding of that name
    // would hide it from the track call.
    for (auto [name, px, py] :
         {std::tuple{"upRight", e, e}, {"upLeft", -e, e}, {"downRight", e, -e}, {"downLeft", -e, -e}})
        x.track(name, slide(px, py, 3));
    // The ring stops at 90 degrees, not a full turn. Its picture carries 8 rays, 45 degrees apart
    // when evenly spread, so 90 looks like the start and the loop does not jump; another ray count
    // needs another angle. The fuse gets its height of 30 from its first key, as its setup is at
    // the centre, and flickers by uneven scales.
    MovementSpec bomb{p + "Bomb", 0.8f, true, {}, {}};
    bomb.track("ring", {K(0).visible(true).scale(0.92f).rotate(0).ease("inOut"),
                        K(0.4f).scale(1.04f).rotate(45).ease("inOut"), K(0.8f).scale(0.92f).rotate(90)})
        .track("fuse", {K(0).visible(true).move(0, 30).scale(0.7f), K(0.2f).scale(1.2f), K(0.4f).scale(0.8f),
                        K(0.6f).scale(1.3f), K(0.8f).scale(0.7f)});
    a.movements = {h, v, hv, bomb, x};
    return a;
}

ArmatureSpec skillLight() {
    ArmatureSpec a;
    a.name = "tx_Light_skill";
    // The diagonal beams are longer because a slanted line has farther to go: 1700 times the
    // square root of 2 is about 2404, and 2500 covers it.
    const float reach = 1700, diagonal = 2500, thick = 96;
    a.bones = {
        placed(EffectKit::bone("beamH", "light_beam", reach, thick), 0, 0, 0),
        placed(EffectKit::bone("beamV", "light_beam", reach, thick), 0, 0, 90),
        placed(EffectKit::bone("beamX1", "light_beam", diagonal, thick), 0, 0, 45),
        placed(EffectKit::bone("beamX2", "light_beam", diagonal, thick), 0, 0, -45),
        placed(EffectKit::bone("flash", "light_flash", 300, 300), 0, 0, 0),
        placed(EffectKit::bone("wave", "light_wave", 480, 480), 0, 0, 0),
        placed(EffectKit::bone("flare", "light_flare", 200, 200), 0, 0, 0),
    };
    // The beam shoots out from a quarter of its length to all of it in 0.12 s, swells to 1.25 of
    // its thickness (96 becomes 120) and then thins to nothing. The keys hold only squash and
    // opacity, with the angle left to each bone's setup, so the same list fits all four beams.
    auto beam = [] {
        return std::vector<KeySpec>{K(0).visible(true).squash(0.25f, 0.4f).opacity(255).ease("out"),
                                    K(0.12f).squash(1, 1.25f).ease("inOut"),
                                    K(0.3f).squash(1, 0.9f).ease("in"), K(0.5f).squash(1, 0).opacity(0)};
    };
    // Shared by all five movements. It is gone at 0.45 s, before the shortest of them ends at 0.5
    // s.
    auto flare = [] {
        return std::vector<KeySpec>{K(0).visible(true).scale(0.3f).rotate(0).ease("out"),
                                    K(0.14f).scale(1.25f).rotate(30).ease("in"),
                                    K(0.45f).scale(0.5f).rotate(80).opacity(0)};
    };
    const std::string p = "tx_Light_skill_";
    MovementSpec h{p + "H", 0.5f, false, {}, {}};
    h.track("beamH", beam()).track("flare", flare()).event(0.5f, "Finish");
    MovementSpec v{p + "V", 0.5f, false, {}, {}};
    v.track("beamV", beam()).track("flare", flare()).event(0.5f, "Finish");
    MovementSpec hv{p + "HV", 0.5f, false, {}, {}};
    hv.track("beamH", beam()).track("beamV", beam()).track("flare", flare()).event(0.5f, "Finish");
    MovementSpec x{p + "X", 0.5f, false, {}, {}};
    x.track("beamX1", beam()).track("beamX2", beam()).track("flare", flare()).event(0.5f, "Finish");
    // This one uses no beams: a flash and a wave spread from the centre instead, the wave growing
    // from 72 to its full 480. It fades at 0.5 s, so Finish at 0.55 s comes after everything has
    // gone.
    MovementSpec area{p + "zhadan", 0.55f, false, {}, {}};
    area.track("flash", {K(0).visible(true).scale(0.4f).opacity(255).ease("out"),
                         K(0.18f).scale(1.1f).ease("in"), K(0.45f).scale(1.2f).opacity(0)})
        .track("wave",
               {K(0).visible(true).scale(0.15f).opacity(255).ease("out"), K(0.5f).scale(1).opacity(0)})
        .track("flare", flare())
        .event(0.55f, "Finish");
    a.movements = {h, v, hv, x, area};
    return a;
}

void makeSkillEffects(ArtOutput& out) {
    EffectKit marks(out, "tx_Effects/tx_skillAnimation/");
    marks.image("skill_band",
                drawn(96, 32, [](Canvas& c) { EffectDrawings::band(c, Color::hex(0xfff07a)); }));
    marks.image("skill_arrow", drawn(52, 52, EffectDrawings::arrow));
    // Ring and rays go onto one canvas, so a single bone turns both. The 8 rays here are what lets
    // the bomb mark loop after 90 degrees.
    marks.image("skill_ring", drawn(100, 100, [](Canvas& c) {
                    EffectDrawings::ring(c, Color::hex(0xff7a1f), 0.1f);
                    EffectDrawings::rays(c, 8, Color::hex(0xffb03a));
                }));
    marks.image("skill_spark",
                drawn(40, 40, [](Canvas& c) { EffectDrawings::sparkle(c, Color::hex(0xffb03a)); }));
    marks.write("tx_skillAnimation.ExportJson", {skillMarks()});

    EffectKit light(out, "tx_Effects/tx_Light_skill/");
    // The height of 96 equals the beam's thickness, but the width of 64 is stretched to 1700 or
    // 2500, so detail along the length would be smeared.
    light.image("light_beam",
                drawn(64, 96, [](Canvas& c) { EffectDrawings::beam(c, Color::hex(0x7ad8ff)); }));
    light.image("light_flash",
                drawn(160, 160, [](Canvas& c) { EffectDrawings::glow(c, Color::hex(0xffb03a)); }));
    light.image("light_wave",
                drawn(200, 200, [](Canvas& c) { EffectDrawings::ring(c, Color::hex(0xffd060), 0.08f); }));
    light.image("light_flare",
                drawn(128, 128, [](Canvas& c) { EffectDrawings::flare(c, Color::hex(0x9fe6ff)); }));
    light.write("tx_Light_skill.ExportJson", {skillLight()});
}

// Registers the function under the name that --only and --list use; main reaches makeSkillEffects
// through this entry alone.
const ArtRegistry::Entry entry("effects-skills", makeSkillEffects);

}  // namespace

}  // namespace artgen
