#pragma once

#include <string>

#include "tools/artgen/ui/ArtBook.h"
#include "tools/artgen/ui/Json.h"

// Builders for the layout files (docs/formats/layout.md): widgets, their children and the
// layout animations. Positions are layout points: y up, in the parent's frame (from its
// lower-left corner), on the 720 × 1280 design screen.
namespace artgen::ui::layout {

struct AtlasFont {
    const char* file;
    int width, height;
};
inline constexpr AtlasFont kFontGame{"UI/Cookfont/font_game.png", 54, 80};
inline constexpr AtlasFont kFontGoal{"UI/Cookfont/font_game_goal.png", 54, 80};
inline constexpr AtlasFont kFontSmall{"UI/Cookfont/font_item&reborn_btn.png", 30, 48};
inline constexpr AtlasFont kFontLevel{"UI/Cookfont/font_level.png", 28, 50};
inline constexpr AtlasFont kFontCoins{"UI/Cookcoins_reward/Cook_coins_font.png", 34, 38};
inline constexpr const char* kTextFont = "fonts/VAG Rounded LT Pro Thin.ttf";

Json widget(const char* type, const std::string& name, double x, double y);
// A panel anchored at its lower-left corner (the layout's convention for panels).
Json panel(const std::string& name, double x, double y, double w, double h);
Json image(const std::string& name, const std::string& file, double x, double y);
// A button from the three images ArtBook::button made under `base`.
Json button(const std::string& name, int tag, const std::string& base, double x, double y);
Json checkBox(const std::string& name, int tag, const std::string& box, const std::string& check, double x,
              double y);
Json atlas(const std::string& name, const AtlasFont& font, const std::string& text, double x, double y);
Json text(const std::string& name, const std::string& value, double x, double y, double w, double h,
          double fontSize, unsigned rgb);

Json& add(Json& parent, Json child);
Json hidden(Json w);

// A layout file: the root widget and the animations.
Json file(Json root);
Json animation(const std::string& name, double duration, bool loop = false);
// A key frame at `t`; fields are added with set().
Json key(double t, const char* ease = nullptr);
void track(Json& animation, const std::string& widget, Json keys);

}  // namespace artgen::ui::layout
