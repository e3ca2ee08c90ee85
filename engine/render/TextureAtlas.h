#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image;
class Texture2D;

// Packs images into a few large textures (pages, stb_rect_pack's skyline) as they are loaded, so
// that the pictures of a scene draw from a handful of textures and batch together. Each image is
// surrounded by copies of its edge pixels, so that filtering at its border (scaled, rotated) reads
// only its own colours, as a texture of its own does with clamped edges. A page's pixels grow
// with what it holds; a page lives as long as a region of it is used.
class TextureAtlas {
public:
    static constexpr int kDefaultPageSize = 2048;
    static constexpr int kBorder = 2;      // edge pixels repeated around every image
    static constexpr int kGrowStep = 128;  // rows a page's pixels grow by

    // Pages of at most `pageSize` pixels a side; images larger than half of it are not packed.
    explicit TextureAtlas(int pageSize = kDefaultPageSize);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    int getPageSize() const { return pageSize_; }
    bool fits(int width, int height) const;
    // A region (autoreleased) holding `image` (straight alpha, as decoded from `file`, found
    // through FileUtils); null when it does not fit a page. A page whose images all name their
    // file lets its pixels go once uploaded and reads the files again if it needs them (a lost
    // context); it then takes new images only into the rows it has.
    Texture2D* add(Image&& image, const std::string& file = std::string());
    // New images go to new pages; the pages made so far live on while their regions are used.
    void closePages();
    // Forgets the pages no region uses any more.
    void dropUnusedPages();
    std::size_t getPageCount() const { return pages_.size(); }
    Texture2D* getPage(std::size_t index) const;

private:
    struct Page;
    struct Look {
        bool opaque, transparent;  // every pixel fully so
    };
    Texture2D* place(Page& page, const Image& padded, int width, int height, Look look,
                     const std::string& file);

    int pageSize_;
    std::vector<std::unique_ptr<Page>> pages_;
};

}  // namespace engine
