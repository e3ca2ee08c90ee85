// Pictures shared by the dialogs: boards, ribbons with titles, buttons, switches, stars.
#include <functional>
#include <string>

#include "tools/artgen/canvas/Shape.h"
#include "tools/artgen/ui/Kit.h"
#include "tools/artgen/ui/UiArt.h"

namespace artgen::ui {

namespace {

using namespace kit::palette;

// A word button: a glossy pill with an optional icon left of the word.
void wordButton(ArtBook& book, const std::string& base, int w, int h, Color body, Color rim,
                const std::string& word, const std::function<void(Canvas&, Vec2, float)>& icon = nullptr) {
    // The lambda captures by value, so it holds its own copies of the word, the colours and the
    // icon function and does not lean on the caller's temporaries.
    book.button(base, w, h, [=](Canvas& c) {
        // Picture y runs downwards, so this point lies 3 pixels above the centre; the icon and the
        // word share its height.
        const Vec2 mid = c.centre() - Vec2{0, 3};
        kit::buttonBody(c, c.centre(), c.size(), static_cast<float>(h) * 0.42f, body, rim);
        const float iconSize = static_cast<float>(h) * 0.5f;
        if (icon) {
            // The 56 is the 28 left of the icon, the 8 between icon and word, and 20 at the right.
            // For a 300 by 104 button the icon is 52 wide and centred at 54, and the word gets 300
            // - 52 - 56 = 192 pixels around x = 184, so it runs from 88 to 280 at most.
            const float textWidth = static_cast<float>(w) - iconSize - 56;
            icon(c, {28 + iconSize / 2, mid.y}, iconSize);
            kit::buttonText(c, word, static_cast<float>(h) * 0.4f, {28 + iconSize + 8 + textWidth / 2, mid.y},
                            rim.shade(-0.3f), textWidth);
        } else {
            // Without an icon the word is centred on the whole button and may fill all but 25
            // pixels at each side.
            kit::buttonText(c, word, static_cast<float>(h) * 0.42f, mid, rim.shade(-0.3f),
                            static_cast<float>(w) - 50);
        }
    });
}

// A round icon button.
void roundButton(ArtBook& book, const std::string& base, int size, Color body, Color rim,
                 const std::function<void(Canvas&, Vec2, float)>& icon) {
    // A corner radius of half the side turns the button body into a circle. The icon scales with
    // the button: at size 84 it is about 39 wide and sits about 3 above the centre.
    book.button(base, size, size, [=](Canvas& c) {
        const float s = static_cast<float>(size);
        kit::buttonBody(c, c.centre(), c.size(), s / 2, body, rim);
        icon(c, c.centre() - Vec2{0, s * 0.04f}, s * 0.46f);
    });
}

// A ribbon with words on it. The words may be at most w - 170 wide, which keeps them off the
// ribbon's ends: 350 for the usual 520, 290 for the 460 of the item names.
void title(ArtBook& book, const std::string& path, const std::string& words, Color base, Color dark,
           int w = 520) {
    book.png(path, w, 130, [=](Canvas& c) {
        kit::ribbon(c, c.centre(), {static_cast<float>(w), 120}, base, dark);
        kit::titleText(c, words, 50, c.centre() - Vec2{0, 12}, static_cast<float>(w) - 170);
    });
}

// Turns a kit drawing that takes a colour into the three-argument icon function that wordButton
// and roundButton expect, fixing the colour to white and putting a soft round shadow under it.
// Only the function pointer is captured, so the result can be copied and kept freely.
auto whiteIcon(void (*draw)(Canvas&, Vec2, float, Color)) {
    return [draw](Canvas& c, Vec2 at, float s) {
        c.shadow(Shape::circle(at, s * 0.3f), kit::toned(Color::black(0.15f)), 6, {0, 2});
        draw(c, at, s, kit::toned(white));
    };
}

}  // namespace

// The layout files refer to these pictures by path and place their content by these sizes, so a
// new path or size here needs the same change in UiLayouts.cpp.
void drawCommon(ArtBook& book) {
    book.png("UI/Cookcommon/Cook_dialog_big.png", 620, 780,
             [](Canvas& c) { kit::dialogPanel(c, c.centre(), c.size()); });
    book.png("UI/Cookcommon/Cook_dialog_small.png", 600, 600,
             [](Canvas& c) { kit::dialogPanel(c, c.centre(), c.size()); });
    // The rays reach 210 pixels, half the side, so they end at the picture's edge; the win dialog
    // turns this picture about its middle.
    book.png("UI/Cookcommon/Cook_light.png", 420, 420, [](Canvas& c) {
        kit::rays(c, c.centre(), 210, 14, Color::hex(0xfff2a8, 0.85f));
        c.glow(Shape::circle(c.centre(), 40), Color::hex(0xfff6c8, 0.6f), 110, Blend::Over);
    });

    // Titles.
    title(book, "UI/Cookcommon/Cook_title_win.png", "Level Complete!", red, redDark);
    title(book, "UI/Cookcommon/Cook_title_lose.png", "Level Failed", Color::hex(0x7d8a99),
          Color::hex(0x49535e));
    title(book, "UI/Cookcommon/Cook_title_pause.png", "Paused", blue, blueDark);
    title(book, "UI/Cookcommon/Cook_title_reborn.png", "Keep Cooking?", orange, orangeDark);
    title(book, "UI/Cookcommon/Cook_title_free.png", "Free Coins", green, greenDark);
    title(book, "UI/Cookcommon/Cook_title_gift.png", "Gift Box", purple, purpleDark);
    title(book, "UI/Cookcommon/Cook_title_reward.png", "Level Reward", red, redDark);
    title(book, "UI/Cookcommon/Cook_title_rate.png", "Rate Us", orange, orangeDark);
    title(book, "UI/Cookyitem/words_item_a.png", "Hammer", blue, blueDark, 460);
    title(book, "UI/Cookyitem/words_item_b&c.png", "Line Blaster", blue, blueDark, 460);
    title(book, "UI/Cookyitem/words_item_d.png", "Magic Bottle", blue, blueDark, 460);

    // Buttons.
    const int bw = 300, bh = 104;
    // Buttons are given a base path without ".png", unlike the plain pictures; the layouts name
    // them by the same base.
    wordButton(book, "UI/Cookcommon/Cook_btn_next", bw, bh, green, greenDark, "Next",
               whiteIcon(kit::playArrow));
    wordButton(book, "UI/Cookcommon/Cook_btn_retry", bw, bh, orange, orangeDark, "Retry",
               whiteIcon(kit::restart));
    wordButton(book, "UI/Cookcommon/Cook_btn_resume", bw, bh, green, greenDark, "Resume",
               whiteIcon(kit::playArrow));
    wordButton(book, "UI/Cookcommon/Cook_btn_restart", bw, bh, blue, blueDark, "Restart",
               whiteIcon(kit::restart));
    wordButton(book, "UI/Cookcommon/Cook_btn_menu", bw, bh, orange, orangeDark, "Menu", whiteIcon(kit::home));
    wordButton(book, "UI/Cookcommon/Cook_btn_free", bw, bh, orange, orangeDark, "Free",
               whiteIcon(kit::video));
    // The bag brings its own colours, so a small lambda fits it to the icon signature in place of
    // whiteIcon, and it gets no round shadow.
    wordButton(book, "UI/Cookcommon/Cook_btn_offer", bw, bh, purple, purpleDark, "Offers",
               [](Canvas& c, Vec2 at, float s) { kit::offerBag(c, at, s); });
    // No icon is passed, so the empty function makes wordButton centre the word.
    wordButton(book, "UI/Cookcommon/Cook_btn_collect", bw, bh, green, greenDark, "Collect");
    wordButton(book, "UI/Cookcommon/Cook_btn_rate", bw, bh, green, greenDark, "Rate",
               [](Canvas& c, Vec2 at, float s) { kit::star(c, at, s * 1.2f, true); });
    wordButton(book, "UI/Cookcommon/Cook_btn_play", bw, bh, green, greenDark, "Play",
               whiteIcon(kit::playArrow));
    wordButton(book, "UI/Cookcommon/Cook_btn_open", bw, bh, orange, orangeDark, "Open",
               [](Canvas& c, Vec2 at, float s) { kit::gift(c, at, s); });
    // The buy button carries its price as a label of its own, right of the coin.
    book.button("UI/Cookcommon/Cook_btn_buy", bw, bh, [](Canvas& c) {
        // The radius of 44 matches the word buttons, whose 104 * 0.42 comes to about 43.7.
        kit::buttonBody(c, c.centre(), c.size(), 44, green, greenDark);
        // The coin's centre is 49 from the top, which is 55 from the bottom; buyButton in the
        // layouts puts the price at height 56, counted from the bottom, so the two line up.
        kit::coin(c, {62, c.centre().y - 3}, 56);
    });
    roundButton(book, "UI/Cookcommon/Cook_btn_close", 84, red, redDark, whiteIcon(kit::cross));
    roundButton(book, "UI/Cookcommon/Cook_btn_home", 120, blue, blueDark, whiteIcon(kit::home));
    roundButton(book, "UI/Cookcommon/Cook_btn_add", 56, green, greenDark, whiteIcon(kit::plus));
    // The coin counter: a dark pill with a coin at its left end; disabled looks the same.
    book.button(
        "UI/Cookcommon/Cook_coin_bar", 250, 70,
        [](Canvas& c) {
            // The second pair is half the size: the pill runs from x = 23 to 247 in the 250-wide
            // picture, and its shift of 10 to the right leaves room for the coin to stick out at
            // the left end.
            const Shape pill = Shape::roundedRect(c.centre() + Vec2{10, 0}, {112, 26}, 26);
            c.shadow(pill, kit::toned(Color::black(0.3f)), 4, {0, 3});
            c.fill(pill, kit::toned(Color::hex(0x5a2e14, 0.85f)));
            // Cutting away a copy moved 3 pixels down leaves a thin sliver along the upper edge,
            // which serves as the highlight.
            c.fill(pill - pill.translated({0, 3}), kit::toned(Color::white(0.2f)));
            kit::coin(c, {36, c.centre().y}, 62);
        },
        false);

    // Sound and music switches: the box is the switch, the check mark (shown while off) a red bar.
    for (const char* which : {"sound", "music"}) {
        // Compared as a string, since == on two char pointers would compare addresses and not
        // letters.
        const bool sound = std::string(which) == "sound";
        book.png(std::string("UI/Cookcommon/Cook_check_") + which + ".png", 120, 120, [sound](Canvas& c) {
            kit::buttonBody(c, c.centre(), c.size(), 60, blue, blueDark);
            if (sound)
                kit::speaker(c, c.centre() - Vec2{0, 5}, 56, white);
            else
                kit::musicNote(c, c.centre() - Vec2{0, 5}, 54, white);
        });
    }
    book.png("UI/Cookcommon/Cook_check_off.png", 120, 120, [](Canvas& c) {
        // With y running down, the bar rises from the lower left to the upper right. The white
        // shape, 3 wider all round, must be filled first so that it stays visible as an outline.
        const Shape bar = Shape::segment({28, 92}, {92, 24}, 8);
        c.fill(bar.inflated(3), Color::white());
        c.fill(bar, red);
    });

    // Stars of the win screen, the HUD and the level buttons.
    book.png("UI/Cookcommon/Cook_star_big.png", 150, 150,
             [](Canvas& c) { kit::star(c, c.centre(), 140, true); });
    // Same size and centre as the lit star, so a lit one laid over it covers it exactly.
    book.png("UI/Cookcommon/Cook_star_big_dim.png", 150, 150,
             [](Canvas& c) { kit::star(c, c.centre(), 140, false); });
    book.png("UI/Cookcommon/Cook_word_level.png", 150, 56,
             [](Canvas& c) { kit::paperText(c, "Level", 40, c.centre()); });
}

}  // namespace artgen::ui
