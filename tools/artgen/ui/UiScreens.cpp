// Pictures of the single screens: main menu, level selection, the HUD and prop bar, the
// objectives intro, props, coin popup, loading screen, tutorial, and the dialogs' own pictures.
#include <string>

#include "tools/artgen/board/BoardFrame.h"
#include "tools/artgen/board/PieceDrawings.h"
#include "tools/artgen/canvas/Shape.h"
#include "tools/artgen/ui/Kit.h"
#include "tools/artgen/ui/TextArt.h"
#include "tools/artgen/ui/UiArt.h"

namespace artgen::ui {

namespace {

using namespace kit::palette;

void roundIcon(ArtBook& book, const std::string& base, int size, Color body, Color rim,
               void (*icon)(Canvas&, Vec2, float, Color), float iconScale = 0.46f) {
    book.button(base, size, size, [=](Canvas& c) {
        const float s = static_cast<float>(size);
        kit::buttonBody(c, c.centre(), c.size(), s / 2, body, rim);
        icon(c, c.centre() - Vec2{0, s * 0.04f}, s * iconScale, kit::toned(white));
    });
}

void mainMenu(ArtBook& book) {
    book.png("UI/Cookmain/Cook_title.png", 640, 340, [](Canvas& c) {
        // The sign: a wooden board with a chef's hat on its corner and fruit along the bottom.
        const Shape board = Shape::roundedRect({320, 190}, {290, 110}, 50);
        c.shadow(board, Color::black(0.35f), 12, {0, 10});
        c.fill(board, Paint::linear({0, 80}, {0, 300}, {{0, woodLight}, {1, wood}}));
        c.fill(board - board.translated({0, 5}), Color::white(0.3f));
        const Shape inner = Shape::roundedRect({320, 190}, {268, 90}, 38);
        c.fill(inner, Paint::linear({0, 100}, {0, 280}, {{0, Color::hex(0xfff9ec)}, {1, creamDark}}));
        TextArt::Style s;
        s.top = Color::hex(0xfff3c4);
        s.bottom = Color::hex(0xff9b2a);
        s.outline = Color::hex(0x8a2a12);
        s.outlineWidth = 9;
        s.shadow = Color::hex(0x3a1008, 0.5f);
        s.shadowDrop = 6;
        TextArt::draw(c, "Cook", 96, {320, 150}, s, 420);
        s.top = Color::hex(0xffffff);
        s.bottom = Color::hex(0xffd6d0);
        s.outline = Color::hex(0xa8241a);
        TextArt::draw(c, "Match", 84, {320, 238}, s, 420);
        kit::chefHat(c, {96, 84}, 130);
        kit::fruit(c, {470, 302}, 60, red);
        kit::fruit(c, {530, 310}, 56, orange);
        kit::fruit(c, {588, 296}, 60, green);
    });
    book.button("UI/Cookmain/Cook_btn_play", 340, 130, [](Canvas& c) {
        kit::buttonBody(c, c.centre(), c.size(), 58, green, greenDark);
        kit::playArrow(c, {78, 60}, 46, kit::toned(white));
        kit::buttonText(c, "Play", 62, {200, 60}, greenDark.shade(-0.3f));
    });
    roundIcon(book, "UI/Cookmain/Cook_btn_like", 120, red, redDark, kit::heart, 0.5f);
    roundIcon(book, "UI/Cookmain/Cook_btn_share", 120, green, greenDark, kit::share);
}

void levelSelection(ArtBook& book) {
    book.png("UI/Cooklevel/Cook_level_top.png", 720, 150, [](Canvas& c) {
        const Shape bar = Shape::rect({360, 66}, {362, 66});
        c.shadow(bar, Color::black(0.35f), 10, {0, 6});
        c.fill(bar, Paint::linear({0, 0}, {0, 132}, {{0, woodLight}, {1, wood}}));
        c.fill(Shape::rect({360, 130}, {362, 4}), woodDark);
        for (float x = 90; x < 720; x += 180) c.fill(Shape::circle({x, 116}, 5), woodDark.withAlpha(0.6f));
    });
    book.png("UI/Cooklevel/Cook_level_bottom.png", 720, 200, [](Canvas& c) {
        const Shape bar = Shape::rect({360, 110}, {362, 92});
        c.shadow(bar, Color::black(0.35f), 10, {0, -6});
        c.fill(bar, Paint::linear({0, 18}, {0, 200}, {{0, woodLight}, {1, woodDark}}));
        c.fill(Shape::rect({360, 20}, {362, 4}), Color::white(0.35f));
    });
    book.png("UI/Cooklevel/Cook_level_title.png", 300, 80,
             [](Canvas& c) { kit::titleText(c, "Levels", 52, c.centre()); });
    roundIcon(book, "UI/Cooklevel/Cook_btn_back", 96, orange, orangeDark, kit::backArrow);
    book.button("UI/Cooklevel/Cook_btn_sign", 300, 300, [](Canvas& c) {
        kit::buttonBody(c, c.centre(), c.size(), 80, purple, purpleDark);
        kit::calendar(c, {150, 128}, 150);
        kit::buttonText(c, "Daily", 60, {150, 240}, purpleDark.shade(-0.3f));
    });
    book.button("UI/Cooklevel/Cook_btn_freecoins", 240, 96, [](Canvas& c) {
        kit::buttonBody(c, c.centre(), c.size(), 40, orange, orangeDark);
        kit::video(c, {50, 44}, 44, kit::toned(white));
        kit::buttonText(c, "Free", 40, {146, 44}, orangeDark.shade(-0.3f));
    });
    auto plate = [](Canvas& c, bool open) {
        // A biscuit plate; locked ones are plain and grey with a padlock.
        const Shape rim = Shape::circle({85, 88}, 78);
        c.shadow(rim, Color::black(0.35f), 5, {0, 5});
        c.fill(rim, open ? Paint(Paint::linear({0, 10}, {0, 166},
                                               {{0, Color::hex(0xffe08a)}, {1, Color::hex(0xe39a3a)}}))
                         : Paint(Paint::linear({0, 10}, {0, 166},
                                               {{0, Color::hex(0xd8d2c8)}, {1, Color::hex(0xa59c90)}})));
        for (int i = 0; i < 16; ++i) {
            const Vec2 at = Vec2{85, 88} + Vec2::polar(70, 2 * kPi * static_cast<float>(i) / 16);
            c.fill(Shape::circle(at, 5), open ? Color::hex(0xc8741e, 0.6f) : Color::hex(0x8a8278, 0.6f));
        }
        const Shape face = Shape::circle({85, 86}, 58);
        c.fill(
            face,
            open
                ? Paint(Paint::radial({70, 66}, 80, {{0, Color::hex(0xfff6dc)}, {1, Color::hex(0xffd990)}}))
                : Paint(Paint::radial({70, 66}, 80, {{0, Color::hex(0xf0ece6)}, {1, Color::hex(0xc4bdb2)}})));
        c.fill(face - face.translated({0, -4}), Color::black(0.08f));
        // The padlock sits on the rim, clear of the number and of a reward icon above it.
        if (!open) kit::lock(c, {134, 136}, 52);
    };
    book.png("UI/Cooklevel/Cook_level_unlock.png", 170, 176, [&](Canvas& c) { plate(c, true); });
    book.png("UI/Cooklevel/Cook_level_lock.png", 170, 176, [&](Canvas& c) { plate(c, false); });
    book.png("UI/Cooklevel/Cook_level_star1.png", 46, 46,
             [](Canvas& c) { kit::star(c, c.centre(), 42, true); });
    book.png("UI/Cooklevel/Cook_level_star2.png", 46, 46,
             [](Canvas& c) { kit::star(c, c.centre(), 42, false); });
    book.png("UI/Cooklevel/Cook_panel.png", 580, 220,
             [](Canvas& c) { kit::dialogPanel(c, c.centre(), c.size()); });
    book.png("UI/Cooklevel/Cook_words.png", 500, 130, [](Canvas& c) {
        kit::lock(c, {40, 65}, 56);
        kit::paperText(c, "Finish the levels", 38, {275, 42}, 400);
        kit::paperText(c, "before this one!", 38, {275, 94}, 400);
    });
}

// The screen around the board, in points of the 720 × 1280 design screen. The board hangs from a
// band of 250 points at the top and gets the height between that band and 40 points above the prop
// bar, over eight rows, up to the screen's width: the bar's height sets the board's cell size.
constexpr float kScreenHeight = 1280;
constexpr float kTopBand = 250;
constexpr float kBarGap = 40;
constexpr float kCell = 84;  // a cell at one pixel a point, with room for the frame at both sides
// The HUD shelf stops above the board's frame (its rim and shadow reach 18 points past the cells).
constexpr float kHudHeight = 258;
constexpr float kShelfBottom = 44;
// The shelf and the counter stop just short of the design screen's sides.
constexpr float kShelfHalfWidth = 356;
// The bar is as high as makes 84-point cells; its top part stays clear, so that the last row of a
// nine-row board and its frame show above the counter.
constexpr int kBarHeight = static_cast<int>(kScreenHeight - kTopBand - kBarGap - 8 * kCell);
constexpr float kCounterTop = kScreenHeight - kTopBand - 9 * kCell - 24;
// Where the game puts the four prop buttons on the bar: fractions of its size, and a lift.
constexpr float kPropX[4] = {0.25f, 0.47f, 0.67f, 0.88f};
constexpr float kPropLift[4] = {10, 0, 5, 10};

void hud(ArtBook& book) {
    book.png("UI/Cookgame/Cook_top_panel.png", 720, static_cast<int>(kHudHeight), [](Canvas& c) {
        // A wooden shelf hung across the top of the screen.
        const float bottom = kHudHeight - kShelfBottom;
        // Its ends are rounded inside the picture, so that it looks whole on a wider screen too.
        const Shape board =
            Shape::roundedRect({360, bottom / 2 - 20}, {kShelfHalfWidth, bottom / 2 + 20}, 36);
        c.shadow(board, Color::black(0.4f), 9, {0, 6});
        c.fill(board, Paint::linear({0, 0}, {0, bottom}, {{0, woodLight}, {1, wood}}));
        for (int i = 0; i < 5; ++i)
            c.fill(Shape::segment({20, 24.0f + 36 * static_cast<float>(i)},
                                  {700, 28.0f + 36 * static_cast<float>(i)}, 1.2f) &
                       board,
                   woodDark.withAlpha(0.15f));
        c.fill(board - board.translated({0, -5}), woodDark.withAlpha(0.6f));
    });
    for (const char* path : {"UI/Cookgame/Cook_move_box.png", "UI/Cookgame/Cook_score_box.png"})
        book.png(path, 170, 128, [](Canvas& c) { kit::card(c, c.centre(), c.size(), 26); });
    // The objectives box: the game puts the goal on it (the icons, or the score to reach).
    book.png("UI/Cookgame/Cook_muban.png", 330, 128,
             [](Canvas& c) { kit::card(c, c.centre(), c.size(), 30, Color::hex(0xfff8ea)); });
    for (const auto& [path, word] : {std::pair{"UI/Cookgame/Cook_word_moves.png", "Moves"},
                                     std::pair{"UI/Cookgame/Cook_word_time.png", "Time"},
                                     std::pair{"UI/Cookgame/Cook_word_score.png", "Score"}})
        book.png(path, 140, 44,
                 [word = std::string(word)](Canvas& c) { kit::paperText(c, word, 32, c.centre()); });
    book.png("UI/Cookgame/Cook_level_plate.png", 200, 60, [](Canvas& c) {
        kit::buttonBody(c, c.centre(), c.size(), 26, red, redDark);
        kit::buttonText(c, "Level", 28, {60, 28}, redDark.shade(-0.3f));
    });
    roundIcon(book, "UI/Cookgame/Cook_btn_pause", 80, orange, orangeDark, kit::pauseBars, 0.42f);
    book.png("UI/Cookgame/Cook_bar_bg.png", 360, 36, [](Canvas& c) {
        const Shape bar = Shape::roundedRect(c.centre(), {176, 14}, 14);
        c.fill(bar.inflated(2), woodDark);
        c.fill(bar, Color::hex(0x4a2a14));
        c.fill(bar - bar.translated({0, 4}), Color::black(0.3f));
    });
    book.png("UI/Cookgame/Cook_bar_fill.png", 344, 22, [](Canvas& c) {
        const Shape bar = Shape::roundedRect(c.centre(), {170, 9}, 9);
        c.fill(bar,
               Paint::linear(
                   {0, 0}, {344, 0},
                   {{0, Color::hex(0x8ee04a)}, {0.6f, Color::hex(0xffd23f)}, {1, Color::hex(0xff8a2a)}}));
        c.fill(bar & Shape::rect({172, 5}, {172, 4}), Color::white(0.45f));
    });
    book.png("UI/Cookgame/Cook_star_small.png", 48, 48,
             [](Canvas& c) { kit::star(c, c.centre(), 44, true); });
    book.png("UI/Cookgame/Cook_star_small_dim.png", 48, 48,
             [](Canvas& c) { kit::star(c, c.centre(), 44, false); });
    book.png("UI/Cookgame/Cook_finish.png", 48, 48, [](Canvas& c) { kit::tick(c, c.centre(), 44); });
    // The objectives intro.
    book.png("UI/Cookgame/Cook_target_panel.png", 560, 330,
             [](Canvas& c) { kit::dialogPanel(c, c.centre(), c.size()); });
    book.png("UI/Cookgame/Cook_target.png", 300, 90,
             [](Canvas& c) { kit::titleText(c, "Goals", 60, c.centre()); });
    book.png("UI/Cookgame/Cook_score.png", 200, 70, [](Canvas& c) {
        kit::star(c, {32, 35}, 52, true);
        kit::paperText(c, "Score", 40, {124, 35});
    });
    // The prop bar: a kitchen counter along the bottom, the four props standing in its top.
    book.png("UI/Cookgame/Cook_ui_panel_3.png", 720, kBarHeight, [](Canvas& c) {
        const float h = static_cast<float>(kBarHeight);
        const float top = h - kCounterTop;  // pictures run from the top down
        const Shape counter =
            Shape::roundedRect({360, (top + h) / 2 + 20}, {kShelfHalfWidth, (h - top) / 2 + 20}, 34);
        c.shadow(counter, Color::black(0.4f), 10, {0, -5});
        c.fill(counter, Paint::linear({0, top}, {0, h}, {{0, wood}, {1, woodDark}}));
        // The worktop, lighter, with a bright front edge.
        const Shape worktop = counter & Shape::rect({360, top + 30}, {360, 30});
        c.fill(worktop, Paint::linear({0, top}, {0, top + 60}, {{0, woodLight}, {1, wood}}));
        c.fill(counter - counter.translated({0, 5}), Color::white(0.3f));
        c.fill(Shape::rect({360, top + 61}, {360, 2}) & counter, woodDark.withAlpha(0.7f));
        // Drawers in the front, under the props.
        for (float x : {120.0f, 360.0f, 600.0f}) {
            const Shape drawer = Shape::roundedRect({x, top + 150}, {104, 58}, 14);
            c.fill(drawer.inflated(2), woodDark.withAlpha(0.55f));
            c.fill(drawer, Paint::linear({0, top + 92}, {0, top + 208},
                                         {{0, wood.shade(0.12f)}, {1, wood.shade(-0.06f)}}));
            c.fill(drawer - drawer.translated({0, 4}), Color::white(0.18f));
            const Shape knob = Shape::roundedRect({x, top + 122}, {26, 6}, 6);
            c.fill(knob.translated({0, 2}), Color::black(0.25f));
            c.fill(knob, Paint::linear({0, top + 116}, {0, top + 128},
                                       {{0, Color::hex(0xf6e2b0)}, {1, Color::hex(0xb38a4a)}}));
        }
        // A shadow under each prop.
        for (int i = 0; i < 4; ++i) {
            const Vec2 at{720 * kPropX[i], h - (h * 0.65f + kPropLift[i])};
            c.fill(Shape::ellipse(at + Vec2{0, 36}, {44, 10}), Color::black(0.22f));
        }
        kit::chefHat(c, {62, top + 36}, 72);
    });
}

void props(ArtBook& book) {
    auto prop = [&](const char* path, Color plate, void (*icon)(Canvas&, Vec2, float)) {
        book.png(path, 84, 84, [=](Canvas& c) {
            const Shape disc = Shape::circle(c.centre(), 38);
            c.shadow(disc, Color::black(0.3f), 3, {0, 3});
            c.fill(disc, plate.shade(-0.35f));
            c.fill(Shape::circle(c.centre() - Vec2{0, 2}, 34),
                   Paint::radial({34, 30}, 50, {{0, plate.shade(0.45f)}, {1, plate}}));
            icon(c, c.centre() - Vec2{0, 2}, 56);
        });
    };
    prop("UI/Cookyitem/Cook_item_a.png", blue, kit::hammer);
    prop("UI/Cookyitem/Cook_item_b.png", green, kit::shovel);
    prop("UI/Cookyitem/Cook_item_c.png", orange, kit::missile);
    prop("UI/Cookyitem/Cook_item_d.png", purple, kit::bottle);
    book.png("UI/Cookyitem/Cook_item_number.png", 40, 40, [](Canvas& c) {
        c.fill(Shape::circle(c.centre(), 18), Color::white());
        c.fill(Shape::circle(c.centre(), 15.5f),
               Paint::linear({0, 4}, {0, 36}, {{0, red.shade(0.2f)}, {1, redDark}}));
    });
    book.png("UI/Cookyitem/Cook_item_add.png", 40, 40, [](Canvas& c) {
        c.fill(Shape::circle(c.centre(), 18), Color::white());
        c.fill(Shape::circle(c.centre(), 15.5f),
               Paint::linear({0, 4}, {0, 36}, {{0, green.shade(0.2f)}, {1, greenDark}}));
        kit::plus(c, c.centre(), 18, white);
    });
    book.png("UI/Cookyitem/Cook_item_plate.png", 190, 190, [](Canvas& c) {
        c.fill(Shape::circle(c.centre(), 90), Color::hex(0xe9cfa6, 0.6f));
        kit::rays(c, c.centre(), 92, 12, Color::hex(0xffffff, 0.5f));
    });
}

void others(ArtBook& book) {
    book.png("UI/Cookother/Cook_box_select.png", 96, 96, [](Canvas& c) {
        const Shape frame = Shape::roundedRect(c.centre(), {42, 42}, 14).outline(3.5f);
        c.glow(frame, Color::hex(0xfff2a0, 0.9f), 6);
        c.fill(frame, Color::hex(0xffe14a));
        for (float dx : {-1.0f, 1.0f})
            for (float dy : {-1.0f, 1.0f})
                c.fill(Shape::star(c.centre() + Vec2{dx * 40, dy * 40}, 4, 8, 2.5f), Color::white());
    });
    book.png("UI/Cookother/Cook_finger.png", 110, 130, [](Canvas& c) {
        // A hand pointing up and to the left, the fingertip at the picture's top-left corner.
        const Shape finger = Shape::segment({12, 12}, {46, 52}, 11);
        const Shape palm = Shape::roundedRect({64, 86}, {30, 34}, 20).rotated(degrees(-40), {64, 86});
        const Shape knuckles =
            Shape::circle({78, 56}, 12) | Shape::circle({90, 72}, 11) | Shape::circle({94, 90}, 10);
        const Shape thumb = Shape::segment({40, 84}, {30, 108}, 9);
        const Shape hand = finger | palm | knuckles | thumb;
        c.shadow(hand, Color::black(0.35f), 5, {3, 5});
        c.fill(hand.inflated(3), Color::hex(0x7a4a2a));
        c.fill(hand,
               Paint::linear({0, 0}, {110, 130}, {{0, Color::hex(0xffe4c8)}, {1, Color::hex(0xf2b78c)}}));
        c.fill(Shape::ellipse({16, 17}, {5, 4}).rotated(degrees(-40), {16, 17}), Color::white(0.8f));
        c.fill(Shape::roundedRect({88, 120}, {22, 10}, 6).rotated(degrees(-40), {88, 120}), blue);
    });
    book.png("UI/Cookother/Cook_load_imge.png", 100, 100, [](Canvas& c) {
        // An orange slice, turning while the next screen loads; small enough to stay clear of the
        // words 70 points below it.
        const Vec2 o = c.centre();
        c.shadow(Shape::circle(o, 43), Color::black(0.3f), 4, {0, 3});
        c.fill(Shape::circle(o, 43), orangeDark);
        c.fill(Shape::circle(o, 39), Color::hex(0xfff2d6));
        for (int i = 0; i < 8; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / 8;
            const Vec2 tip = o + Vec2::polar(34, a), l = o + Vec2::polar(33, a - 0.33f),
                       r = o + Vec2::polar(33, a + 0.33f);
            const Shape seg = Shape::polygon({o + Vec2::polar(5, a), l, tip, r}).inflated(-2);
            c.fill(seg, Paint::radial(o, 35, {{0, Color::hex(0xffd36b)}, {1, orange}}));
        }
        c.fill(Shape::circle(o, 4), Color::hex(0xfff2d6));
    });
    book.png("UI/Cookother/Cook_loading.png", 320, 80,
             [](Canvas& c) { kit::titleText(c, "Loading...", 46, c.centre()); });
    book.png("UI/Cookother/Cook_white_bg.png", 16, 16, [](Canvas& c) {
        c.fill(Shape::rect(c.centre(), {9, 9}), Color::white());
    });
    // Coin popup.
    book.png("UI/Cookcoins_reward/Cook_coins.png", 80, 80, [](Canvas& c) { kit::coin(c, c.centre(), 72); });
    book.png("UI/Cookcoins_reward/Cook_reward_bottom.png", 280, 100, [](Canvas& c) {
        const Shape pill = Shape::roundedRect(c.centre(), {134, 42}, 42);
        c.shadow(pill, Color::black(0.4f), 8, {0, 5});
        c.fill(pill, Paint::linear({0, 8}, {0, 92}, {{0, Color::hex(0x8a4a22)}, {1, Color::hex(0x5a2a10)}}));
        c.fill(pill.outline(2.5f), gold);
        c.fill(pill - pill.translated({0, 4}), Color::white(0.2f));
    });
}

void tutorial(ArtBook& book) {
    book.png("UI/CookTutorial/arrow.png", 100, 70, [](Canvas& c) {
        // Points right as drawn: the overlay turns it a quarter left, so it points up at the area.
        const Shape arrow =
            Shape::polygon({{8, 24}, {56, 24}, {56, 8}, {94, 35}, {56, 62}, {56, 46}, {8, 46}}).inflated(2);
        c.shadow(arrow, Color::black(0.4f), 4, {0, 3});
        c.fill(arrow.inflated(3), Color::white());
        c.fill(arrow, Paint::linear({0, 0}, {100, 0}, {{0, Color::hex(0xffb23a)}, {1, red}}));
    });
    book.png("UI/CookTutorial/mask.png", 128, 128, [](Canvas& c) {
        // Opaque in the middle, fading at the edges: the veil's holes get soft borders.
        c.glow(Shape::roundedRect(c.centre(), {44, 44}, 24), Color::white(), 18, Blend::Over);
    });
    book.png("UI/CookTutorial/skip.png", 180, 76, [](Canvas& c) {
        kit::buttonBody(c, c.centre(), c.size(), 32, Color::hex(0x7d8a99), Color::hex(0x49535e));
        kit::buttonText(c, "Skip", 36, c.centre() - Vec2{0, 3}, Color::hex(0x2f363d));
    });
    book.png("UI/CookTutorial/tx_picture_panel.png", 96, 96, [](Canvas& c) {
        // Cut in thirds by the nine-slice: the corners (32 px) hold the rounding.
        const Shape bubble = Shape::roundedRect(c.centre(), {45, 45}, 26);
        c.fill(bubble, woodDark);
        c.fill(bubble.inflated(-4), Paint::linear({0, 0}, {0, 96}, {{0, Color::hex(0xfffaf0)}, {1, cream}}));
    });
    // The hint diagrams: one square picture per character of a diagram, all of one size so
    // that a cell, the piece on it and the special mark over it line up. The pieces are the
    // board's own drawings.
    const int side = PieceDrawings::kSize;
    for (const PieceDrawings::Kind& kind : PieceDrawings::kinds())
        book.png("UI/CookTutorial/pic_" + kind.key + ".png", side, side,
                 [&kind](Canvas& c) { kind.draw(c); });
    book.png("UI/CookTutorial/pic_cell.png", side, side, [](Canvas& c) {
        c.draw(BoardFrame::floor(true), c.centre(), static_cast<float>(c.width()) / BoardFrame::kCell);
    });
    auto stripes = [](Canvas& c, bool vertical) {
        // Two bright bands along the line the special clears, with arrow heads at both ends.
        for (float offset : {-12.0f, 12.0f}) {
            const Vec2 a = vertical ? Vec2{50 + offset, 14} : Vec2{14, 50 + offset};
            const Vec2 b = vertical ? Vec2{50 + offset, 86} : Vec2{86, 50 + offset};
            c.glow(Shape::segment(a, b, 3), Color::hex(0xfff6c0, 0.8f), 8);
            c.fill(Shape::segment(a, b, 3.5f), Color::white(0.95f));
        }
        for (float end : {-1.0f, 1.0f}) {
            const Vec2 tip = vertical ? Vec2{50, 50 + end * 46} : Vec2{50 + end * 46, 50};
            const Vec2 back = vertical ? Vec2{0, -end * 14} : Vec2{-end * 14, 0};
            const Vec2 side = vertical ? Vec2{16, 0} : Vec2{0, 16};
            const Shape head = Shape::polygon({tip, tip + back + side, tip + back - side});
            c.fill(head.inflated(2), Color::hex(0xff8a1f));
            c.fill(head, Color::white());
        }
    };
    book.png("UI/CookTutorial/pic_striped_v.png", side, side, [&](Canvas& c) { stripes(c, true); });
    book.png("UI/CookTutorial/pic_striped_h.png", side, side, [&](Canvas& c) { stripes(c, false); });
    book.png("UI/CookTutorial/pic_sparkle.png", side, side, [](Canvas& c) {
        // The diagonal special: a sparkle with its four points on the diagonals.
        const Shape spark = Shape::star(c.centre(), 4, 44, 10, degrees(45));
        c.glow(spark, Color::hex(0xfff2a0, 0.9f), 10);
        c.fill(spark.inflated(2), Color::hex(0xff9a1f));
        c.fill(spark, Color::white());
    });
    book.png("UI/CookTutorial/tutorial_box.png", 60, 60, [](Canvas& c) {
        // Nine-slice in thirds: 20 px corners.
        const Shape box = Shape::roundedRect(c.centre(), {28, 28}, 14);
        c.fill(box, woodLight);
        c.fill(box.inflated(-3), Color::hex(0xfff6e4));
    });
}

void dialogPictures(ArtBook& book) {
    book.png("UI/Cookreborn/Cook_reborn_moves.png", 440, 130, [](Canvas& c) {
        kit::card(c, c.centre(), c.size(), 40, Color::hex(0xfff8ea));
        kit::footsteps(c, {76, 65}, 80, orange);
        kit::paperText(c, "+3 Moves", 54, {262, 65}, 300);
    });
    book.png("UI/Cookreborn/Cook_reborn_time.png", 440, 130, [](Canvas& c) {
        kit::card(c, c.centre(), c.size(), 40, Color::hex(0xfff8ea));
        kit::clock(c, {76, 65}, 84);
        kit::paperText(c, "+5 Seconds", 50, {262, 65}, 300);
    });
    book.png("UI/Cookfree/Cook_free_pile.png", 260, 170, [](Canvas& c) {
        const Vec2 spots[] = {{70, 120}, {130, 126}, {190, 120}, {100, 84}, {160, 84}, {130, 46}};
        for (Vec2 at : spots) kit::coin(c, at, 70);
    });
    book.png("UI/Cookfree/Cook_free_text.png", 480, 70,
             [](Canvas& c) { kit::paperText(c, "Watch a video for coins!", 36, c.centre(), 460); });
    book.png("UI/Cooklose/Cook_lose_pan.png", 280, 220, [](Canvas& c) { kit::burntPan(c, {130, 130}, 200); });
    book.png("UI/Cookrate/Cook_rate_stars.png", 420, 90, [](Canvas& c) {
        for (int i = 0; i < 5; ++i) kit::star(c, {50.0f + 80 * static_cast<float>(i), 45}, 74, true);
    });
    book.png("UI/Cookrate/Cook_rate_text.png", 480, 130, [](Canvas& c) {
        kit::paperText(c, "Enjoying Cook Match?", 38, {240, 38}, 460);
        kit::paperText(c, "Give us five stars!", 38, {240, 92}, 460);
    });
    book.png("UI/Cookrate/Cook_rate_fuhuo.png", 480, 130, [](Canvas& c) {
        kit::paperText(c, "Rate us and keep cooking:", 34, {240, 38}, 460);
        kit::paperText(c, "play on for free!", 38, {240, 92}, 460);
    });
    book.png("UI/Cookgift/Cook_gift_tip.png", 480, 64,
             [](Canvas& c) { kit::paperText(c, "Tap the chest for a gift!", 36, c.centre(), 460); });
    // Once the chest is open: the gift can be drawn again.
    book.png("UI/Cookgift/Cook_gift_tip_again.png", 480, 64,
             [](Canvas& c) { kit::paperText(c, "Tap the gift for another one!", 36, c.centre(), 460); });
    // Shown for every tenth level, so it names none.
    book.png("UI/Cookreward/Cook_reward_text.png", 480, 64,
             [](Canvas& c) { kit::paperText(c, "A treat for every ten levels!", 36, c.centre(), 460); });
}

}  // namespace

void drawScreens(ArtBook& book) {
    mainMenu(book);
    levelSelection(book);
    hud(book);
    props(book);
    others(book);
    tutorial(book);
    dialogPictures(book);
}

}  // namespace artgen::ui
