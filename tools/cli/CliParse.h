#pragma once

#include <map>
#include <string>

namespace CLI {
class App;
}

// The tools' command lines, read by CLI11 with the project's conventions: options are written
// --name VALUE or --name=VALUE, help is asked for with --help or -h, and a mistake comes back as one
// message in the tool's own words, naming the option: "--frames needs a number" for a value left
// out (`needs` says what each option takes), "--headless takes no value" for a flag given one,
// "unknown option '--frobnicate'" for anything the tool does not know. What the values mean is
// checked by the tool itself afterwards, with messages of its own.
class CliParse {
public:
    enum class Outcome { Run, Help, Error };

    // Declares --help and -h on `app` (and its subcommands) in place of CLI11's own; call it before
    // the options are parsed. `help` is set when either is given.
    static void addHelp(CLI::App& app, bool& help);
    static Outcome parse(CLI::App& app, int argc, char** argv,
                         const std::map<std::string, std::string>& needs, bool& help, std::string& error);
};
