#pragma once

#include <string>

#include "tools/artgen/canvas/Canvas.h"

// The pieces the UI art is put together from: panels, buttons, ribbons and icons in one warm
// kitchen palette. Positions are pixels in the picture (y down), sizes in pixels.
namespace artgen::ui::kit {

namespace palette {
constexpr Color cream = Color::hex(0xfff4de), creamDark = Color::hex(0xf0d3a4);
constexpr Color wood = Color::hex(0xb06d3b), woodDark = Color::hex(0x6e3b1c),
                woodLight = Color::hex(0xd69459);
constexpr Color red = Color::hex(0xe94b3c), redDark = Color::hex(0x9e2a1f);
constexpr Color green = Color::hex(0x62c24a), greenDark = Color::hex(0x2f7f25);
constexpr Color orange = Color::hex(0xffa22e), orangeDark = Color::hex(0xc0600c);
constexpr Color blue = Color::hex(0x43aee9), blueDark = Color::hex(0x1f68a8);
constexpr Color purple = Color::hex(0xa66ee0), purpleDark = Color::hex(0x5e3596);
constexpr Color gold = Color::hex(0xffcc33), goldDark = Color::hex(0xc07f0a);
constexpr Color brownText = Color::hex(0x6b3a1e);
constexpr Color white = Color::hex(0xffffff);
}  // namespace palette

// Buttons are drawn three times: as they rest, pressed (a little darker) and disabled (grey).
// Every colour the kit puts down passes through the tone in force.
enum class Tone { Normal, Pressed, Disabled };
class ToneScope {
public:
    explicit ToneScope(Tone tone);
    ~ToneScope();

private:
    Tone previous_;
};
Color toned(Color c);

// A dialog board: cream paper inside a rounded wooden frame, with a soft drop shadow.
void dialogPanel(Canvas& c, Vec2 centre, Vec2 size);
// A plain cream card with a thin edge (counters, slots).
void card(Canvas& c, Vec2 centre, Vec2 size, float radius, Color fill = palette::cream,
          Color edge = palette::woodLight);
// A glossy button body in `base` colour with a `dark` rim underneath.
void buttonBody(Canvas& c, Vec2 centre, Vec2 size, float radius, Color base, Color dark);
// A ribbon banner with folded tails, for titles.
void ribbon(Canvas& c, Vec2 centre, Vec2 size, Color base, Color dark);
// White lettering with a dark outline (buttons).
void buttonText(Canvas& c, const std::string& text, float size, Vec2 centre, Color outline,
                float maxWidth = 0);
// Brown lettering on the cream paper.
void paperText(Canvas& c, const std::string& text, float size, Vec2 centre, float maxWidth = 0);
// Title lettering: cream to gold with a dark red outline.
void titleText(Canvas& c, const std::string& text, float size, Vec2 centre, float maxWidth = 0);
// Rays of light fading out from the centre.
void rays(Canvas& c, Vec2 centre, float radius, int count, Color color);

// Icons centred on `at`, `s` about their diameter.
void coin(Canvas& c, Vec2 at, float s);
void star(Canvas& c, Vec2 at, float s, bool lit);
void heart(Canvas& c, Vec2 at, float s, Color color);
void tick(Canvas& c, Vec2 at, float s);
void cross(Canvas& c, Vec2 at, float s, Color color);
void plus(Canvas& c, Vec2 at, float s, Color color);
void home(Canvas& c, Vec2 at, float s, Color color);
void restart(Canvas& c, Vec2 at, float s, Color color);
void playArrow(Canvas& c, Vec2 at, float s, Color color);
void pauseBars(Canvas& c, Vec2 at, float s, Color color);
void backArrow(Canvas& c, Vec2 at, float s, Color color);
void share(Canvas& c, Vec2 at, float s, Color color);
void speaker(Canvas& c, Vec2 at, float s, Color color);
void musicNote(Canvas& c, Vec2 at, float s, Color color);
void video(Canvas& c, Vec2 at, float s, Color color);
void offerBag(Canvas& c, Vec2 at, float s);
void lock(Canvas& c, Vec2 at, float s);
void clock(Canvas& c, Vec2 at, float s);
void gift(Canvas& c, Vec2 at, float s);
void chefHat(Canvas& c, Vec2 at, float s);
void calendar(Canvas& c, Vec2 at, float s);
void hammer(Canvas& c, Vec2 at, float s);
void shovel(Canvas& c, Vec2 at, float s);
void missile(Canvas& c, Vec2 at, float s);
void bottle(Canvas& c, Vec2 at, float s);
void burntPan(Canvas& c, Vec2 at, float s);
void fruit(Canvas& c, Vec2 at, float s, Color color);
void footsteps(Canvas& c, Vec2 at, float s, Color color);

}  // namespace artgen::ui::kit
