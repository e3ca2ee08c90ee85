#pragma once

#include <string>
#include <vector>

// Reads one comma-separated text file shipped with the game into rows of text cells. Lines are cut
// at line feeds (blank lines are skipped, a carriage return is kept as data); a field may be quoted
// with double quotes, a doubled quote inside quotes standing for one quote.
class HCSVFile {
public:
    explicit HCSVFile(std::string separators);

    // Reads the file through the engine's file lookup and appends its rows. False when the file
    // cannot be read (the reader then stays as it was; the error is logged).
    bool openFile(const std::string& path);
    // Appends the rows of a text already in memory.
    void appendText(const std::string& text);

    // The cell's text, or "" when the row or the column does not exist.
    const std::string& getData(int row, int col) const;
    int getRowCount() const { return static_cast<int>(rows_.size()); }
    // The largest number of fields in any row, header included.
    int getColCount() const { return colCount_; }
    // The line of the file (counted from 1) that a row came from; 0 when the row does not exist.
    int getLineNumber(int row) const;
    const std::string& getPath() const { return path_; }

    // Cuts one line into fields; returns the number of fields.
    int split(std::vector<std::string>& fields, const std::string& line) const;
    // Cuts a text at one character, dropping empty pieces.
    static void StringSplit(const std::string& text, std::vector<std::string>& parts, char ch);

private:
    // Field scanners: start at `pos` (after the opening quote for a quoted field), store the
    // field, return the position where it ended (a separator or the end of the line).
    std::size_t advquoted(const std::string& line, std::string& field, std::size_t pos) const;
    std::size_t advplain(const std::string& line, std::string& field, std::size_t pos) const;
    bool isSeparator(char c) const { return separators_.find(c) != std::string::npos; }

    std::string separators_;
    std::string path_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<int> lineNumbers_;
    int colCount_ = 0;
    int linesRead_ = 0;
};
