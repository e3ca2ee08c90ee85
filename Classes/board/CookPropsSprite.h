#pragma once

#include "engine/scene/Node.h"

namespace engine {
class LabelAtlas;
class Sprite;
}  // namespace engine

// A prop button on the board's prop bar: 1 hammer (the piece), 2 shovel (its row), 3 missile (its
// column), 4 bottle (every piece of its colour). It shows the prop's image and its stock, kept in
// the store as "PRO_%d_CONT" under the prop's stock id, with a count badge while there is stock and
// a plus badge when there is none. Dragging it onto the board belongs to the board layer.
class CookPropsSprite : public engine::Node {
public:
    // The button's content size (its container's, drawn at kScale inside it).
    static constexpr float kWidth = 100.0f;
    static constexpr float kHeight = 106.0f;
    static constexpr float kScale = 0.9f;

    static CookPropsSprite* create(int type);

    // The image of a prop type (the button's and the one dragged onto the board).
    static const char* imageOf(int type);
    // The stock id a prop type keeps its count under: types 2 and 3 swap their numbers.
    static int stockIdOf(int type);

    int getType() const { return m_type; }
    int getStockId() const { return m_stockId; }
    // The stock in the store (0 when there is none).
    int getCount() const;
    // Adds `delta` to the stock and shows it; stock ids outside 1-4 are ignored.
    void updatePropCnt(int delta);
    // Dims the prop image while it is dragged, and back.
    void SelectMe();
    void UnSelectMe();

    engine::Sprite* getImage() const { return m_image; }
    engine::Sprite* getCountBadge() const { return m_countBadge; }
    engine::Sprite* getPlusBadge() const { return m_plusBadge; }
    engine::LabelAtlas* getCountLabel() const { return m_countLabel; }

protected:
    CookPropsSprite() = default;
    bool init(int type);

private:
    void refresh();

    int m_type = 0;
    int m_stockId = 0;
    engine::Sprite* m_container = nullptr;
    engine::Sprite* m_image = nullptr;
    engine::Sprite* m_countBadge = nullptr;
    engine::Sprite* m_plusBadge = nullptr;
    engine::LabelAtlas* m_countLabel = nullptr;
};
