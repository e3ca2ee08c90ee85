#pragma once

#include <string>

// Draws charts with gnuplot (Debian's gnuplot-nox): runs `gnuplot` on a script and returns what it
// wrote to its standard output. The program is started directly, without a shell, and the script
// holds its data inline, so no name or path from outside ever reaches a command.
class Gnuplot {
public:
    // False with `error` when gnuplot cannot be run or fails (its messages in `error`).
    static bool run(const std::string& script, const std::string& scratchDir, std::string& output,
                    std::string& error);
    // An SVG document without its XML declaration, to be written inside a page.
    static std::string inlineSvg(const std::string& svg);
};
