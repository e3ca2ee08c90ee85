// The JSON parser every reader goes through, in both syntaxes, and the cursor the engine's readers
// walk documents with: every value visited, every accessor tried.
#include <functional>

#include "engine/files/JsonCursor.h"
#include "engine/files/JsonText.h"
#include "fuzz/FuzzSupport.h"

namespace {

void visit(const engine::JsonCursor& value, int depth) {
    if (depth > 200) __builtin_trap();  // the parser's limit must hold
    for (const std::string& key : value.keys()) {
        value.string(key.c_str());
        value.number(key.c_str(), 0, -1e9, 1e9);
        value.integer(key.c_str(), 0, -1000, 1000);
        value.boolean(key.c_str(), false);
        double pair[2];
        value.pair(key.c_str(), pair);
        std::vector<double> numbers;
        value.numbers(key.c_str(), 0, 8, -1e6, 1e6, numbers);
        value.dataPath(key.c_str());
        visit(value.member(key.c_str()), depth + 1);
    }
    for (const engine::JsonCursor& element : value.elements()) visit(element, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cookfuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = cookfuzz::text(data, size);
    rapidjson::Document document;
    engine::JsonText::Error error;
    engine::JsonText::parse(text, document, engine::JsonText::Syntax::Strict, error);
    engine::JsonCursor cursor = engine::JsonCursor::parse(text, "fuzz.json");
    if (cursor.ok()) visit(cursor, 0);
    return 0;
}
