/*
 * Wraps CLI11 so that a command line ends as run, help or one error message. addHelp() must come
 * first: it lets unknown options through, and parse() then reports the first of them itself.
 */
#include "tools/cli/CliParse.h"

#include <CLI/CLI.hpp>

namespace {

// The option a CLI11 message begins with ("--frames: 1 required INT missing").
std::string leadingOption(const std::string& message) {
    // Cuts at the first colon or space; with neither, the whole message is returned.
    const std::size_t end = message.find_first_of(": ");
    return message.substr(0, end);
}

}  // namespace

void CliParse::addHelp(CLI::App& app, bool& help) {
    // Called without a name, this removes CLI11's built-in help flag, which would otherwise end
    // parsing with an exception.
    app.set_help_flag();
    app.add_flag("-h,--help", help)->disable_flag_override();
    app.allow_extras();
    for (CLI::App* sub : app.get_subcommands({})) addHelp(*sub, help);
}

CliParse::Outcome CliParse::parse(CLI::App& app, int argc, char** argv,
                                  const std::map<std::string, std::string>& needs, bool& help,
                                  std::string& error) {
    // CLI11 takes "--name=" for a value left out; here it is the empty value, as "--name ''" is.
    std::vector<std::string> args;
    // CLI11 expects a vector of arguments in reverse order, so an empty value goes in before its
    // name: "--date= --seed 7" becomes "7", "--seed", "", "--date".
    for (int i = argc - 1; i >= 1; --i) {
        std::string arg = argv[i] ? argv[i] : "";
        if (arg.size() > 3 && arg.rfind("--", 0) == 0 && arg.back() == '=' &&
            arg.find('=') == arg.size() - 1) {
            args.push_back("");
            arg.pop_back();
        }
        args.push_back(arg);
    }
    try {
        app.parse(args);
    } catch (const CLI::ArgumentMismatch& e) {
        const std::string what = e.what();
        std::string option = leadingOption(what);
        // `needs` is keyed with the dashes, so a bare name gets them back before the lookup.
        if (option.rfind("-", 0) != 0) option = (option.size() == 1 ? "-" : "--") + option;
        if (what.find("disallowed flag override") != std::string::npos) {
            error = option + " takes no value";
        } else if (auto it = needs.find(option); it != needs.end()) {
            error = option + " needs " + it->second;
        } else {
            error = what;
        }
        return Outcome::Error;
    } catch (const CLI::ParseError& e) {
        error = e.what();
        return Outcome::Error;
    }
    // Help wins over unknown options, but not over the parse errors above.
    if (help) return Outcome::Help;
    const std::vector<std::string> extras = app.remaining(true);
    if (!extras.empty()) {
        error = "unknown option '" + extras.front() + "'";
        return Outcome::Error;
    }
    return Outcome::Run;
}
