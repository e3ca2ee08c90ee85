#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {

class Widget;

// The layer that holds layouts and hands them touches. It registers with the touch dispatcher at
// its touch priority (dialogs use −1280) while on stage. A touch that begins on a widget that takes
// touches (see Widget::pick) is claimed and swallowed, and that widget alone hears its moves and its
// end; a touch that begins anywhere else is left to the handlers after this one.
class UILayer : public Layer {
public:
    static UILayer* create();

    void addWidget(Widget* widget);
    // Searches every widget tree on the layer.
    Widget* getWidgetByName(const std::string& name) const;
    Widget* getWidgetByTag(int tag) const;
    void clear();

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

protected:
    UILayer();
    ~UILayer() override;

private:
    void dropTouched();

    Widget* touched_ = nullptr;  // retained while the touch lasts
};

}  // namespace engine
