#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

class Texture2D;

// Loads image files once and hands out the same texture for the same name. A file that is missing
// or cannot be decoded gives null and is reported once (per name) in the log. One per process;
// Director::destroyInstance() resets it.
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

private:
    TextureCache() = default;
    ~TextureCache();

    std::map<std::string, Texture2D*> textures_;
    std::set<std::string> reported_;
};

}  // namespace engine
