/*
 * Loads JSON files strictly and answers small questions about their values, so that a checker can
 * tell a missing member from one of the wrong type and cite its place. load reports its own
 * failures; the other helpers only return answers and leave the wording to the caller.
 */
#include "tools/cook-check/JsonCheck.h"

#include <cstdio>

#include "engine/files/FileUtils.h"
#include "engine/files/JsonText.h"

bool JsonCheck::load(const std::string& file, rapidjson::Document& document, CheckReport& report) {
    std::string text;
    if (!engine::FileUtils::getInstance().getContents(file, text)) {
        report.error(file, "", "cannot read the file");
        return false;
    }
    engine::JsonText::Error error;
    if (!engine::JsonText::parse(text, document, engine::JsonText::Syntax::Strict, error)) {
        report.error(file, error.where, error.message);
        return false;
    }
    return true;
}

const JsonCheck::Value* JsonCheck::member(const Value& object, const std::string& key) {
    if (!object.IsObject()) return nullptr;
    // StringRef points at the key's characters without copying them, which is enough because the
    // name is used only for this lookup.
    Value name(rapidjson::StringRef(key.data(), key.size()));
    auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

std::string JsonCheck::path(const std::string& base, const std::string& key) {
    std::string escaped;
    // One pass over the original key keeps the new "~" signs from being escaped again: "a/b~c"
    // becomes "a~1b~0c".
    for (char c : key) {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return base + "/" + escaped;
}

std::string JsonCheck::path(const std::string& base, rapidjson::SizeType index) {
    return base + "/" + std::to_string(index);
}

bool JsonCheck::intValue(const Value* value, int& out) {
    // A null pointer, as member returns for a missing key, counts as no integer, and so does 3.0,
    // which is parsed as a double.
    if (!value || !value->IsInt()) return false;
    out = value->GetInt();
    return true;
}

std::string JsonCheck::numberText(const Value& value) {
    // Unsigned is tried second, for values above the signed range. The rest get six significant
    // digits: 0.5 stays "0.5", 1234567.5 becomes "1.23457e+06".
    if (value.IsInt64()) return std::to_string(value.GetInt64());
    if (value.IsUint64()) return std::to_string(value.GetUint64());
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value.GetDouble());
    return buffer;
}

const char* JsonCheck::typeName(const Value& value) {
    switch (value.GetType()) {
        case rapidjson::kNullType:
            return "null";
        case rapidjson::kFalseType:
        case rapidjson::kTrueType:
            return "a boolean";
        case rapidjson::kObjectType:
            return "an object";
        case rapidjson::kArrayType:
            return "an array";
        case rapidjson::kStringType:
            return "a text";
        case rapidjson::kNumberType:
            return value.IsInt() ? "an integer" : "a number";
    }
    return "a value";
}
