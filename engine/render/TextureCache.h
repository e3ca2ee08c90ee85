#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

class Texture2D;
class TextureAtlas;
class Renderer;

// Loads image files once and hands out the same texture for the same name. A file that is missing
// or cannot be decoded gives null and is reported once (per name) in the log. While a renderer that
// draws is installed, images up to half an atlas page a side are decoded at once and packed into
// atlas pages (each is a region of a page); larger ones are textures of their own, decoded when
// first drawn. Without one (headless), images are decoded only when someone asks for their pixels.
// One per process; Director::destroyInstance() resets it.
class TextureCache {
public:
    static TextureCache& getInstance();
    static void destroyInstance();

    // The texture of an image file found through FileUtils, loaded on first use; null on failure.
    Texture2D* addImage(const std::string& filename);
    // Adds a texture made elsewhere under a key of its own.
    void addTexture(const std::string& key, Texture2D* texture);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the textures no node or other holder uses any more.
    void removeUnusedTextures();
    std::size_t getTextureCount() const { return textures_.size(); }
    // Packing into atlas pages is on by default; off, every image is a texture of its own.
    void setPacking(bool packing) { packing_ = packing; }
    bool isPacking() const { return packing_; }
    // The atlas of the images loaded so far (null before the first packed one).
    const TextureAtlas* getAtlas() const { return atlas_.get(); }

private:
    TextureCache();
    ~TextureCache();
    // Makes the atlas for the renderer's largest texture; true when an image of that size fits.
    bool fitsAtlas(const Renderer& renderer, int width, int height);

    std::map<std::string, Texture2D*> textures_;
    std::unique_ptr<TextureAtlas> atlas_;
    bool packing_ = true;
    std::set<std::string> reported_;
};

}  // namespace engine
