#pragma once

#include <string>
#include <vector>

#include "engine/anim/KeyframeTrack.h"
#include "engine/anim/Pose.h"
#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

// A layout file as read (docs/formats/layout.md): the widget tree to build and the named layout
// animations. Immutable once read; the widget trees built from it share it.
struct LayoutData {
    enum class Type { Widget, Panel, ImageView, Button, CheckBox, AtlasLabel, Text };

    struct WidgetSpec {
        Type type = Type::Widget;
        std::string name;
        int tag = -1;
        int z = 0;
        Pose pose;
        Vec2 anchor{0.5f, 0.5f};
        Size size;
        bool hasSize = false;
        bool enabled = true;
        bool touchEnabled = false;
        // Images (paths from the resource root): the panel's background, the image view's image,
        // the button's normal image, the check box's box.
        std::string image;
        std::string pressedImage, disabledImage;  // buttons
        std::string checkImage;                   // check boxes: the mark shown when selected
        bool selected = false;
        // Panels: a background colour drawn under the image (alpha 0: none).
        Color4B color{0, 0, 0, 0};
        // Character-atlas labels and text.
        std::string text;
        int itemWidth = 0, itemHeight = 0;
        int startChar = '0';
        std::string font;
        float fontSize = 24;
        Color3B textColor;
        TextHAlignment hAlign = TextHAlignment::Left;
        TextVAlignment vAlign = TextVAlignment::Top;
        std::vector<WidgetSpec> children;
    };

    struct Track {
        std::string widget;
        unsigned fields = 0;              // PoseField bits the track animates (any of its keys sets)
        std::vector<Keyframe> keys;       // poses hold the values the keys set
        std::vector<unsigned> keyFields;  // which fields each key sets
    };
    struct Animation {
        std::string name;
        double duration = 0;
        bool loop = false;
        std::vector<Track> tracks;
    };

    std::string file;
    Size designSize{720, 1280};
    WidgetSpec root;
    std::vector<Animation> animations;

    const Animation* findAnimation(const std::string& name) const {
        for (const Animation& a : animations)
            if (a.name == name) return &a;
        return nullptr;
    }
};

}  // namespace engine
