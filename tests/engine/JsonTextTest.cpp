// The JSON parser every reader goes through: nesting is limited and refused with a place.
#include "engine/files/JsonText.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

namespace {

using engine::JsonText;

// All openings come before all closings, so a depth of 2 gives [[]]. With the object strings the
// innermost key has no value, so such text suits only cases that are refused before that point.
std::string nested(unsigned depth, const std::string& open = "[", const std::string& close = "]") {
    std::string text;
    for (unsigned i = 0; i < depth; ++i) text += open;
    for (unsigned i = 0; i < depth; ++i) text += close;
    return text;
}

// Compact text makes two documents comparable with one string check, which also covers the order
// of members.
std::string written(const rapidjson::Document& document) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return buffer.GetString();
}

TEST(JsonText, NestingBeyondTheLimitIsRefusedAtTheBracketThatGoesTooDeep) {
    const unsigned limit = JsonText::kMaxDepth;
    // Columns count from 1 and the limit is 100, so bracket 101 is refused at column 101, or at
    // 103 after two spaces. Each object opening is five characters long, which puts the 101st at 5
    // * 100 + 1 = 501. In the last case two branches reach the limit one after the other, which
    // must not add up.
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        const char* where;
    } cases[] = {
        {"150,000 brackets", std::string(150000, '['), false, "line 1, column 101"},
        {"after two lines", "\n\n  " + std::string(150000, '['), false, "line 3, column 103"},
        {"objects", nested(limit + 1, "{\"a\":", "}"), false, "line 1, column 501"},
        {"one level too deep", nested(limit + 1), false, "line 1, column 101"},
        {"at the limit", nested(limit), true, ""},
        {"deep but closed again, twice", "[" + nested(limit - 1) + "," + nested(limit - 1) + "]", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rapidjson::Document document;
        JsonText::Error error;
        ASSERT_EQ(JsonText::parse(c.text, document, JsonText::Syntax::Strict, error), c.ok) << error.message;
        // The place and message are checked only for refusals.
        if (c.ok) continue;
        EXPECT_EQ(error.where, c.where);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(error.message.rfind("nested too deeply", 0), 0u) << error.message;
        // A refused text must leave no half-built tree for a caller to read.
        EXPECT_TRUE(document.IsNull());
    }
}

TEST(JsonText, SyntaxErrorsAndTheRelaxedSyntax) {
    rapidjson::Document document;
    JsonText::Error error;
    EXPECT_FALSE(JsonText::parse("{\n  \"a\": ,\n}", document, JsonText::Syntax::Strict, error));
    // The value is missing where the comma stands: two spaces, three characters of key, a colon
    // and a space come before it.
    EXPECT_EQ(error.where, "line 2, column 8");
    EXPECT_EQ(error.message, "not valid JSON: Invalid value.");

    // Trailing commas in an array and an object, plus a comment, are each outside strict JSON.
    const std::string relaxed = "{\"a\": [1, 2,], // two\n \"b\": \"x\",}";
    EXPECT_FALSE(JsonText::parse(relaxed, document, JsonText::Syntax::Strict, error));
    // The document and error used by the failed parses are passed in again, so a success must
    // replace what they held.
    ASSERT_TRUE(JsonText::parse(relaxed, document, JsonText::Syntax::Relaxed, error)) << error.message;
    EXPECT_EQ(written(document), R"({"a":[1,2],"b":"x"})");
}

TEST(JsonText, GivesTheSameDocumentAsRapidJsonItself) {
    // The two large numbers are the biggest unsigned values of 32 and 64 bits, where a wrong
    // choice of number type would show.
    const std::string text = R"({"board": {"tiles": [["X", "O"], ["1", "2"]]}, "n": -3, "u": 4294967295,
        "big": 18446744073709551615, "f": 0.25, "t": true, "z": null, "s": "\u00e9\t"})";
    rapidjson::Document plain;
    // RapidJSON's own result serves as the reference.
    plain.Parse(text.c_str(), text.size());
    rapidjson::Document ours;
    JsonText::Error error;
    ASSERT_TRUE(JsonText::parse(text, ours, JsonText::Syntax::Strict, error));
    EXPECT_EQ(written(ours), written(plain));
    EXPECT_TRUE(ours["u"].IsUint());
    EXPECT_TRUE(ours["big"].IsUint64());
}

}  // namespace
