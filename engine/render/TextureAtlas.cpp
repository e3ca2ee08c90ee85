#include "engine/render/TextureAtlas.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// An image of a page, to be read again from its file when the page's pixels are made again.
struct Source {
    std::string file;
    int x, y;  // where its bordered copy lies
};
using Sources = std::vector<Source>;

}  // namespace

struct TextureAtlas::Page {
    Texture2D* texture = nullptr;  // retained while the atlas knows the page
    bool open = true;
    stbrp_context packer{};
    std::vector<stbrp_node> nodes;
    // Null once an image without a file is packed: the page then keeps its pixels.
    std::shared_ptr<Sources> sources = std::make_shared<Sources>();

    ~Page() {
        if (texture) texture->release();
    }
};

namespace {

// The image premultiplied, with `border` copies of its edge pixels all round.
Image bordered(const Image& image, int border) {
    Image out(image.width() + 2 * border, image.height() + 2 * border);
    for (int y = 0; y < out.height(); ++y) {
        const int sy = std::clamp(y - border, 0, image.height() - 1);
        for (int x = 0; x < out.width(); ++x) {
            const int sx = std::clamp(x - border, 0, image.width() - 1);
            const std::uint8_t* from = image.pixel(sx, sy);
            std::uint8_t* to = out.pixel(x, y);
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = from[3];
        }
    }
    out.premultiplyAlpha();
    return out;
}

// The page's pixels made again from its images' files (after its pixels were let go and the
// renderer lost them too). A file that cannot be read again leaves its place transparent.
Image rebuild(const Sources& sources, int width, int height, int border) {
    Image page(width, height);
    for (const Source& source : sources) {
        FileUtils& files = FileUtils::getInstance();
        const std::vector<std::uint8_t> bytes = files.getDataFromFile(files.fullPathForFilename(source.file));
        Image image;
        std::string error;
        if (bytes.empty() || !image.decode(bytes.data(), bytes.size(), error)) {
            Log::warning("image \"%s\" cannot be read again (%s); drawing nothing in its place",
                         source.file.c_str(), bytes.empty() ? "file cannot be read" : error.c_str());
            continue;
        }
        const Image padded = bordered(image, border);
        for (int row = 0; row < padded.height() && source.y + row < height; ++row)
            std::memcpy(page.pixel(source.x, source.y + row), padded.pixel(0, row),
                        static_cast<std::size_t>(std::min(padded.width(), width - source.x)) * 4);
    }
    return page;
}

bool allAlpha(const Image& image, std::uint8_t alpha) {
    const std::vector<std::uint8_t>& pixels = image.pixels();
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] != alpha) return false;
    return true;
}

}  // namespace

TextureAtlas::TextureAtlas(int pageSize) : pageSize_(std::max(pageSize, 64)) {}

TextureAtlas::~TextureAtlas() = default;

bool TextureAtlas::fits(int width, int height) const {
    return width > 0 && height > 0 && width <= pageSize_ / 2 && height <= pageSize_ / 2;
}

Texture2D* TextureAtlas::getPage(std::size_t index) const {
    return index < pages_.size() ? pages_[index]->texture : nullptr;
}

Texture2D* TextureAtlas::add(Image&& image, const std::string& file) {
    if (!fits(image.width(), image.height())) return nullptr;
    const Look look{allAlpha(image, 255), allAlpha(image, 0)};
    const Image padded = bordered(image, kBorder);
    for (auto& page : pages_)
        if (page->open)
            if (Texture2D* region = place(*page, padded, image.width(), image.height(), look, file))
                return region;
    auto page = std::make_unique<Page>();
    page->nodes.resize(static_cast<std::size_t>(pageSize_));
    stbrp_init_target(&page->packer, pageSize_, pageSize_, page->nodes.data(), pageSize_);
    page->texture = Texture2D::createWithImage(Image(pageSize_, kGrowStep));
    page->texture->retain();
    // The texture keeps the list: a page outlives the atlas's knowledge of it.
    page->texture->setPixelSource([sources = page->sources](int width, int height) {
        return rebuild(*sources, width, height, kBorder);
    });
    pages_.push_back(std::move(page));
    return place(*pages_.back(), padded, image.width(), image.height(), look, file);
}

Texture2D* TextureAtlas::place(Page& page, const Image& padded, int width, int height, Look look,
                               const std::string& file) {
    stbrp_rect rect{};
    rect.w = padded.width();
    rect.h = padded.height();
    if (!stbrp_pack_rects(&page.packer, &rect, 1) || !rect.was_packed) {
        // A page that refuses an image a tenth of its height is as good as full.
        if (height * 10 < pageSize_) page.open = false;
        return nullptr;
    }
    const int needed = rect.y + rect.h;
    Texture2D& texture = *page.texture;
    if (needed > texture.getPixelsHigh()) {
        // A page whose pixels were let go does not grow (that would read every file again): the
        // place is given up, and so is the page.
        if (texture.hasReleasedPixels()) {
            page.open = false;
            return nullptr;
        }
        texture.growRows(std::min(pageSize_, (needed + kGrowStep - 1) / kGrowStep * kGrowStep));
    }
    if (page.sources) {
        if (file.empty()) {
            // An image made in memory cannot be read again: the page keeps its pixels.
            texture.getPixels();
            page.sources.reset();
            texture.setPixelSource(nullptr);
        } else {
            page.sources->push_back({file, rect.x, rect.y});
        }
    }
    texture.writePixels(rect.x, rect.y, padded);
    return Texture2D::createRegion(page.texture, {rect.x + kBorder, rect.y + kBorder, width, height},
                                   look.opaque, look.transparent);
}

void TextureAtlas::closePages() {
    for (auto& page : pages_) page->open = false;
    dropUnusedPages();
}

void TextureAtlas::dropUnusedPages() {
    pages_.erase(std::remove_if(pages_.begin(), pages_.end(),
                                [](const std::unique_ptr<Page>& page) {
                                    return page->texture->getReferenceCount() == 1 || !page->open;
                                }),
                 pages_.end());
}

}  // namespace engine
