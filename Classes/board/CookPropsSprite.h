#pragma once

#include "engine/scene/Node.h"

// A prop button on the board's prop bar (1 hammer, 2 shovel, 3 missile, 4 bottle). So far only its
// place and size exist; its images, stock and the drag onto the board come with the props.
class CookPropsSprite : public engine::Node {
public:
    // The button's content size (its container's, drawn at kScale inside it).
    static constexpr float kWidth = 100.0f;
    static constexpr float kHeight = 106.0f;
    static constexpr float kScale = 0.9f;

    static CookPropsSprite* create(int type);
    int getType() const { return m_type; }

protected:
    CookPropsSprite() = default;

private:
    int m_type = 0;
};
