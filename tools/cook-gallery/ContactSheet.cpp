/*
 * Lays headings and captioned pictures out in a grid, splits the grid into pages and saves each
 * page as a PNG. Items are collected in the order they are added; render then has paginate place
 * them, builds one scene per page, steps the runner once and reads the frame back. Positions are
 * measured down from the top of the page until render turns them into scene coordinates. The sheet
 * keeps its own reference to each picture until it is destroyed.
 */
#include "tools/cook-gallery/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/headless/HeadlessRunner.h"
#include "tools/cook-gallery/ClipBox.h"

using namespace engine;

namespace gallery {

namespace {

constexpr float kMargin = 16;
constexpr float kGap = 12;
constexpr float kTitleHeight = 48;
constexpr float kHeadingHeight = 36;
// A font that does not ship: the default rounded face writes the names, as in the game.
const char* const kFont = "";

const Color4B kSheetColor(38, 40, 46, 255);
const Color4B kPictureColor(122, 124, 132, 255);
const Color3B kTitleColor(255, 255, 255);
const Color3B kHeadingColor(200, 212, 235);
const Color3B kCaptionColor(225, 228, 235);

LabelTTF* leftLabel(const std::string& text, float size, Color3B color, float width, float height) {
    LabelTTF* label = LabelTTF::create(text, kFont, size, Size(width, height), TextHAlignment::Left,
                                       TextVAlignment::Center);
    label->setColor(color);
    // Anchored at the top left corner, so callers position a label by the top of its row.
    label->setAnchorPoint(Vec2(0, 1));
    return label;
}

}  // namespace

ContactSheet::ContactSheet(std::string title, Options options) : title_(std::move(title)), options_(options) {
    // With 0 columns the width would be 2 * 16 - 12 = 20, too narrow for any real picture.
    options_.columns = std::max(options_.columns, 1);
}

ContactSheet::~ContactSheet() {
    for (Item& item : items_)
        if (item.picture) item.picture->release();
}

void ContactSheet::addHeading(const std::string& text) {
    items_.push_back({true, text, nullptr});
}

void ContactSheet::addCell(Node* picture, const std::string& caption) {
    // Matched by the release in the destructor; it keeps the picture alive after render takes it
    // off its page. A null picture leaves an empty cell with a caption.
    if (picture) picture->retain();
    items_.push_back({false, caption, picture});
}

std::size_t ContactSheet::cellCount() const {
    return static_cast<std::size_t>(
        std::count_if(items_.begin(), items_.end(), [](const Item& i) { return !i.heading; }));
}

float ContactSheet::width() const {
    // Four columns of pictures 100 wide give 32 + 400 + 36 = 468. Rounded up because the capture
    // is sized in whole pixels.
    return std::ceil(2 * kMargin + options_.columns * options_.picture.width + (options_.columns - 1) * kGap);
}

// Gives at least one page, even without items. The placed entries point into items_, so no item
// may be added while the pages are in use.
std::vector<ContactSheet::Page> ContactSheet::paginate() const {
    const float cellHeight = options_.picture.height + options_.captionHeight;
    std::vector<Page> pages(1);
    float y = kMargin + kTitleHeight;  // the top of the next row
    int column = 0;
    float rowHeight = 0;
    auto newRow = [&] {
        // A row that holds nothing takes no space, so a heading at the very start stays directly
        // under the title.
        if (column > 0) y += rowHeight + kGap;
        column = 0;
        rowHeight = 0;
    };
    for (const Item& item : items_) {
        const float height = item.heading ? kHeadingHeight : cellHeight;
        if (item.heading || column == options_.columns) newRow();
        // Pages break only at the start of a row, and never while the page is empty: an item
        // taller than the limit is placed anyway and leaves no blank page before it.
        if (column == 0 && y + height + kMargin > options_.maxPageHeight && !pages.back().placed.empty()) {
            pages.back().height = y;
            pages.emplace_back();
            y = kMargin + kTitleHeight;
        }
        const float x = kMargin + column * (options_.picture.width + kGap);
        pages.back().placed.push_back({&item, x, y});
        rowHeight = std::max(rowHeight, height);
        // A heading fills its whole row, so the item after it starts a new one.
        column = item.heading ? options_.columns : column + 1;
    }
    pages.back().height = y + rowHeight;
    for (Page& page : pages) page.height = std::ceil(page.height + kMargin);
    return pages;
}

// Pages are written in order. On failure the method stops with error set, and written still names
// the pages saved before.
bool ContactSheet::render(headless::HeadlessRunner& runner, gles::GlesRenderer& renderer,
                          const std::string& basePath, std::vector<std::string>& written,
                          std::string& error) {
    const std::vector<Page> pages = paginate();
    const float w = width();
    const Size picture = options_.picture;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const Page& page = pages[p];
        const float h = page.height;
        Director* director = Director::getInstance();
        // The design size equals the frame size, so one layout unit is one pixel of the picture.
        director->setDesignResolutionSize(w, h, ResolutionPolicy::FixedWidth);
        director->setFrameSize(w, h);
        renderer.beginCapture(static_cast<int>(w), static_cast<int>(h));

        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(kSheetColor, w, h));
        std::string title = title_;
        if (pages.size() > 1)
            title += "  (page " + std::to_string(p + 1) + " of " + std::to_string(pages.size()) + ")";
        LabelTTF* heading = leftLabel(title, 24, kTitleColor, w - 2 * kMargin, kTitleHeight);
        heading->setPosition(kMargin, h - kMargin);
        scene->addChild(heading);
        for (const Placed& placed : page.placed) {
            const Item& item = *placed.item;
            // Scene y grows upwards: on a page 500 high, a top of 64 becomes 436, and a picture
            // 100 high has its bottom at 336.
            const float top = h - placed.top;
            if (item.heading) {
                LabelTTF* label = leftLabel(item.text, 20, kHeadingColor, w - 2 * kMargin, kHeadingHeight);
                label->setPosition(placed.x, top);
                scene->addChild(label);
                continue;
            }
            const float bottom = top - picture.height;
            scene->addChild(LayerColor::create(kPictureColor, picture.width, picture.height));
            // Reaches the backing layer as the last child, so it must directly follow the addChild
            // above.
            scene->getChildren().back()->setPosition(placed.x, bottom);
            ClipBox* box = ClipBox::create(picture);
            box->setPosition(placed.x, bottom);
            if (item.picture) box->addChild(item.picture);
            scene->addChild(box);
            LabelTTF* caption =
                LabelTTF::create(item.text, kFont, 15, Size(picture.width, options_.captionHeight),
                                 TextHAlignment::Center, TextVAlignment::Top);
            caption->setColor(kCaptionColor);
            caption->setAnchorPoint(Vec2(0, 1));
            caption->setPosition(placed.x, bottom - 2);
            scene->addChild(caption);
        }
        runner.run(scene);
        runner.step();
        Image image;
        // The first page keeps the plain name and later ones are numbered from 2: "sheet.png",
        // "sheet-2.png".
        const std::string path = basePath + (p == 0 ? "" : "-" + std::to_string(p + 1)) + ".png";
        if (!renderer.readCapture(image)) {
            error = path + ": the sheet could not be read back from the GL context";
            return false;
        }
        if (!image.savePng(path)) {
            error = path + ": cannot be written";
            return false;
        }
        written.push_back(path);
        // The pictures go with the page, so that the next page starts clean.
        for (const Placed& placed : page.placed)
            if (placed.item->picture) placed.item->picture->removeFromParent();
    }
    return true;
}

}  // namespace gallery
