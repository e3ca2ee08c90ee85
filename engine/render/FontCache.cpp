/*
 * Turns font names into loaded faces and remembers the answers, failures included. A name is tried
 * as a file, then through the substitutes table, and last as the default face. All faces are owned
 * by one map keyed by path and family, while the other tables hold plain pointers into it.
 * Changing the face lists or the resource root therefore drops only the derived tables, and
 * pointers already handed out stay valid until the instance is destroyed.
 */
#include "engine/render/FontCache.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/JsonText.h"
#include "engine/render/Font.h"

namespace engine {

namespace {
FontCache* g_fonts = nullptr;
}

FontCache& FontCache::getInstance() {
    if (!g_fonts) g_fonts = new FontCache;
    return *g_fonts;
}

// Frees every face, so no Font pointer obtained earlier may be used afterwards. A later
// getInstance starts again with the built-in face lists.
void FontCache::destroyInstance() {
    delete g_fonts;
    g_fonts = nullptr;
}

FontCache::FontCache()
    : defaultFaces_{{"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf", ""},
                    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", ""}},
      fallbackFaces_{{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "Noto Sans CJK SC"},
                     {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", ""}} {}

FontCache::~FontCache() = default;

const Font* FontCache::loadFace(const FaceFile& face) {
    // The family is part of the key because one collection file can supply several faces.
    std::string key = face.path + "#" + face.family;
    auto found = loaded_.find(key);
    if (found != loaded_.end()) return found->second.get();
    if (failed_.count(key)) return nullptr;
    std::unique_ptr<Font> font = Font::load(face.path, face.family);
    if (!font) {
        // Remembered so that an unreadable file is not opened again on each request.
        failed_.insert(key);
        return nullptr;
    }
    const Font* result = font.get();
    loaded_.emplace(key, std::move(font));
    return result;
}

const Font* FontCache::defaultFace() {
    if (!defaultLoaded_) {
        // Set before trying, so a failure also counts as settled and the error is logged once,
        // until setDefaultFaces resets it.
        defaultLoaded_ = true;
        for (const FaceFile& face : defaultFaces_)
            if ((default_ = loadFace(face))) break;
        if (!default_) Log::error("fonts: no default font can be read; text is not drawn");
    }
    return default_;
}

void FontCache::loadSubstitutes() {
    FileUtils& files = FileUtils::getInstance();
    if (substitutesLoaded_ && substitutesRoot_ == files.getResourceRoot()) return;
    if (substitutesLoaded_) byName_.clear();  // names resolved under another root
    substitutesLoaded_ = true;
    substitutesRoot_ = files.getResourceRoot();
    // Emptied before reading, so a missing or malformed file leaves no entries from the previous
    // root.
    substitutes_.clear();
    std::string text;
    if (!files.getContents(kSubstitutesFile, text)) return;
    rapidjson::Document doc;
    JsonText::Error error;
    // A file that cannot be read changes nothing: every name then gets the default face.
    if (!JsonText::parse(text, doc, JsonText::Syntax::Relaxed, error)) {
        Log::error("%s: %s: %s", kSubstitutesFile, error.where.c_str(), error.message.c_str());
        return;
    }
    if (!doc.IsObject()) {
        Log::error("%s: must be an object of font names", kSubstitutesFile);
        return;
    }
    // Entries are gathered separately and installed only when the whole file is good; one bad
    // entry discards them all.
    std::map<std::string, std::vector<std::string>> read;
    for (const auto& m : doc.GetObject()) {
        const std::string name(m.name.GetString(), m.name.GetStringLength());
        bool good = m.value.IsArray();
        if (good)
            for (const auto& face : m.value.GetArray()) good = good && face.IsString();
        if (!good) {
            Log::error("%s: \"%s\" must be an array of face files", kSubstitutesFile, name.c_str());
            return;
        }
        // A name with an empty array gets no entry, since the map is touched only inside this
        // loop.
        for (const auto& face : m.value.GetArray())
            read[name].emplace_back(face.GetString(), face.GetStringLength());
    }
    substitutes_ = std::move(read);
}

std::vector<std::string> FontCache::substitutesFor(const std::string& fontName) {
    loadSubstitutes();
    auto it = substitutes_.find(fontName);
    return it == substitutes_.end() ? std::vector<std::string>{} : it->second;
}

const Font* FontCache::fontFor(const std::string& fontName) {
    // No name asks for the default face: nothing is missing, so nothing is said.
    if (fontName.empty()) return defaultFace();
    // Must come before the byName_ lookup, because a changed resource root clears the names
    // resolved under the old one.
    loadSubstitutes();
    auto known = byName_.find(fontName);
    if (known != byName_.end()) return known->second;
    const Font* font = nullptr;
    std::string path = FileUtils::getInstance().fullPathForFilename(fontName);
    if (!path.empty()) {
        font = loadFace({path, ""});
        if (!font) Log::warning("font \"%s\" cannot be read; using the default font", fontName.c_str());
    } else if (auto it = substitutes_.find(fontName); it != substitutes_.end()) {
        for (const std::string& face : it->second) {
            // A path starting with a slash is used as it stands; others are looked up in the
            // resources, and one not found is skipped.
            std::string facePath =
                !face.empty() && face[0] == '/' ? face : FileUtils::getInstance().fullPathForFilename(face);
            if (!facePath.empty() && (font = loadFace({facePath, ""}))) break;
        }
        if (!font)
            Log::warning("font \"%s\": none of its substitutes can be read; using the default font",
                         fontName.c_str());
    }
    if (!font) {
        font = defaultFace();
        // A non-empty path means the file was found but unreadable, which has already been logged
        // above.
        if (font && path.empty())
            Log::info("font \"%s\" not found; using \"%s\"", fontName.c_str(), font->path().c_str());
    }
    // Stored even when it is the default face or null, so the messages above are not repeated for
    // each text drawn with this name.
    byName_[fontName] = font;
    return font;
}

const std::vector<const Font*>& FontCache::fallbacks() {
    if (!fallbacksLoaded_) {
        fallbacksLoaded_ = true;
        // Unreadable faces are left out and the rest keep their order, which decides which face
        // supplies a character.
        for (const FaceFile& face : fallbackFaces_)
            if (const Font* font = loadFace(face)) fallbacks_.push_back(font);
    }
    return fallbacks_;
}

void FontCache::setDefaultFaces(std::vector<FaceFile> faces) {
    defaultFaces_ = std::move(faces);
    defaultLoaded_ = false;
    default_ = nullptr;
    // Resolved names may point at the old default face, so they are all looked up again.
    byName_.clear();
}

void FontCache::setFallbackFaces(std::vector<FaceFile> faces) {
    fallbackFaces_ = std::move(faces);
    fallbacksLoaded_ = false;
    // Callers holding the reference from fallbacks() see this same vector emptied; the next call
    // to fallbacks() refills it.
    fallbacks_.clear();
}

}  // namespace engine
