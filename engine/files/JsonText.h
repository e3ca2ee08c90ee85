#pragma once

#include <cstddef>
#include <string>

#include <rapidjson/document.h>

namespace engine {

// The one way the game and its tools parse JSON text into a document. Nesting is limited, so that
// hostile files (150,000 "[" in a row) are refused with an error instead of overflowing the stack,
// both here and in the readers that walk the document recursively afterwards.
class JsonText {
public:
    // Arrays and objects inside each other; the game's own files nest fewer than ten.
    static constexpr unsigned kMaxDepth = 100;

    enum class Syntax {
        Strict,   // plain JSON
        Relaxed,  // also comments and trailing commas
    };

    struct Error {
        std::size_t offset = 0;
        std::string where;    // "line L, column C"
        std::string message;  // "not valid JSON: …" or "nested too deeply (…)"
    };

    // Parses `text` into `document`; false (and `document` null) when the text is refused.
    static bool parse(const std::string& text, rapidjson::Document& document, Syntax syntax, Error& error);
    // "line L, column C" of a byte offset in `text`, both counted from 1.
    static std::string lineAndColumn(const std::string& text, std::size_t offset);
};

}  // namespace engine
