/*
 * Checks which font file the cache picks for a name that has no file of its own. The cache looks
 * the name up in fonts/substitutes.json under the resource root, takes the first listed face it
 * can read, and otherwise falls back to the default face with a log message. The cache is a
 * singleton that remembers what it has read, so tests destroy and rebuild it to begin from a known
 * state.
 */
#include "engine/render/FontCache.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Font.h"
#include "support/TempContent.h"

using namespace engine;

namespace {

// Both faces are read from the system's font directory, so these tests need Comfortaa installed at
// these paths.
const std::string kRegular = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
const std::string kBold = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

class FontSubstitutes : public testing::Test {
protected:
    void SetUp() override {
        FontCache::destroyInstance();
        // The default is the regular face and the substitutes name the bold one, so the path alone
        // tells which way a font was found.
        FontCache::getInstance().setDefaultFaces({{kRegular, ""}});
    }
    void TearDown() override { FontCache::destroyInstance(); }
    // A null font becomes readable text, so a failed comparison prints something useful and
    // nothing is dereferenced.
    std::string faceOf(const std::string& name) {
        const Font* f = FontCache::getInstance().fontFor(name);
        return f ? f->path() : "(none)";
    }
    cooktest::TempContent content;
};

TEST_F(FontSubstitutes, ANameThatShipsNoFileIsDrawnWithItsFirstReadableSubstitute) {
    // The JSON is pieced together from adjacent literals around the font path. The cut-off text is
    // 21 characters long, hence an error at column 22. In the failing cases the regular default
    // face must still be returned.
    const struct {
        const char* name;
        const char* file;  // the substitutes file
        std::string face;  // the face used
        const char* logged;
    } cases[] = {
        {"listed, first face readable",
         R"({"fonts/Fancy.ttf": [")"
         "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
         R"("]})",
         kBold, nullptr},
        {"listed, first face missing",
         R"({"fonts/Fancy.ttf": ["/nowhere/Gone.ttf", ")"
         "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
         R"("]})",
         kBold, nullptr},
        {"listed, no face readable", R"({"fonts/Fancy.ttf": ["/nowhere/Gone.ttf"]})", kRegular,
         "none of its substitutes"},
        {"not listed",
         R"({"fonts/Other.ttf": [")"
         "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
         R"("]})",
         kRegular, "not found"},
        {"file not JSON", R"({"fonts/Fancy.ttf": [)", kRegular, "fonts/substitutes.json: line 1, column 22: not valid JSON"},
        {"faces not a list",
         R"({"fonts/Fancy.ttf": "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"})", kRegular,
         "fonts/substitutes.json: \"fonts/Fancy.ttf\" must be an array"},
    };
    for (const auto& c : cases) {
        // The cases share one file name, so the cache has to be rebuilt for the new text to be
        // read.
        FontCache::destroyInstance();
        FontCache::getInstance().setDefaultFaces({{kRegular, ""}});
        content.write("fonts/substitutes.json", c.file);
        cooktest::LogCapture log;
        EXPECT_EQ(faceOf("fonts/Fancy.ttf"), c.face) << c.name;
        // A null entry means that the log is not checked for that case, not that it must be empty.
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.name;
        }
    }
}

TEST_F(FontSubstitutes, NoFontNameIsTheDefaultFaceWithNothingLogged) {
    content.write("fonts/substitutes.json", R"({"fonts/Fancy.ttf": [")" + kBold + R"("]})");
    cooktest::LogCapture log;
    EXPECT_EQ(faceOf(""), kRegular);
    // Asked twice so that both the first lookup and a repeated one are shown to be silent.
    EXPECT_EQ(faceOf(""), kRegular);
    EXPECT_EQ(log.lines, std::vector<std::string>{});
}

TEST_F(FontSubstitutes, AFaceNamedByARelativePathIsFoundInTheResources) {
    std::string bytes;
    // A real font is copied under the resource root, because the substitute must be readable to be
    // chosen.
    ASSERT_TRUE(FileUtils::getInstance().getContents(kBold, bytes));
    content.file("fonts/own/Rounded.ttf", bytes);
    content.write("fonts/substitutes.json", R"({"fonts/Fancy.ttf": ["fonts/own/Rounded.ttf"]})");
    // Searched for rather than compared, since the resolved path may have the root in front.
    EXPECT_NE(faceOf("fonts/Fancy.ttf").find("fonts/own/Rounded.ttf"), std::string::npos);
}

TEST_F(FontSubstitutes, AnotherResourceRootReadsItsOwnSubstitutes) {
    content.write("fonts/substitutes.json", R"({"fonts/Fancy.ttf": [")" + kBold + R"("]})");
    EXPECT_EQ(faceOf("fonts/Fancy.ttf"), kBold);
    {
        // While it lives, this object's directory is the resource root; leaving the block brings
        // the first one back. The answer for a name must therefore not be carried over from one
        // root to another.
        cooktest::TempContent other;  // no substitutes there
        EXPECT_EQ(faceOf("fonts/Fancy.ttf"), kRegular);
    }
    EXPECT_EQ(faceOf("fonts/Fancy.ttf"), kBold);
}

TEST(ShippedFonts, TheTutorialFontIsARoundedDebianFace) {
    FontCache::destroyInstance();
    // No fixture here, so neither temporary content nor a replaced default face is involved: the
    // list comes from the resources the tests run with.
    std::vector<std::string> faces =
        FontCache::getInstance().substitutesFor("fonts/VAG Rounded LT Pro Thin.ttf");
    ASSERT_FALSE(faces.empty());
    const Font* font = FontCache::getInstance().fontFor("fonts/VAG Rounded LT Pro Thin.ttf");
    ASSERT_NE(font, nullptr);
    // The first entry must be the one used, which also requires that face to be installed.
    EXPECT_EQ(font->path(), faces.front());
    EXPECT_NE(font->path().find("comfortaa"), std::string::npos);
    FontCache::destroyInstance();
}

}  // namespace
