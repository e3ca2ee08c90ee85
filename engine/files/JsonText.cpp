/*
 * Parses JSON text by streaming the reader's events through a depth counter into a RapidJSON
 * document. JsonText::parse() picks the syntax, parseWith() connects reader, counter and document,
 * and a refusal comes back as an offset that is turned into a line, a column and a message. The
 * counter is what bounds the recursion: the reader descends one call level for each open array or
 * object.
 */
#include "engine/files/JsonText.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace engine {

namespace {

// Hands every event on to the document, refusing an array or object that would nest too deeply.
class DepthLimit {
public:
    explicit DepthLimit(rapidjson::Document& document) : document_(document) {}

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned i) { return document_.Uint(i); }
    bool Int64(int64_t i) { return document_.Int64(i); }
    bool Uint64(uint64_t i) { return document_.Uint64(i); }
    bool Double(double d) { return document_.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) {
        return document_.RawNumber(s, n, copy);
    }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return document_.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return document_.Key(s, n, copy); }
    // enter() runs first, so the document never receives the start of an object that is refused.
    bool StartObject() { return enter() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        // Leaving lowers the count, which therefore measures nesting and not the number of
        // objects: a thousand side by side in one array reach depth 2.
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return enter() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return document_.EndArray(elements);
    }

    bool tooDeep() const { return tooDeep_; }

private:
    bool enter() {
        // With a limit of 100, the 100th open bracket passes and the 101st is refused. Returning
        // false makes the reader stop at once, before it descends further.
        if (++depth_ <= JsonText::kMaxDepth) return true;
        // The reader reports any handler's refusal as a general termination error; this flag lets
        // parse() name the real cause.
        tooDeep_ = true;
        return false;
    }

    rapidjson::Document& document_;
    unsigned depth_ = 0;
    bool tooDeep_ = false;
};

// The reader takes its flags as a template argument, so each syntax needs its own instantiation.
template <unsigned kFlags>
rapidjson::ParseResult parseWith(const std::string& text, rapidjson::Document& document, bool& tooDeep) {
    // The same stream as Document::Parse(text, length) reads.
    rapidjson::MemoryStream memory(text.data(), text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(memory);
    rapidjson::ParseResult result;
    auto generate = [&](rapidjson::Document& target) {
        DepthLimit limit(target);
        rapidjson::Reader reader;
        result = reader.Parse<kFlags>(input, limit);
        tooDeep = limit.tooDeep();
        // Populate() takes over the built value only when this returns true; otherwise the
        // document keeps the null set below.
        return !result.IsError();
    };
    document.SetNull();
    document.Populate(generate);
    return result;
}

}  // namespace

bool JsonText::parse(const std::string& text, rapidjson::Document& document, Syntax syntax, Error& error) {
    bool tooDeep = false;
    const rapidjson::ParseResult result =
        syntax == Syntax::Relaxed
            ? parseWith<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(text, document,
                                                                                             tooDeep)
            : parseWith<rapidjson::kParseDefaultFlags>(text, document, tooDeep);
    if (!result.IsError()) return true;
    document.SetNull();
    // The reader stops just past the bracket that went too deep: point at the bracket.
    error.offset = tooDeep && result.Offset() > 0 ? result.Offset() - 1 : result.Offset();
    error.where = lineAndColumn(text, error.offset);
    error.message = tooDeep ? "nested too deeply (more than " + std::to_string(kMaxDepth) +
                                  " arrays and objects inside each other)"
                            : std::string("not valid JSON: ") + rapidjson::GetParseError_En(result.Code());
    return false;
}

std::string JsonText::lineAndColumn(const std::string& text, std::size_t offset) {
    long long line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace engine
