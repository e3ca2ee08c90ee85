#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Font;

// Finds the faces text is drawn with. A font name is a file found through FileUtils. A name that
// is no file there (the game names fonts that do not ship) is looked up in the substitutes file
// "fonts/substitutes.json" of the resources, which maps font names to lists of face files
// (absolute, or found through FileUtils) tried in order; with none of them readable the default
// rounded face stands in, said once in the log. An empty name is the default face, unsaid.
// Characters the face lacks come from the fallback
// faces (CJK). Faces are loaded once and kept until destroyInstance().
class FontCache {
public:
    struct FaceFile {
        std::string path;
        std::string family;  // a face of a collection; empty: the first
    };

    static FontCache& getInstance();
    static void destroyInstance();

    static constexpr const char* kSubstitutesFile = "fonts/substitutes.json";

    // The face for a font name; null only when neither it nor any default face can be read.
    const Font* fontFor(const std::string& fontName);
    // The face files the substitutes file lists for a font name (empty: none).
    std::vector<std::string> substitutesFor(const std::string& fontName);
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
    // Reads the substitutes file of the current resource root (again when the root changed).
    void loadSubstitutes();

    std::vector<FaceFile> defaultFaces_;
    std::vector<FaceFile> fallbackFaces_;
    std::map<std::string, std::unique_ptr<Font>> loaded_;  // by path and family
    std::set<std::string> failed_;
    std::map<std::string, const Font*> byName_;
    std::map<std::string, std::vector<std::string>> substitutes_;
    std::string substitutesRoot_;
    bool substitutesLoaded_ = false;
    std::vector<const Font*> fallbacks_;
    bool fallbacksLoaded_ = false;
    const Font* default_ = nullptr;
    bool defaultLoaded_ = false;
};

}  // namespace engine
