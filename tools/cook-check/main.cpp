// cook-check: checks the game's data files with the game's own loaders.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "tools/cli/CliParse.h"
#include "tools/cook-check/ContentChecker.h"

#ifndef COOK_DEFAULT_CONTENT_DIR
// Used only if the build does not define the folder; being relative, it depends on the directory
// the tool is started from.
#define COOK_DEFAULT_CONTENT_DIR "content"
#endif

namespace {

// The caller picks the stream: stdout when help was asked for, stderr after a bad command line.
void usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: cook-check [--data DIR] [--no-art] [--quiet]\n"
                 "  --data DIR  the data folder to check (default: %s)\n"
                 "  --no-art    skip the art: the files the data names, the movements, layout widgets and\n"
                 "              animations the game plays, the atlases and fonts\n"
                 "  --quiet     print errors only\n"
                 "One line per problem: FILE: where: error|warning: message.\n"
                 "Exit status: 0 no errors, 1 errors, 2 the data folder cannot be read.\n",
                 COOK_DEFAULT_CONTENT_DIR);
}

}  // namespace

int main(int argc, char** argv) {
    ContentChecker::Options options{COOK_DEFAULT_CONTENT_DIR, true, true};
    bool quiet = false, noArt = false, help = false;
    CLI::App app;
    // A repeated option takes its last value, so "--data a --data b" checks b. This must precede
    // the add_option and add_flag calls, which copy the defaults when they run.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    CliParse::addHelp(app, help);
    app.add_option("--data", options.dataDir);
    // Refuses a value on the flag, as in "--no-art=false".
    app.add_flag("--no-art", noArt)->disable_flag_override();
    app.add_flag("--quiet", quiet)->disable_flag_override();
    std::string error;
    switch (CliParse::parse(app, argc, argv, {{"--data", "a folder"}}, help, error)) {
        case CliParse::Outcome::Help:
            usage(stdout);
            return 0;
        case CliParse::Outcome::Error:
            std::fprintf(stderr, "cook-check: %s\n", error.c_str());
            usage(stderr);
            return 2;
        case CliParse::Outcome::Run:
            break;
    }
    // One switch clears both art settings.
    if (noArt) {
        options.checkArt = false;
        options.checkPlayedArt = false;
    }
    ContentChecker checker(options);
    ContentChecker::Status status = checker.run();
    const CheckReport& report = checker.report();
    // --quiet filters only these lines; the summary below still counts the warnings.
    for (const CheckReport::Problem& problem : report.problems())
        if (!quiet || problem.severity == CheckReport::Severity::Error)
            std::printf("%s\n", problem.line().c_str());
    // The summary goes to stderr, so stdout carries nothing but the problem lines.
    std::fprintf(stderr, "cook-check: %s: %d error(s), %d warning(s)\n", options.dataDir.c_str(),
                 report.errorCount(), report.warningCount());
    return status;
}
