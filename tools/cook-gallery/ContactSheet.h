#pragma once

#include <string>
#include <vector>

#include "engine/base/Size.h"

namespace engine {
namespace gles {
class GlesRenderer;
}
class Node;
namespace headless {
class HeadlessRunner;
}
}  // namespace engine

namespace gallery {

// A contact sheet: a title, then cells in rows, each a picture with its name written under it, and
// headings across the sheet that start a new row. Drawn off-screen through the GLES2 renderer at
// one pixel a point into PNG files; a sheet taller than the page limit goes on several pages.
class ContactSheet {
public:
    struct Options {
        engine::Size picture{200, 200};  // the box each picture is drawn in, in points
        int columns = 4;
        float captionHeight = 44;  // two lines of captions
        float maxPageHeight = 4096;
    };

    ContactSheet(std::string title, Options options);
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    const engine::Size& pictureSize() const { return options_.picture; }
    void addHeading(const std::string& text);
    // `picture` is drawn with its parent's origin at the lower-left corner of the picture box and
    // clipped to the box. The sheet keeps it until it is drawn.
    void addCell(engine::Node* picture, const std::string& caption);
    std::size_t cellCount() const;

    // Draws the pages through the runner's director, whose renderer must be `renderer`; the first
    // page goes to `basePath` + ".png", the next ones to `basePath` + "-2.png" and so on. False
    // with `error` when a page cannot be read back or written; `written` gets the files written.
    bool render(engine::headless::HeadlessRunner& runner, engine::gles::GlesRenderer& renderer,
                const std::string& basePath, std::vector<std::string>& written, std::string& error);

private:
    struct Item {
        bool heading;
        std::string text;
        engine::Node* picture;  // retained; null for headings
    };
    struct Placed {
        const Item* item;
        float x, top;  // the item's top-left corner, from the top of the page
    };
    struct Page {
        std::vector<Placed> placed;
        float height = 0;
    };

    std::vector<Page> paginate() const;
    float width() const;

    std::string title_;
    Options options_;
    std::vector<Item> items_;
};

}  // namespace gallery
