// The layout files of the screens and dialogs, placed from the sizes of the pictures they show.
// Dialogs hang their content on one box widget so that their "Add" and "Remove" animations
// scale the box and leave the root (which the game may stretch to the screen) alone.
#include <array>
#include <string>

#include "tools/artgen/ui/LayoutKit.h"
#include "tools/artgen/ui/UiArt.h"

namespace artgen::ui {

namespace {

using namespace layout;

const std::string kCommon = "UI/Cookcommon/";

Json root(const std::string& name) {
    return panel(name, 0, 0, 720, 1280);
}

// A dialog board centred on the design screen.
Json box(const std::string& name, bool big) {
    return image(name, kCommon + (big ? "Cook_dialog_big.png" : "Cook_dialog_small.png"), 360, 640);
}

Json scaled(Json w, double s) {
    w.set("scale", s);
    return w;
}

// The coin counter with its amount and plus sign.
Json coinBar(const std::string& name, int tag) {
    Json bar = button(name, tag, kCommon + "Cook_coin_bar", 0, 0);
    add(bar, scaled(atlas("AtlasLabel_coins", kFontCoins, "0", 142, 36), 0.9));
    add(bar, button("btn_add", -1, kCommon + "Cook_btn_add", 238, 35));
    return bar;
}

Json at(Json w, double x, double y) {
    w.set("x", x).set("y", y);
    return w;
}

// The buy button with its price.
Json buyButton(const std::string& name, int tag, double x, double y) {
    Json b = button(name, tag, kCommon + "Cook_btn_buy", x, y);
    add(b, scaled(atlas("AtlasLabel_321", kFontSmall, "10", 180, 56), 1.3));
    return b;
}

void popIn(Json& file, const std::string& widget) {
    Json a = animation("Add", 0.35);
    track(a, widget,
          Json::array({key(0).set("scale", 0.2).set("opacity", 0),
                       key(0.2, "out").set("scale", 1.08).set("opacity", 255),
                       key(0.35, "inOut").set("scale", 1)}));
    file.find("animations")->push(a);
}

void popOut(Json& file, const std::string& widget) {
    Json a = animation("Remove", 0.3);
    track(a, widget,
          Json::array({key(0).set("scale", 1).set("opacity", 255), key(0.08, "out").set("scale", 1.06),
                       key(0.3, "in").set("scale", 0.2).set("opacity", 0)}));
    file.find("animations")->push(a);
}

void write(ArtBook& book, const std::string& path, const Json& file) {
    book.out().file(path, file.dump());
}

void mainMenu(ArtBook& book) {
    Json r = root("Panel_main");
    add(r, image("main_title", "UI/Cookmain/Cook_title.png", 360, 960));
    add(r, button("btn_play", 50001, "UI/Cookmain/Cook_btn_play", 360, 560));
    add(r, button("btn_like", 50002, "UI/Cookmain/Cook_btn_like", 150, 300));
    add(r, button("btn_share", 50003, "UI/Cookmain/Cook_btn_share", 290, 300));
    add(r, checkBox("CheckBox_sound", 50004, kCommon + "Cook_check_sound.png", kCommon + "Cook_check_off.png",
                    430, 300));
    add(r, checkBox("CheckBox_music", 50005, kCommon + "Cook_check_music.png", kCommon + "Cook_check_off.png",
                    570, 300));
    Json f = file(r);
    // The sign sways gently for as long as the menu is up (the buttons are left alone: their
    // presses scale them).
    Json on = animation("on", 3.0, true);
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
    add(r, button("btn_back", 50006, "UI/Cooklevel/Cook_btn_back", 62, 1214));
    add(r, image("level_title", "UI/Cooklevel/Cook_level_title.png", 248, 1214));
    add(r, at(coinBar("btn_coins", 50007), 545, 1214));
    add(r, image("level_bottom", "UI/Cooklevel/Cook_level_bottom.png", 360, 100));
    add(r, scaled(button("btn_sign", 88, "UI/Cooklevel/Cook_btn_sign", 150, 96), 0.4));
    add(r, button("btn_FreeCoins", 50007, "UI/Cooklevel/Cook_btn_freecoins", 560, 96));
    write(book, "Level_UI.ExportJson", file(r));
}

void hud(ArtBook& book) {
    // The shelf at the top of the screen, clear of the board's frame below it: the level and the
    // score bar with its stars along the top, pause at the right; then moves or seconds, the
    // objectives and the score on three cards.
    Json r = panel("Game_root", 0, 0, 720, 1280);
    Json p = panel("Panel_game_UI", 0, 1022, 720, 258);
    p.set("image", "UI/Cookgame/Cook_top_panel.png");
    add(p, image("Image_level", "UI/Cookgame/Cook_level_plate.png", 118, 224));
    add(p, scaled(atlas("AtlasLabel_gameLevel", kFontLevel, "1", 164, 225), 0.85));
    add(p, button("btn_paused", -1, "UI/Cookgame/Cook_btn_pause", 664, 218));
    // The score bar with its three stars at a third, two thirds and near the end.
    const double barX = 418, barWidth = book.size("UI/Cookgame/Cook_bar_bg.png").x;
    add(p, image("game_Fraction_2", "UI/Cookgame/Cook_bar_bg.png", barX, 224));
    add(p, image("ProgressBar_Fraction_1", "UI/Cookgame/Cook_bar_fill.png", barX, 224));
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        const double x = barX - barWidth / 2 + barWidth * std::array{0.34, 0.66, 0.95}[i];
        add(p, image("game_" + n + "star_2", "UI/Cookgame/Cook_star_small_dim.png", x, 226));
        add(p, hidden(image("game_" + n + "star", "UI/Cookgame/Cook_star_small.png", x, 226)));
    }
    // Moves or seconds left (the number itself is made by the game at "AtlasLabel_move").
    add(p, image("Image_21", "UI/Cookgame/Cook_move_box.png", 98, 120));
    add(p, image("game_move", "UI/Cookgame/Cook_word_moves.png", 98, 156));
    add(p, hidden(image("game_time", "UI/Cookgame/Cook_word_time.png", 98, 156)));
    add(p, hidden(atlas("AtlasLabel_move", kFontGame, "0", 98, 100)));
    // Objectives: one icon sits on "muban", several on the slots "it1".."it4".
    add(p, image("muban", "UI/Cookgame/Cook_muban.png", 360, 120));
    for (int i = 0; i < 4; ++i) add(p, widget("Widget", "it" + std::to_string(i + 1), 246 + 76 * i, 128));
    add(p, hidden(scaled(atlas("AtlasLabel_28", kFontGoal, "0", 360, 120), 0.4)));
    // Score.
    add(p, image("Image_score", "UI/Cookgame/Cook_score_box.png", 622, 120));
    add(p, image("game_score", "UI/Cookgame/Cook_word_score.png", 622, 156));
    add(p, scaled(atlas("AtlasLabel_score", kFontLevel, "0", 622, 100), 0.9));
    add(r, p);
    write(book, "Game_UI.ExportJson", file(r));
}

void reborn(ArtBook& book) {
    Json r = root("reborn_panel");
    Json b = box("reborn_box", true);
    add(b, image("reborn_title", kCommon + "Cook_title_reborn.png", 310, 760));
    add(b, button("btn_close", 50023, kCommon + "Cook_btn_close", 578, 738));
    add(b, at(coinBar("btn_coins", 50027), 310, 640));
    add(b, image("reborn_moves", "UI/Cookreborn/Cook_reborn_moves.png", 310, 500));
    add(b, hidden(image("reborn_time", "UI/Cookreborn/Cook_reborn_time.png", 310, 500)));
    add(b, buyButton("reborn_btn_buy", 50026, 310, 350));
    add(b, button("btn_free", 50024, kCommon + "Cook_btn_free", 310, 215));
    add(b, button("btn_offer", 50025, kCommon + "Cook_btn_offer", 310, 90));
    add(r, b);
    Json f = file(r);
    popIn(f, "reborn_box");
    popOut(f, "reborn_box");
    write(book, "Reborn_UI.ExportJson", f);
}

void buyProp(ArtBook& book) {
    Json r = root("item_root");
    Json b = box("item_panel", false);
    add(b, image("Image_text", "UI/Cookyitem/words_item_a.png", 300, 585));
    add(b, button("item_btn_close", 50034, kCommon + "Cook_btn_close", 560, 560));
    add(b, at(coinBar("btn_coins", 50037), 300, 478));
    add(b, image("item_plate", "UI/Cookyitem/Cook_item_plate.png", 150, 318));
    add(b, scaled(image("item_a", "UI/Cookyitem/Cook_item_a.png", 150, 318), 1.5));
    add(b, text("item_text", "", 400, 318, 270, 180, 30, 0x6b3a1e));
    add(b, buyButton("reborn_btn_buy", 50035, 300, 120));
    add(r, b);
    write(book, "Item_UI.ExportJson", file(r));
}

void freeCoins(ArtBook& book) {
    Json r = root("free_root");
    Json b = box("free_box", false);
    add(b, image("free_title", kCommon + "Cook_title_free.png", 300, 585));
    add(b, button("btn_close", 50010, kCommon + "Cook_btn_close", 560, 560));
    add(b, image("free_pile", "UI/Cookfree/Cook_free_pile.png", 300, 440));
    add(b, image("free_text", "UI/Cookfree/Cook_free_text.png", 300, 322));
    add(b, button("btn_free", 50011, kCommon + "Cook_btn_free", 300, 215));
    add(b, button("btn_offer", 50012, kCommon + "Cook_btn_offer", 300, 95));
    add(r, b);
    Json f = file(r);
    popIn(f, "free_box");
    popOut(f, "free_box");
    write(book, "FreeCoins_UI.ExportJson", f);
}

void win(ArtBook& book) {
    Json r = root("win_root");
    Json b = box("win_box", true);
    add(b, scaled(image("win_light", kCommon + "Cook_light.png", 310, 560), 1.1));
    add(b, image("win_title", kCommon + "Cook_title_win.png", 310, 760));
    // Each lit star sits inside its slot; the slot's frame places the star's effect.
    const struct {
        double x, y, rotation, scale;
    } slots[] = {{150, 545, -15, 0.8}, {310, 590, 0, 1.0}, {470, 545, 15, 0.8}};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        Json slot = image("win_" + n + "star_2", kCommon + "Cook_star_big_dim.png", slots[i].x, slots[i].y);
        slot.set("rotation", slots[i].rotation).set("scale", slots[i].scale);
        add(slot, scaled(image("win_" + n + "star", kCommon + "Cook_star_big.png", 75, 75), 0));
        add(b, slot);
    }
    add(b, image("win_level", kCommon + "Cook_word_level.png", 262, 405));
    add(b, scaled(atlas("AtlasLabel_32", kFontLevel, "1", 382, 405), 1.2));
    add(b, button("btn_menu", 50015, kCommon + "Cook_btn_home", 150, 140));
    add(b, button("btn_next", 50013, kCommon + "Cook_btn_next", 380, 140));
    add(r, b);
    Json f = file(r);
    popIn(f, "win_box");
    Json stars = animation("star", 1.4);
    for (int i = 0; i < 3; ++i) {
        const double t0 = 0.5 * i;
        track(stars, "win_" + std::to_string(i + 1) + "star",
              Json::array({key(0).set("scale", 0), key(t0, "out").set("scale", 0),
                           key(t0 + 0.25, "inOut").set("scale", 1.3), key(t0 + 0.4).set("scale", 1)}));
    }
    f.find("animations")->push(stars);
    Json on = animation("on", 8.0, true);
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
    add(b, scaled(atlas("AtlasLabel_36", kFontLevel, "1", 382, 370), 0.8));
    add(b, button("btn_menu", 50022, kCommon + "Cook_btn_home", 150, 140));
    add(b, button("btn_restart", 50021, kCommon + "Cook_btn_retry", 380, 140));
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
    add(b, checkBox("CheckBox_sound", 50017, kCommon + "Cook_check_sound.png", kCommon + "Cook_check_off.png",
                    220, 600));
    add(b, checkBox("CheckBox_music", 50016, kCommon + "Cook_check_music.png", kCommon + "Cook_check_off.png",
                    400, 600));
    add(b, button("btn_resume", 50019, kCommon + "Cook_btn_resume", 310, 440));
    add(b, button("btn_restart", 50020, kCommon + "Cook_btn_restart", 310, 300));
    add(b, button("btn_menu", 50018, kCommon + "Cook_btn_menu", 310, 160));
    add(r, b);
    Json f = file(r);
    popIn(f, "pause_box");
    popOut(f, "pause_box");
    write(book, "Paused_UI.ExportJson", f);
}

void giftBox(ArtBook& book) {
    // The chest is placed by the game 20 points above the middle of "play_panel".
    Json r = root("play_root");
    Json b = box("play_panel", true);
    add(b, image("play_title", kCommon + "Cook_title_gift.png", 310, 760));
    add(b, button("btn_close", -1, kCommon + "Cook_btn_close", 578, 738));
    add(b, image("play_level", kCommon + "Cook_word_level.png", 262, 640));
    add(b, scaled(atlas("AtlasLabel_23", kFontLevel, "6", 382, 640), 1.2));
    add(b, image("play_tip", "UI/Cookgift/Cook_gift_tip.png", 310, 250));
    add(b, button("btn_ADplay", 100, kCommon + "Cook_btn_play", 310, 125));
    Json open = button("get_it", 101, kCommon + "Cook_btn_open", 310, 125);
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
    add(b, scaled(image("Image_reward", "UI/Cookcoins_reward/Cook_coins.png", 300, 345), 1.6));
    add(b, scaled(atlas("AtlasLabel_reward", kFontCoins, ":10", 300, 228), 1.4));
    add(b, button("btn_received", -1, kCommon + "Cook_btn_collect", 300, 100));
    add(r, b);
    write(book, "Reward_UI.ExportJson", file(r));
}

void rate(ArtBook& book) {
    Json r = root("rate_root");
    Json b = box("rate_box", false);
    add(b, image("rate_title", kCommon + "Cook_title_rate.png", 300, 585));
    add(b, button("btn_close", 56, kCommon + "Cook_btn_close", 560, 560));
    add(b, image("rate_stars", "UI/Cookrate/Cook_rate_stars.png", 300, 440));
    add(b, image("Image_rate", "UI/Cookrate/Cook_rate_text.png", 300, 300));
    add(b, hidden(image("Image_fuhuo", "UI/Cookrate/Cook_rate_fuhuo.png", 300, 300)));
    add(b, button("btn_rate", 55, kCommon + "Cook_btn_rate", 300, 115));
    add(r, b);
    write(book, "Rate_UI.ExportJson", file(r));
}

}  // namespace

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
