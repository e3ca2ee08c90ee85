/*
 * Loads images by file name and shares one texture per name, holding one reference for each entry.
 * addImage answers from the map first, then reads the file and either packs the image into an
 * atlas page or wraps the encoded bytes in a deferred texture. Removal gives the cache's
 * references back, and the atlas is told afterwards so that it can let go of its pages.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureAtlas.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
TextureCache* g_cache = nullptr;
}

TextureCache& TextureCache::getInstance() {
    if (!g_cache) g_cache = new TextureCache;
    return *g_cache;
}

void TextureCache::destroyInstance() {
    delete g_cache;
    g_cache = nullptr;
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    if (filename.empty()) return nullptr;
    auto found = textures_.find(filename);
    if (found != textures_.end()) return found->second;
    // A name that failed before is neither read nor warned about again. The map is searched first,
    // so a texture added under that name with addTexture is still found.
    if (reported_.count(filename)) return nullptr;

    std::string error;
    Texture2D* texture = nullptr;
    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(filename);
    if (path.empty()) {
        error = "file not found";
    } else {
        std::vector<std::uint8_t> bytes = files.getDataFromFile(path);
        int width = 0, height = 0;
        Renderer* renderer = Director::getInstance()->getRenderer();
        if (bytes.empty()) {
            // Each failing branch leaves `texture` null and its reason in `error`, which the
            // warning below prints.
            error = "file cannot be read or is empty";
        } else if (!Image::readSize(bytes.data(), bytes.size(), width, height, error)) {
            // not an image
        } else if (renderer && renderer->needsPixels() && packing_ && fitsAtlas(*renderer, width, height)) {
            Image image;
            if (image.decode(bytes.data(), bytes.size(), error))
                texture = atlas_->add(std::move(image), filename);
        } else {
            // Nothing draws it yet (a game played headless, or an image too large for a page): the
            // pixels are decoded when first needed, and can be dropped again once uploaded.
            texture = Texture2D::createDeferred(std::move(bytes), width, height);
        }
    }
    if (!texture) {
        reported_.insert(filename);
        Log::warning("image \"%s\": %s; drawing nothing in its place", filename.c_str(), error.c_str());
        return nullptr;
    }
    // The texture arrives autoreleased; this reference is the one that keeps it in the map.
    texture->retain();
    textures_.emplace(filename, texture);
    return texture;
}

bool TextureCache::fitsAtlas(const Renderer& renderer, int width, int height) {
    // A renderer limit of 4096 gives pages of 2048, which take images up to 1024 pixels a side; a
    // limit of 1024 gives pages of 1024 and images up to 512.
    const int pageSize = std::min(renderer.maxTextureSize(), TextureAtlas::kDefaultPageSize);
    if (!atlas_ || atlas_->getPageSize() != pageSize) {
        if (atlas_) atlas_->closePages();
        atlas_ = std::make_unique<TextureAtlas>(pageSize);
    }
    return atlas_->fits(width, height);
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture) return;
    // Retained before the old entry goes: when the same texture is added again under its key, the
    // removal could otherwise free it.
    texture->retain();
    removeTextureForKey(key);
    textures_[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = textures_.find(key);
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto found = textures_.find(key);
    if (found == textures_.end()) return;
    Texture2D* texture = found->second;
    // Erased before the release, so the map never holds a pointer to a destroyed texture.
    textures_.erase(found);
    texture->release();
}

void TextureCache::removeAllTextures() {
    auto textures = std::move(textures_);
    textures_.clear();
    for (auto& entry : textures) entry.second->release();
    // Images loaded from now on go to new pages; these live while regions of them are used.
    if (atlas_) atlas_->closePages();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means that the cache alone holds the texture. Releasing a region also
        // releases its page, so the atlas is asked to drop unused pages after this loop, not
        // before.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    if (atlas_) atlas_->dropUnusedPages();
}

}  // namespace engine
