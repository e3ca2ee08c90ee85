#pragma once

#include <string>

#include "Classes/screens/CookDialogLayer.h"

class CookGameScene;

// The notice shown instead of a board when a level's file cannot be used: it names the file and
// leads back to the menus.
class CookLevelErrorLayer : public CookDialogLayer {
public:
    static constexpr int kTagMenu = 1;
    static constexpr const char* kPanelImage = "UI/Cookcommon/Cook_dialog_small.png";
    static constexpr const char* kMenuImage = "UI/Cookcommon/Cook_btn_home";

    static CookLevelErrorLayer* create(CookGameScene* scene, const std::string& text);
    const std::string& getText() const { return m_text; }

protected:
    explicit CookLevelErrorLayer(CookGameScene* scene)
        : CookDialogLayer(CookLayoutButtons::Style::dialog()), m_gameScene(scene) {}
    bool init(const std::string& text);
    void leaveWithoutLayout() override { toMenu(); }

private:
    void toMenu();

    CookGameScene* m_gameScene;
    std::string m_text;
};
