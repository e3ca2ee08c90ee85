#pragma once

#include <string>
#include <vector>

// The problems found in a data folder, one per line: "FILE: where: error: message".
class CheckReport {
public:
    enum class Severity { Warning, Error };

    struct Problem {
        Severity severity;
        std::string file;   // relative to the data folder
        std::string where;  // "row 4, column 7 (removeTo)" or a JSON path; "" for the whole file
        std::string message;
        std::string line() const;
    };

    // The text in double quotes, as messages cite data.
    static std::string quote(const std::string& text) { return "\"" + text + "\""; }

    void error(const std::string& file, const std::string& where, const std::string& message);
    void warning(const std::string& file, const std::string& where, const std::string& message);

    const std::vector<Problem>& problems() const { return problems_; }
    int errorCount() const { return errors_; }
    int warningCount() const { return static_cast<int>(problems_.size()) - errors_; }

private:
    std::vector<Problem> problems_;
    int errors_ = 0;
};
