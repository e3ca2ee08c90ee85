#pragma once

#include <vector>

// The layout files of the screens: each one's file, the widgets the game finds in it by name (with
// the tag it gives the buttons) and the layout animations it plays. The game, the art generator
// that writes the files and the content checker that checks them all take the names from here, so
// that a widget renamed in the game is a widget the checker looks for.
struct CookWidget {
    const char* name;
    int tag = -1;  // the tag the game gives it; -1: none
};

struct CookLayoutSpec {
    const char* file;
    std::vector<CookWidget> widgets;
    std::vector<const char*> animations;
};

namespace CookLayouts {

// Layout animations.
inline constexpr const char* kAdd = "Add";
inline constexpr const char* kRemove = "Remove";
inline constexpr const char* kStar = "star";
inline constexpr const char* kOn = "on";

// The HUD.
namespace Game {
inline constexpr const char* kFile = "Game_UI.ExportJson";
inline constexpr CookWidget kPanel{"Panel_game_UI"};
inline constexpr CookWidget kMoveWord{"game_move"};
inline constexpr CookWidget kTimeWord{"game_time"};
inline constexpr CookWidget kLimitBox{"Image_21"};
inline constexpr CookWidget kPause{"btn_paused"};
inline constexpr CookWidget kLevel{"AtlasLabel_gameLevel"};
inline constexpr CookWidget kScore{"AtlasLabel_score"};
inline constexpr CookWidget kLimit{"AtlasLabel_move"};
inline constexpr CookWidget kBarBack{"game_Fraction_2"};
inline constexpr CookWidget kBar{"ProgressBar_Fraction_1"};
inline constexpr CookWidget kStarPlaces[3] = {{"game_1star_2"}, {"game_2star_2"}, {"game_3star_2"}};
inline constexpr CookWidget kStars[3] = {{"game_1star"}, {"game_2star"}, {"game_3star"}};
inline constexpr CookWidget kScoreTarget{"AtlasLabel_28"};
inline constexpr CookWidget kSlots[4] = {{"it1"}, {"it2"}, {"it3"}, {"it4"}};
inline constexpr CookWidget kSingleSlot{"muban"};
}  // namespace Game

// The continue offer.
namespace Reborn {
inline constexpr const char* kFile = "Reborn_UI.ExportJson";
inline constexpr CookWidget kPanel{"reborn_panel"};
inline constexpr CookWidget kClose{"btn_close", 50023};
inline constexpr CookWidget kCoins{"btn_coins", 50027};
inline constexpr CookWidget kBuy{"reborn_btn_buy", 50026};
inline constexpr CookWidget kFree{"btn_free", 50024};
inline constexpr CookWidget kOffer{"btn_offer", 50025};
inline constexpr CookWidget kPlus{"btn_add"};
inline constexpr CookWidget kMoves{"reborn_moves"};
inline constexpr CookWidget kTime{"reborn_time"};
inline constexpr CookWidget kCoinLabel{"AtlasLabel_coins"};
inline constexpr CookWidget kPrice{"AtlasLabel_321"};
}  // namespace Reborn

// The buy-prop dialog.
namespace Item {
inline constexpr const char* kFile = "Item_UI.ExportJson";
inline constexpr CookWidget kClose{"item_btn_close", 50034};
inline constexpr CookWidget kBuy{"reborn_btn_buy", 50035};
inline constexpr CookWidget kCoins{"btn_coins", 50037};
inline constexpr CookWidget kPlus{"btn_add"};
inline constexpr CookWidget kTitle{"Image_text"};
inline constexpr CookWidget kIcon{"item_a"};
inline constexpr CookWidget kText{"item_text"};
inline constexpr CookWidget kPrice{"AtlasLabel_321"};
inline constexpr CookWidget kCoinLabel{"AtlasLabel_coins"};
}  // namespace Item

// The free-coins dialog.
namespace FreeCoins {
inline constexpr const char* kFile = "FreeCoins_UI.ExportJson";
inline constexpr CookWidget kClose{"btn_close", 50010};
inline constexpr CookWidget kFree{"btn_free", 50011};
inline constexpr CookWidget kOffer{"btn_offer", 50012};
}  // namespace FreeCoins

// The main menu.
namespace Main {
inline constexpr const char* kFile = "Main_UI.ExportJson";
inline constexpr CookWidget kPlay{"btn_play", 50001};
inline constexpr CookWidget kLike{"btn_like", 50002};
inline constexpr CookWidget kShare{"btn_share", 50003};
inline constexpr CookWidget kSound{"CheckBox_sound", 50004};
inline constexpr CookWidget kMusic{"CheckBox_music", 50005};
}  // namespace Main

// Level selection.
namespace Level {
inline constexpr const char* kFile = "Level_UI.ExportJson";
inline constexpr CookWidget kBack{"btn_back", 50006};
inline constexpr CookWidget kSign{"btn_sign", 88};
inline constexpr CookWidget kFreeCoins{"btn_FreeCoins", 50007};
inline constexpr CookWidget kCoins{"btn_coins", 50007};
inline constexpr CookWidget kPlus{"btn_add"};
inline constexpr CookWidget kCoinLabel{"AtlasLabel_coins"};
}  // namespace Level

// The win screen.
namespace Win {
inline constexpr const char* kFile = "Win_UI.ExportJson";
inline constexpr CookWidget kNext{"btn_next", 50013};
inline constexpr CookWidget kMenu{"btn_menu", 50015};
inline constexpr CookWidget kLevel{"AtlasLabel_32"};
inline constexpr CookWidget kStars[3] = {{"win_1star"}, {"win_2star"}, {"win_3star"}};
// The frames the star effects are placed in.
inline constexpr CookWidget kStarPlaces[3] = {{"win_1star_2"}, {"win_2star_2"}, {"win_3star_2"}};
}  // namespace Win

// The lose screen.
namespace Lose {
inline constexpr const char* kFile = "Lose_UI.ExportJson";
inline constexpr CookWidget kRestart{"btn_restart", 50021};
inline constexpr CookWidget kMenu{"btn_menu", 50022};
inline constexpr CookWidget kLevel{"AtlasLabel_36"};
}  // namespace Lose

// The pause screen.
namespace Paused {
inline constexpr const char* kFile = "Paused_UI.ExportJson";
inline constexpr CookWidget kResume{"btn_resume", 50019};
inline constexpr CookWidget kRestart{"btn_restart", 50020};
inline constexpr CookWidget kMenu{"btn_menu", 50018};
inline constexpr CookWidget kSound{"CheckBox_sound", 50017};
inline constexpr CookWidget kMusic{"CheckBox_music", 50016};
}  // namespace Paused

// The gift box.
namespace Play {
inline constexpr const char* kFile = "Play_UI.ExportJson";
inline constexpr CookWidget kPanel{"play_panel"};
inline constexpr CookWidget kPlay{"btn_ADplay", 100};
inline constexpr CookWidget kOpen{"get_it", 101};
inline constexpr CookWidget kClose{"btn_close"};
inline constexpr CookWidget kLevel{"AtlasLabel_23"};
// The hint under the chest; once the chest is open it says how to draw again.
inline constexpr CookWidget kTip{"play_tip"};
inline constexpr const char* kTipAgain = "UI/Cookgift/Cook_gift_tip_again.png";
}  // namespace Play

// The level reward.
namespace Reward {
inline constexpr const char* kFile = "Reward_UI.ExportJson";
inline constexpr CookWidget kImage{"Image_reward"};
inline constexpr CookWidget kAmount{"AtlasLabel_reward"};
inline constexpr CookWidget kReceived{"btn_received"};
}  // namespace Reward

// The rating prompt.
namespace Rate {
inline constexpr const char* kFile = "Rate_UI.ExportJson";
inline constexpr CookWidget kRate{"btn_rate", 55};
inline constexpr CookWidget kClose{"btn_close", 56};
inline constexpr CookWidget kContinueText{"Image_fuhuo"};
inline constexpr CookWidget kRateText{"Image_rate"};
}  // namespace Rate

// Every layout above with what the game uses of it.
const std::vector<CookLayoutSpec>& all();

}  // namespace CookLayouts
