/*
 * Keeps problems in the order they are found and formats each as one line; errors are counted as
 * they are added, and the warning count is the rest of the list.
 */
#include "tools/cook-check/CheckReport.h"

std::string CheckReport::Problem::line() const {
    std::string text = file + ": ";
    if (!where.empty()) text += where + ": ";
    text += severity == Severity::Error ? "error: " : "warning: ";
    return text + message;
}

void CheckReport::error(const std::string& file, const std::string& where, const std::string& message) {
    problems_.push_back({Severity::Error, file, where, message});
    ++errors_;
}

void CheckReport::warning(const std::string& file, const std::string& where, const std::string& message) {
    problems_.push_back({Severity::Warning, file, where, message});
}
