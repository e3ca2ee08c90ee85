// cook-check: checks the game's data files with the game's own loaders.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/cook-check/ContentChecker.h"

#ifndef COOK_DEFAULT_CONTENT_DIR
#define COOK_DEFAULT_CONTENT_DIR "content"
#endif

namespace {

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
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--data" && i + 1 < argc) {
            options.dataDir = argv[++i];
        } else if (arg == "--no-art") {
            options.checkArt = false;
            options.checkPlayedArt = false;
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            std::fprintf(stderr, "cook-check: unknown option '%s'\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }
    ContentChecker checker(options);
    ContentChecker::Status status = checker.run();
    const CheckReport& report = checker.report();
    for (const CheckReport::Problem& problem : report.problems())
        if (!quiet || problem.severity == CheckReport::Severity::Error)
            std::printf("%s\n", problem.line().c_str());
    std::fprintf(stderr, "cook-check: %s: %d error(s), %d warning(s)\n", options.dataDir.c_str(),
                 report.errorCount(), report.warningCount());
    return status;
}
