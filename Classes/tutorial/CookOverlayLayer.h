#pragma once

#include <string>
#include <vector>

#include "Classes/tutorial/TutorialRecords.h"
#include "engine/base/Rect.h"
#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class NineSliceSprite;
class RenderTexture;
}  // namespace engine

// An overlay step of a tutorial: a dark veil over the screen with soft holes over the areas the
// lesson talks about (HUD counters, objectives, a bomb or clock piece, one board position), a
// bobbing arrow under each, and a text panel tapped through one text at a time. It takes every
// touch the HUD's own buttons do not (so the board cannot be played); the tap on the last text
// removes it and lets the driver go on.
class CookOverlayLayer : public engine::Layer {
public:
    // Ahead of the board and the props, after the HUD's widgets (-1280).
    static constexpr int kTouchPriority = -1000;
    static constexpr int kZVeil = 100;
    static constexpr int kZPanel = 200;
    static constexpr int kTagArrow = 300;
    // The veil's darkness, and how far below an area its arrow stands and how far it bobs.
    static constexpr float kVeilAlpha = 0.8f;
    static constexpr float kArrowGap = 30;
    static constexpr float kArrowBob = 10;
    static constexpr const char* kPanelImage = "UI/CookTutorial/tx_picture_panel.png";
    static constexpr const char* kMaskImage = "UI/CookTutorial/mask.png";
    static constexpr const char* kArrowImage = "UI/CookTutorial/arrow.png";

    static CookOverlayLayer* create();

    // Texts, panel, veil, holes and arrows of the step.
    void InitTutorialData(const TutorialTapLayer& step);
    // Redraws the veil with one hole per rectangle (screen points); empty ones cut nothing.
    void setHightLightRect(const std::vector<engine::Rect>& rectangles);
    void showArrow(const engine::Rect& area);
    void updateText();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) override;

    const std::vector<std::string>& getTexts() const { return m_texts; }
    bool isLastText() const { return m_lastText; }
    engine::LabelTTF* getTextLabel() const { return m_textLabel; }
    engine::NineSliceSprite* getPanel() const { return m_panel; }
    engine::RenderTexture* getVeil() const { return m_veil; }
    // The holes of the veil as last drawn.
    const std::vector<engine::Rect>& getHoles() const { return m_holes; }

protected:
    CookOverlayLayer() = default;
    bool init();

private:
    void drawVeil();

    std::vector<std::string> m_texts;
    int m_textCount = 0;
    int m_textsLeft = 0;
    bool m_lastText = true;
    engine::RenderTexture* m_veil = nullptr;
    engine::LabelTTF* m_textLabel = nullptr;
    engine::NineSliceSprite* m_panel = nullptr;
    std::vector<engine::Rect> m_holes;
    bool m_veilDrawn = false;
};
