#include "tools/cook-check/JsonCheck.h"

#include <rapidjson/error/en.h>

#include "Classes/data/CookStringUtil.h"
#include "engine/files/FileUtils.h"

bool JsonCheck::load(const std::string& file, rapidjson::Document& document, CheckReport& report) {
    std::string text;
    if (!engine::FileUtils::getInstance().getContents(file, text)) {
        report.error(file, "", "cannot read the file");
        return false;
    }
    document.Parse(text.data(), text.size());
    if (document.HasParseError()) {
        report.error(file, CookStringUtil::lineAndColumn(text, document.GetErrorOffset()),
                     std::string("not valid JSON: ") + rapidjson::GetParseError_En(document.GetParseError()));
        return false;
    }
    return true;
}

const JsonCheck::Value* JsonCheck::member(const Value& object, const std::string& key) {
    if (!object.IsObject()) return nullptr;
    Value name(rapidjson::StringRef(key.data(), key.size()));
    auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

std::string JsonCheck::path(const std::string& base, const std::string& key) {
    std::string escaped;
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
    if (!value || !value->IsInt()) return false;
    out = value->GetInt();
    return true;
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
