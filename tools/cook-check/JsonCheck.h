#pragma once

#include <rapidjson/document.h>

#include <string>

#include "tools/cook-check/CheckReport.h"

// Small helpers for the checks of JSON files: reading, member lookup and JSON paths.
class JsonCheck {
public:
    using Value = rapidjson::Value;

    // Reads and parses a file of the data folder; false, with an error in the report, when it
    // cannot be read or is not valid JSON.
    static bool load(const std::string& file, rapidjson::Document& document, CheckReport& report);

    static const Value* member(const Value& object, const std::string& key);
    // "/a/b" + "c" → "/a/b/c" (with "~" and "/" escaped as JSON paths want).
    static std::string path(const std::string& base, const std::string& key);
    static std::string path(const std::string& base, rapidjson::SizeType index);

    // The value as an integer when it is one (no fractions); `out` is left alone otherwise.
    static bool intValue(const Value* value, int& out);
    static bool isNumber(const Value* value) { return value && value->IsNumber(); }
    static const char* typeName(const Value& value);
    // A number as written: whole numbers in full, others in the shortest form.
    static std::string numberText(const Value& value);
};
