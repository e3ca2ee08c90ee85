// The layout files of the screens and dialogs, placed from the sizes of the pictures they show.
// Dialogs hang their content on one box widget so that their "Add" and "Remove" animations
// scale the box and leave the root (which the game may stretch to the screen) alone.
#include <array>
#include <string>

#include "Classes/screens/CookLayouts.h"
#include "tools/artgen/ui/LayoutKit.h"
#include "tools/artgen/ui/UiArt.h"

namespace artgen::ui {

namespace {

using namespace layout;
// The widgets the game finds by name, with the tags it gives its buttons: declared by the game.
using namespace CookLayouts;

// Name and tag come together from the game's own declaration, so the layout and the code that
// looks the widget up cannot drift apart.
Json button(const CookWidget& w, const std::string& base, double x, double y) {
    return layout::button(w.name, w.tag, base, x, y);
}
Json checkBox(const CookWidget& w, const std::string& box, const std::string& check, double x, double y) {
    return layout::checkBox(w.name, w.tag, box, check, x, y);
}

// Ends in a slash because file names are appended to it directly.
const std::string kCommon = "UI/Cookcommon/";

// Every screen's outermost panel has the size of the design screen, 720 by 1280, with its origin
// at the bottom left.
Json root(const std::string& name) {
    return panel(name, 0, 0, 720, 1280);
}

// A dialog board centred on the design screen.
Json box(const std::string& name, bool big) {
    // 360, 640 is the middle of the design screen. What is added to the board is placed in the
    // board's own coordinates, counted from its lower left corner: x = 310 is the middle of the
    // big board (620 by 780) and x = 300 that of the small one (600 by 600).
    return image(name, kCommon + (big ? "Cook_dialog_big.png" : "Cook_dialog_small.png"), 360, 640);
}

// Takes the widget by value and gives it back, so that it can wrap another call inside add().
Json scaled(Json w, double s) {
    w.set("scale", s);
    return w;
}

// The coin counter with its amount and plus sign.
Json coinBar(const CookWidget& bar, const CookWidget& amount, const CookWidget& plus) {
    // Built at 0, 0 and moved by the caller with at(). The amount and the plus sign use the bar's
    // own coordinates (250 by 70); the plus, 56 wide and centred at 238, sticks out 16 points past
    // the right end.
    Json b = button(bar, kCommon + "Cook_coin_bar", 0, 0);
    add(b, scaled(atlas(amount.name, kFontCoins, "0", 142, 36), 0.9));
    add(b, button(plus, kCommon + "Cook_btn_add", 238, 35));
    return b;
}

// Overwrites the position a widget was made with, which lets coinBar be shared by dialogs that
// place it differently.
Json at(Json w, double x, double y) {
    w.set("x", x).set("y", y);
    return w;
}

// The buy button with its price.
Json buyButton(const CookWidget& buy, const CookWidget& price, double x, double y) {
    // The price goes inside the button, so it moves and scales with it. At x = 180 it stands clear
    // of the coin, which is drawn around x = 62.
    Json b = button(buy, kCommon + "Cook_btn_buy", x, y);
    add(b, scaled(atlas(price.name, kFontSmall, "10", 180, 56), 1.3));
    return b;
}

// Appends the opening animation: the widget grows from a fifth of its size while fading in,
// overshoots to 1.08 at 0.2 s and settles at 1 at 0.35 s, the length of the animation. The file
// must already hold its "animations" list, so call this on the result of file(), and the widget
// name must be the one given to box().
void popIn(Json& file, const std::string& widget) {
    Json a = animation(kAdd, 0.35);
    track(a, widget,
          Json::array({key(0).set("scale", 0.2).set("opacity", 0),
                       key(0.2, "out").set("scale", 1.08).set("opacity", 255),
                       key(0.35, "inOut").set("scale", 1)}));
    file.find("animations")->push(a);
}

// The closing counterpart of popIn, with the same needs: a short swell to 1.06, then a shrink to a
// fifth of the size while fading out. It starts from scale 1 and full opacity, the state popIn
// ends in.
void popOut(Json& file, const std::string& widget) {
    Json a = animation(kRemove, 0.3);
    track(a, widget,
          Json::array({key(0).set("scale", 1).set("opacity", 255), key(0.08, "out").set("scale", 1.06),
                       key(0.3, "in").set("scale", 0.2).set("opacity", 0)}));
    file.find("animations")->push(a);
}

// The tree is turned into text at once, so animations have to be added before this call; later
// changes do not reach the file.
void write(ArtBook& book, const std::string& path, const Json& file) {
    book.out().file(path, file.dump());
}

void mainMenu(ArtBook& book) {
    Json r = root("Panel_main");
    add(r, image("main_title", "UI/Cookmain/Cook_title.png", 360, 960));
    add(r, button(Main::kPlay, "UI/Cookmain/Cook_btn_play", 360, 560));
    add(r, button(Main::kLike, "UI/Cookmain/Cook_btn_like", 150, 300));
    add(r, button(Main::kShare, "UI/Cookmain/Cook_btn_share", 290, 300));
    add(r,
        checkBox(Main::kSound, kCommon + "Cook_check_sound.png", kCommon + "Cook_check_off.png", 430, 300));
    add(r,
        checkBox(Main::kMusic, kCommon + "Cook_check_music.png", kCommon + "Cook_check_off.png", 570, 300));
    Json f = file(r);
    // The sign sways gently for as long as the menu is up (the buttons are left alone: their
    // presses scale them).
    Json on = animation(kOn, 3.0, true);
    // The first and last keys are equal, so the loop restarts without a jump. The height of 960
    // repeats the title's position above; moving the title means changing the keys too, or the
    // animation pulls it back.
    track(on, "main_title",
          Json::array({key(0, "inOut").set("y", 960).set("rotation", -1.5),
                       key(1.5, "inOut").set("y", 978).set("rotation", 1.5),
                       key(3.0).set("y", 960).set("rotation", -1.5)}));
    f.find("animations")->push(on);
    write(book, "Main_UI.ExportJson", f);
}

void levelSelection(ArtBook& book) {
    Json r = root("Panel_level");
    add(r, image("level_top", "UI/Cooklevel/Cook_level_top.png", 360, 1205));
    add(r, button(Level::kBack, "UI/Cooklevel/Cook_btn_back", 62, 1214));
    add(r, image("level_title", "UI/Cooklevel/Cook_level_title.png", 248, 1214));
    // The counter is 250 wide, so around x = 545 it ends at 670, and its plus sign at 686, still
    // inside the 720 of the screen.
    add(r, at(coinBar(Level::kCoins, Level::kCoinLabel, Level::kPlus), 545, 1214));
    add(r, image("level_bottom", "UI/Cooklevel/Cook_level_bottom.png", 360, 100));
    // The picture is drawn at 300 by 300 and shown at 120 by 120.
    add(r, scaled(button(Level::kSign, "UI/Cooklevel/Cook_btn_sign", 150, 96), 0.4));
    add(r, button(Level::kFreeCoins, "UI/Cooklevel/Cook_btn_freecoins", 560, 96));
    write(book, "Level_UI.ExportJson", file(r));
}

void hud(ArtBook& book) {
    // The shelf at the top of the screen, clear of the board's frame below it: the level and the
    // score bar with its stars along the top, pause at the right; then moves or seconds, the
    // objectives and the score on three cards.
    Json r = panel("Game_root", 0, 0, 720, 1280);
    // 1022 + 258 = 1280, so the shelf touches the top of the screen. The 258 is also the height of
    // the shelf's picture, kHudHeight in UiScreens.cpp. Everything added to p counts from the
    // shelf's lower left corner: a height of 224 here is 1246 on the screen.
    Json p = panel(Game::kPanel.name, 0, 1022, 720, 258);
    p.set("image", "UI/Cookgame/Cook_top_panel.png");
    add(p, image("Image_level", "UI/Cookgame/Cook_level_plate.png", 118, 224));
    add(p, scaled(atlas(Game::kLevel.name, kFontLevel, "1", 164, 225), 0.85));
    add(p, button(Game::kPause, "UI/Cookgame/Cook_btn_pause", 664, 218));
    // The score bar with its three stars at a third, two thirds and near the end.
    const double barX = 418, barWidth = book.size("UI/Cookgame/Cook_bar_bg.png").x;
    add(p, image(Game::kBarBack.name, "UI/Cookgame/Cook_bar_bg.png", barX, 224));
    // Centred on the same point as its background: the fill is 344 wide and the background 360, so
    // 8 points of background show at each end.
    add(p, image(Game::kBar.name, "UI/Cookgame/Cook_bar_fill.png", barX, 224));
    for (int i = 0; i < 3; ++i) {
        // Starts from the bar's left end and goes a fraction of its width to the right. With a
        // width of 360 the bar begins at 238 and the stars stand at about 360, 476 and 580.
        const double x = barX - barWidth / 2 + barWidth * std::array{0.34, 0.66, 0.95}[i];
        add(p, image(Game::kStarPlaces[i].name, "UI/Cookgame/Cook_star_small_dim.png", x, 226));
        // The lit star waits hidden on the same spot as the dim one, so showing it is enough to
        // light the place.
        add(p, hidden(image(Game::kStars[i].name, "UI/Cookgame/Cook_star_small.png", x, 226)));
    }
    // Moves or seconds left (the number itself is made by the game at "AtlasLabel_move").
    add(p, image(Game::kLimitBox.name, "UI/Cookgame/Cook_move_box.png", 98, 120));
    add(p, image(Game::kMoveWord.name, "UI/Cookgame/Cook_word_moves.png", 98, 156));
    // The two words share one place and just one of them starts visible; a level limited by time
    // has to swap them.
    add(p, hidden(image(Game::kTimeWord.name, "UI/Cookgame/Cook_word_time.png", 98, 156)));
    add(p, hidden(atlas(Game::kLimit.name, kFontGame, "0", 98, 100)));
    // Objectives: one icon sits on "muban", several on the slots "it1".."it4".
    add(p, image(Game::kSingleSlot.name, "UI/Cookgame/Cook_muban.png", 360, 120));
    // The four slots stand at 246, 322, 398 and 474, evenly about 360, the middle of the
    // objectives box.
    for (int i = 0; i < 4; ++i) add(p, widget("Widget", Game::kSlots[i].name, 246 + 76 * i, 128));
    add(p, hidden(scaled(atlas(Game::kScoreTarget.name, kFontGoal, "0", 360, 120), 0.4)));
    // Score.
    add(p, image("Image_score", "UI/Cookgame/Cook_score_box.png", 622, 120));
    add(p, image("game_score", "UI/Cookgame/Cook_word_score.png", 622, 156));
    add(p, scaled(atlas(Game::kScore.name, kFontLevel, "0", 622, 100), 0.9));
    // The shelf is filled before it is added to the root, and the root before file() wraps it; the
    // dialogs below keep the same order.
    add(r, p);
    write(book, "Game_UI.ExportJson", file(r));
}

void reborn(ArtBook& book) {
    // This root takes its name from the game's declarations, unlike most dialogs, whose root names
    // are plain text here.
    Json r = root(Reborn::kPanel.name);
    Json b = box("reborn_box", true);
    add(b, image("reborn_title", kCommon + "Cook_title_reborn.png", 310, 760));
    add(b, button(Reborn::kClose, kCommon + "Cook_btn_close", 578, 738));
    add(b, at(coinBar(Reborn::kCoins, Reborn::kCoinLabel, Reborn::kPlus), 310, 640));
    add(b, image(Reborn::kMoves.name, "UI/Cookreborn/Cook_reborn_moves.png", 310, 500));
    // Lies exactly over the moves picture and starts hidden, so the game has to show one and hide
    // the other.
    add(b, hidden(image(Reborn::kTime.name, "UI/Cookreborn/Cook_reborn_time.png", 310, 500)));
    // The three buttons are 104 high with their centres at 350, 215 and 90, which leaves gaps of
    // 31 and 21 points between them.
    add(b, buyButton(Reborn::kBuy, Reborn::kPrice, 310, 350));
    add(b, button(Reborn::kFree, kCommon + "Cook_btn_free", 310, 215));
    add(b, button(Reborn::kOffer, kCommon + "Cook_btn_offer", 310, 90));
    add(r, b);
    Json f = file(r);
    // Both animations name the box and not the root; the string must equal the name given to box()
    // above.
    popIn(f, "reborn_box");
    popOut(f, "reborn_box");
    write(book, "Reborn_UI.ExportJson", f);
}

void buyProp(ArtBook& book) {
    Json r = root("item_root");
    Json b = box("item_panel", false);
    add(b, image(Item::kTitle.name, "UI/Cookyitem/words_item_a.png", 300, 585));
    add(b, button(Item::kClose, kCommon + "Cook_btn_close", 560, 560));
    add(b, at(coinBar(Item::kCoins, Item::kCoinLabel, Item::kPlus), 300, 478));
    add(b, image("item_plate", "UI/Cookyitem/Cook_item_plate.png", 150, 318));
    // The 84-point icon grows to 126 and stays inside the 190-point plate, which has the same
    // centre.
    add(b, scaled(image(Item::kIcon.name, "UI/Cookyitem/Cook_item_a.png", 150, 318), 1.5));
    // The text area is 270 wide around x = 400, so it begins at 265, 20 points right of the
    // plate's edge at 245.
    add(b, text(Item::kText.name, "", 400, 318, 270, 180, 30, 0x6b3a1e));
    add(b, buyButton(Item::kBuy, Item::kPrice, 300, 120));
    add(r, b);
    write(book, "Item_UI.ExportJson", file(r));
}

void freeCoins(ArtBook& book) {
    Json r = root("free_root");
    Json b = box("free_box", false);
    add(b, image("free_title", kCommon + "Cook_title_free.png", 300, 585));
    add(b, button(FreeCoins::kClose, kCommon + "Cook_btn_close", 560, 560));
    add(b, image("free_pile", "UI/Cookfree/Cook_free_pile.png", 300, 440));
    add(b, image("free_text", "UI/Cookfree/Cook_free_text.png", 300, 322));
    add(b, button(FreeCoins::kFree, kCommon + "Cook_btn_free", 300, 215));
    add(b, button(FreeCoins::kOffer, kCommon + "Cook_btn_offer", 300, 95));
    add(r, b);
    Json f = file(r);
    popIn(f, "free_box");
    popOut(f, "free_box");
    write(book, "FreeCoins_UI.ExportJson", f);
}

void win(ArtBook& book) {
    Json r = root("win_root");
    Json b = box("win_box", true);
    // Added first so that the title and the stars lie in front of the rays.
    add(b, scaled(image("win_light", kCommon + "Cook_light.png", 310, 560), 1.1));
    add(b, image("win_title", kCommon + "Cook_title_win.png", 310, 760));
    // Each lit star sits inside its slot; the slot's frame places the star's effect.
    const struct {
        // The middle slot is higher and at full size; the outer two are smaller and tilted by 15
        // degrees in opposite directions.
        double x, y, rotation, scale;
    } slots[] = {{150, 545, -15, 0.8}, {310, 590, 0, 1.0}, {470, 545, 15, 0.8}};
    for (int i = 0; i < 3; ++i) {
        Json slot =
            image(Win::kStarPlaces[i].name, kCommon + "Cook_star_big_dim.png", slots[i].x, slots[i].y);
        // Set on the slot and not on the star, so the lit star inside inherits the tilt and size
        // and its own scale stays free for the animation.
        slot.set("rotation", slots[i].rotation).set("scale", slots[i].scale);
        // 75, 75 is the middle of the 150-point slot picture. Scale 0 keeps the star out of sight
        // until the star animation makes it grow.
        add(slot, scaled(image(Win::kStars[i].name, kCommon + "Cook_star_big.png", 75, 75), 0));
        add(b, slot);
    }
    add(b, image("win_level", kCommon + "Cook_word_level.png", 262, 405));
    add(b, scaled(atlas(Win::kLevel.name, kFontLevel, "1", 382, 405), 1.2));
    add(b, button(Win::kMenu, kCommon + "Cook_btn_home", 150, 140));
    add(b, button(Win::kNext, kCommon + "Cook_btn_next", 380, 140));
    add(r, b);
    Json f = file(r);
    popIn(f, "win_box");
    Json stars = animation(kStar, 1.4);
    for (int i = 0; i < 3; ++i) {
        // The stars start half a second apart, at 0, 0.5 and 1.0 s. Each swells to 1.3 after 0.25
        // s and settles at 1 after 0.4 s, so the last one ends at 1.4 s, the length of the
        // animation. The second key at scale 0 holds a star back until its turn; without it the
        // star would grow slowly from the very start.
        const double t0 = 0.5 * i;
        track(stars, Win::kStars[i].name,
              Json::array({key(0).set("scale", 0), key(t0, "out").set("scale", 0),
                           key(t0 + 0.25, "inOut").set("scale", 1.3), key(t0 + 0.4).set("scale", 1)}));
    }
    f.find("animations")->push(stars);
    Json on = animation(kOn, 8.0, true);
    // One full turn in 8 seconds; 0 and 360 degrees look the same, so the loop has no visible
    // seam.
    track(on, "win_light", Json::array({key(0).set("rotation", 0), key(8.0).set("rotation", 360)}));
    f.find("animations")->push(on);
    popOut(f, "win_box");
    write(book, "Win_UI.ExportJson", f);
}

void lose(ArtBook& book) {
    Json r = root("lose_root");
    Json b = box("lose_box", true);
    add(b, image("lose_title", kCommon + "Cook_title_lose.png", 310, 760));
    add(b, image("lose_pan", "UI/Cooklose/Cook_lose_pan.png", 310, 540));
    add(b, image("lose_level", kCommon + "Cook_word_level.png", 262, 370));
    add(b, scaled(atlas(Lose::kLevel.name, kFontLevel, "1", 382, 370), 0.8));
    add(b, button(Lose::kMenu, kCommon + "Cook_btn_home", 150, 140));
    add(b, button(Lose::kRestart, kCommon + "Cook_btn_retry", 380, 140));
    add(r, b);
    Json f = file(r);
    popIn(f, "lose_box");
    popOut(f, "lose_box");
    write(book, "Lose_UI.ExportJson", f);
}

void paused(ArtBook& book) {
    Json r = root("pause_root");
    Json b = box("pause_box", true);
    add(b, image("pause_title", kCommon + "Cook_title_pause.png", 310, 760));
    add(b,
        checkBox(Paused::kSound, kCommon + "Cook_check_sound.png", kCommon + "Cook_check_off.png", 220, 600));
    add(b,
        checkBox(Paused::kMusic, kCommon + "Cook_check_music.png", kCommon + "Cook_check_off.png", 400, 600));
    // The buttons stand 140 points apart and are 104 high, leaving 36 between them; the two
    // switches above sit 90 points either side of the middle.
    add(b, button(Paused::kResume, kCommon + "Cook_btn_resume", 310, 440));
    add(b, button(Paused::kRestart, kCommon + "Cook_btn_restart", 310, 300));
    add(b, button(Paused::kMenu, kCommon + "Cook_btn_menu", 310, 160));
    add(r, b);
    Json f = file(r);
    popIn(f, "pause_box");
    popOut(f, "pause_box");
    write(book, "Paused_UI.ExportJson", f);
}

void giftBox(ArtBook& book) {
    // The chest is placed by the game 20 points above the middle of "play_panel".
    Json r = root("play_root");
    // The box takes the name the game looks for, because the chest is placed from it. The middle
    // of the big board is at height 390, so the chest's place is 410, between the level number at
    // 640 and the tip at 250.
    Json b = box(Play::kPanel.name, true);
    add(b, image("play_title", kCommon + "Cook_title_gift.png", 310, 760));
    add(b, button(Play::kClose, kCommon + "Cook_btn_close", 578, 738));
    add(b, image("play_level", kCommon + "Cook_word_level.png", 262, 640));
    add(b, scaled(atlas(Play::kLevel.name, kFontLevel, "6", 382, 640), 1.2));
    add(b, image("play_tip", "UI/Cookgift/Cook_gift_tip.png", 310, 250));
    add(b, button(Play::kPlay, kCommon + "Cook_btn_play", 310, 125));
    // Shares the spot of the play button, so it starts both hidden and disabled; both have to be
    // undone before it can be used.
    Json open = button(Play::kOpen, kCommon + "Cook_btn_open", 310, 125);
    open.set("enabled", false);
    add(b, hidden(open));
    add(r, b);
    write(book, "Play_UI.ExportJson", file(r));
}

void levelReward(ArtBook& book) {
    Json r = root("reward_root");
    Json b = box("reward_box", false);
    add(b, image("reward_title", kCommon + "Cook_title_reward.png", 300, 585));
    add(b, image("reward_text", "UI/Cookreward/Cook_reward_text.png", 300, 480));
    add(b, scaled(image("reward_light", kCommon + "Cook_light.png", 300, 340), 0.75));
    add(b, scaled(image(Reward::kImage.name, "UI/Cookcoins_reward/Cook_coins.png", 300, 345), 1.6));
    // ":" is the glyph after "9" in these fonts and is drawn as a plus, so ":10" reads "+10".
    add(b, scaled(atlas(Reward::kAmount.name, kFontCoins, ":10", 300, 228), 1.4));
    add(b, button(Reward::kReceived, kCommon + "Cook_btn_collect", 300, 100));
    add(r, b);
    write(book, "Reward_UI.ExportJson", file(r));
}

void rate(ArtBook& book) {
    Json r = root("rate_root");
    Json b = box("rate_box", false);
    add(b, image("rate_title", kCommon + "Cook_title_rate.png", 300, 585));
    add(b, button(Rate::kClose, kCommon + "Cook_btn_close", 560, 560));
    add(b, image("rate_stars", "UI/Cookrate/Cook_rate_stars.png", 300, 440));
    add(b, image(Rate::kRateText.name, "UI/Cookrate/Cook_rate_text.png", 300, 300));
    // The second text has the same place as the first and starts hidden, so one dialog serves both
    // cases.
    add(b, hidden(image(Rate::kContinueText.name, "UI/Cookrate/Cook_rate_fuhuo.png", 300, 300)));
    add(b, button(Rate::kRate, kCommon + "Cook_btn_rate", 300, 115));
    add(r, b);
    write(book, "Rate_UI.ExportJson", file(r));
}

}  // namespace

// Writes one file per screen or dialog. The order among them does not matter, but the pictures
// must be in the book first, since hud() asks it for the width of the score bar.
void writeLayouts(ArtBook& book) {
    mainMenu(book);
    levelSelection(book);
    hud(book);
    reborn(book);
    buyProp(book);
    freeCoins(book);
    win(book);
    lose(book);
    paused(book);
    giftBox(book);
    levelReward(book);
    rate(book);
}

}  // namespace artgen::ui
