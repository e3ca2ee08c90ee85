/*
 * Turns separator-delimited text into rows of cells that are then looked up by row and column.
 * Text from a file or from memory takes the same path: it is cut at line feeds, each non-empty
 * line is cut into fields by a quoted or a plain scanner, and the row is stored with its source
 * line number. Rows accumulate over repeated calls, and the rows and line numbers stay parallel.
 */
#include "Classes/data/HCSVFile.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace {

// Returned by reference for cells that do not exist, so it has to outlive the call; a local string
// would dangle.
const std::string kEmpty;

// Calls fn(start, length) for every non-empty piece of `text` between occurrences of `ch`.
template <typename Fn>
void forEachPiece(const std::string& text, char ch, Fn fn) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(ch, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) fn(start, end - start);
        // After the last piece, end is text.size(), so this moves start past the size and ends the
        // loop.
        start = end + 1;
    }
}

}  // namespace

HCSVFile::HCSVFile(std::string separators) : separators_(std::move(separators)) {}

bool HCSVFile::openFile(const std::string& path) {
    std::string text;
    if (!engine::FileUtils::getInstance().getContents(path, text)) {
        engine::Log::error("%s: cannot read the file", path.c_str());
        return false;
    }
    path_ = path;
    appendText(text);
    return true;
}

void HCSVFile::appendText(const std::string& text) {
    std::vector<std::string> fields;
    int line = linesRead_ + 1;
    std::size_t counted = 0;
    forEachPiece(text, '\n', [&](std::size_t start, std::size_t length) {
        // Counts the line feeds since the previous piece, those of blank lines included: "a\n\nb"
        // numbers its two rows 1 and 3.
        for (; counted < start; ++counted)
            if (text[counted] == '\n') ++line;
        int n = split(fields, text.substr(start, length));
        rows_.push_back(fields);
        lineNumbers_.push_back(line);
        if (n > colCount_) colCount_ = n;
    });
    for (; counted < text.size(); ++counted)
        if (text[counted] == '\n') ++line;
    linesRead_ = line - 1;
}

const std::string& HCSVFile::getData(int row, int col) const {
    if (row < 0 || row >= getRowCount()) return kEmpty;
    const std::vector<std::string>& cells = rows_[row];
    if (col < 0 || col >= static_cast<int>(cells.size())) return kEmpty;
    return cells[col];
}

int HCSVFile::getLineNumber(int row) const {
    if (row < 0 || row >= getRowCount()) return 0;
    return lineNumbers_[row];
}

int HCSVFile::split(std::vector<std::string>& fields, const std::string& line) const {
    fields.clear();
    if (line.empty()) return 0;
    std::size_t pos = 0;
    for (;;) {
        std::string field;
        // pos is always inside the line here: an empty line has already returned, and a separator
        // at the very end leaves the loop below.
        std::size_t end = (line[pos] == '"') ? advquoted(line, field, pos + 1) : advplain(line, field, pos);
        fields.push_back(std::move(field));
        if (end >= line.size()) break;
        pos = end + 1;
        // A separator at the very end still adds a last, empty field.
        if (pos == line.size()) {
            fields.emplace_back();
            break;
        }
    }
    return static_cast<int>(fields.size());
}

std::size_t HCSVFile::advplain(const std::string& line, std::string& field, std::size_t pos) const {
    std::size_t end = pos;
    while (end < line.size() && !isSeparator(line[end])) ++end;
    field.assign(line, pos, end - pos);
    return end;
}

std::size_t HCSVFile::advquoted(const std::string& line, std::string& field, std::size_t pos) const {
    field.clear();
    std::size_t i = pos;
    for (; i < line.size(); ++i) {
        if (line[i] == '"') {
            if (i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
                continue;
            }
            // Closing quote: the rest up to the next separator belongs to the field as it stands.
            std::size_t end = i + 1;
            while (end < line.size() && !isSeparator(line[end])) ++end;
            field.append(line, i + 1, end - i - 1);
            return end;
        }
        // Separators inside the quotes also arrive here and are kept as text.
        field += line[i];
    }
    // Without a closing quote the field takes the rest of the line, and the returned position
    // makes split() stop.
    return i;
}

void HCSVFile::StringSplit(const std::string& text, std::vector<std::string>& parts, char ch) {
    forEachPiece(text, ch,
                 [&](std::size_t start, std::size_t length) { parts.push_back(text.substr(start, length)); });
}
