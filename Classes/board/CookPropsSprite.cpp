#include "Classes/board/CookPropsSprite.h"

CookPropsSprite* CookPropsSprite::create(int type) {
    CookPropsSprite* button = new CookPropsSprite;
    button->m_type = type;
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setContentSize(engine::Size(kWidth, kHeight));
    return engine::autoreleased(button);
}
