/*
 * Turns the text of an input script into a list of entries, and writes touches and back keys as
 * lines in the same form, so that a recording can be read back. Loading reads the whole file under
 * a size cap and hands the text to the parser, which works line by line and stops at the first bad
 * one with a message naming file and line. Entries stay in the order of the text, and their frames
 * are not compared with each other.
 */
#include "tools/bot/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/NumberText.h"
#include "engine/files/FileUtils.h"

namespace {

// A script of a long game is a few hundred kilobytes; more is not a script.
constexpr std::uintmax_t kMaxBytes = 16u << 20;

// Keys are plain names: they go into the store as they are.
bool isPlainKey(const std::string& key) {
    // Ranges are spelled out instead of using isalnum, so the locale cannot widen what counts as a
    // letter.
    if (key.empty() || key.size() > 64) return false;
    for (char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

template <class T>
bool number(const std::string& text, T& out) {
    return engine::parseNumber(text, out);
}

bool point(const std::string& text, float& out) {
    double value = 0;
    // The finite test has to stand beside the range test: NaN compares false with any limit and
    // would pass. `out` is written only on success.
    if (!number(text, value) || !std::isfinite(value) || std::fabs(value) > 100000) return false;
    out = static_cast<float>(value);
    return true;
}

}  // namespace

const char* InputScript::phaseName(Entry::Kind phase) {
    switch (phase) {
        case Entry::Kind::Began:
            return "began";
        case Entry::Kind::Moved:
            return "moved";
        case Entry::Kind::Ended:
            return "ended";
        default:
            return "?";
    }
}

std::string InputScript::touchLine(long long frame, Entry::Kind phase, engine::Vec2 at) {
    char line[96];
    // Nine significant digits are enough to get the same float back when the line is read.
    std::snprintf(line, sizeof line, "%lld %s %.9g %.9g", frame, phaseName(phase), at.x, at.y);
    return line;
}

std::string InputScript::backLine(long long frame) {
    return std::to_string(frame) + " back";
}

// Takes the maximum over all entries, since a later line may name an earlier frame. With no
// entries, or only `set` lines, the result is -1.
long long InputScript::lastFrame() const {
    long long last = -1;
    for (const Entry& entry : m_entries) {
        long long end = entry.frame;
        switch (entry.kind) {
            case Entry::Kind::Set:
                // A `set` has no frame, so it must not count; this `continue` goes on with the
                // loop, not just out of the switch.
                continue;
            case Entry::Kind::Swap:
            case Entry::Kind::Prop:
                // These gestures go on after the frame they are written for: a swap at frame 100
                // counts until 102, a press at 100 until 101.
                end += 2;
                break;
            case Entry::Kind::Press:
                end += 1;
                break;
            default:
                break;
        }
        if (end > last) last = end;
    }
    return last;
}

bool InputScript::parse(const std::string& text, const std::string& file, InputScript& out,
                        std::string& error) {
    out.m_file = file;
    // Whatever `out` held is dropped first. After a failure it keeps the entries read before the
    // bad line, so the return value has to be checked.
    out.m_entries.clear();
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        error = file + ":" + std::to_string(lineNumber) + ": " + what;
        return false;
    };
    while (std::getline(lines, raw)) {
        // Counted before blank and comment lines are skipped, so messages give the line as an
        // editor shows it.
        ++lineNumber;
        const std::size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.resize(hash);
        std::istringstream in(raw);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        if (words.empty()) continue;
        Entry entry;
        entry.line = lineNumber;
        if (words[0] == "dump") {
            if (words.size() != 2 || !number(words[1], entry.frame) || entry.frame < 0)
                return fail("'dump' needs one frame number, 0 or more");
            entry.kind = Entry::Kind::Dump;
            out.m_entries.push_back(entry);
            continue;
        }
        if (words[0] == "set") {
            if (words.size() != 3) return fail("'set' needs a key and a whole number");
            if (!isPlainKey(words[1]))
                return fail("'" + words[1] + "' is not a store key (letters, digits, '_')");
            if (!number(words[2], entry.value)) return fail("'" + words[2] + "' is not a whole number");
            entry.kind = Entry::Kind::Set;
            entry.key = words[1];
            out.m_entries.push_back(entry);
            continue;
        }
        // Has to come after `dump` and `set`, the two kinds of line that begin with a word instead
        // of a frame.
        if (!number(words[0], entry.frame) || entry.frame < 0)
            return fail("a line starts with a frame number, 'dump' or 'set', not '" + words[0] + "'");
        if (words.size() < 2) return fail("frame " + words[0] + " says nothing to do");
        const std::string& what = words[1];
        if (what == "began" || what == "moved" || what == "ended") {
            if (words.size() != 4 || !point(words[2], entry.point.x) || !point(words[3], entry.point.y))
                return fail("'" + what + "' needs the x and y of the touch, in points");
            entry.kind = what == "began"   ? Entry::Kind::Began
                         : what == "moved" ? Entry::Kind::Moved
                                           : Entry::Kind::Ended;
        } else if (what == "swap") {
            if (words.size() != 6 || !number(words[2], entry.row) || !number(words[3], entry.col) ||
                !number(words[4], entry.row2) || !number(words[5], entry.col2))
                return fail("'swap' needs the row and column of a piece and of its neighbour");
            // Row and column distances are added: 3 4 to 3 5 gives 1 and passes, while a diagonal
            // gives 2 and the same cell 0, both refused.
            if (std::abs(entry.row - entry.row2) + std::abs(entry.col - entry.col2) != 1)
                return fail("'swap' needs two neighbouring positions (one row or one column apart)");
            entry.kind = Entry::Kind::Swap;
        } else if (what == "prop") {
            // The number must be read before its range is tested; `press` reuses `tag` without a
            // range.
            if (words.size() != 5 || !number(words[2], entry.tag) || entry.tag < 1 || entry.tag > 4 ||
                !number(words[3], entry.row) || !number(words[4], entry.col))
                return fail("'prop' needs the prop (1 to 4) and the row and column it is aimed at");
            entry.kind = Entry::Kind::Prop;
        } else if (what == "press") {
            if (words.size() != 3 || !number(words[2], entry.tag))
                return fail("'press' needs the tag of a button, a whole number");
            entry.kind = Entry::Kind::Press;
        } else if (what == "back") {
            if (words.size() != 2) return fail("'back' takes nothing more");
            entry.kind = Entry::Kind::Back;
        } else {
            return fail("'" + what + "' is not began, moved, ended, swap, prop, press or back");
        }
        out.m_entries.push_back(entry);
    }
    return true;
}

bool InputScript::load(const std::string& path, InputScript& out, std::string& error) {
    std::string text, why;
    // A file that cannot be read leaves `out` as it was, unlike a parse error.
    if (!engine::FileUtils::readFile(path, text, kMaxBytes, why)) {
        error = path + ": cannot read the input file (" + why + ")";
        return false;
    }
    return parse(text, path, out, error);
}
