#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Font;

// Finds the faces text is drawn with. A font name is a file found through FileUtils; a name that
// is found nowhere (the game names fonts that do not ship) gets the default rounded face, said
// once in the log. Characters the face lacks come from the fallback faces (CJK). Faces are loaded
// once and kept until destroyInstance().
class FontCache {
public:
    struct FaceFile {
        std::string path;
        std::string family;  // a face of a collection; empty: the first
    };

    static FontCache& getInstance();
    static void destroyInstance();

    // The face for a font name; null only when neither it nor any default face can be read.
    const Font* fontFor(const std::string& fontName);
    // The faces tried, in order, for characters the main face lacks.
    const std::vector<const Font*>& fallbacks();

    // The first readable of these is the default face (Debian's fonts-comfortaa by default).
    void setDefaultFaces(std::vector<FaceFile> faces);
    // Replaces the fallback faces (Debian's fonts-noto-cjk by default).
    void setFallbackFaces(std::vector<FaceFile> faces);

private:
    FontCache();
    ~FontCache();
    const Font* loadFace(const FaceFile& face);
    const Font* defaultFace();

    std::vector<FaceFile> defaultFaces_;
    std::vector<FaceFile> fallbackFaces_;
    std::map<std::string, std::unique_ptr<Font>> loaded_;  // by path and family
    std::set<std::string> failed_;
    std::map<std::string, const Font*> byName_;
    std::vector<const Font*> fallbacks_;
    bool fallbacksLoaded_ = false;
    const Font* default_ = nullptr;
    bool defaultLoaded_ = false;
};

}  // namespace engine
