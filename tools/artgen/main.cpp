// cook-artgen: draws the game's art from code and writes it into a content folder.
//
//   cook-artgen --out DIR       write every file (DIR is usually content/)
//   cook-artgen --check DIR     exit 1 and list the files under DIR that differ from what it makes
//   cook-artgen --sheets DIR    also write contact sheets (PNG) for looking at the art
//   cook-artgen --only NAME     run only the part NAME (repeatable); --list names the parts
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "tools/artgen/canvas/ArtRegistry.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: cook-artgen [--out DIR] [--check DIR] [--sheets DIR] [--only NAME]... [--list]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, check, sheets;
    std::set<std::string> only;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string name;
        if (arg == "--out") {
            if (!value(out)) return usage();
        } else if (arg == "--check") {
            if (!value(check)) return usage();
        } else if (arg == "--sheets") {
            if (!value(sheets)) return usage();
        } else if (arg == "--only") {
            if (!value(name)) return usage();
            only.insert(name);
        } else if (arg == "--list") {
            list = true;
        } else {
            return usage();
        }
    }
    const auto modules = artgen::ArtRegistry::instance().modules();
    if (list) {
        for (const auto& m : modules) std::printf("%s\n", m.name.c_str());
        return 0;
    }
    if (out.empty() && check.empty() && sheets.empty()) return usage();
    for (const std::string& name : only) {
        bool known = false;
        for (const auto& m : modules) known = known || m.name == name;
        if (!known) {
            std::fprintf(stderr, "cook-artgen: no part named %s (see --list)\n", name.c_str());
            return 2;
        }
    }

    artgen::ArtOutput output;
    for (const auto& m : modules)
        if (only.empty() || only.count(m.name)) m.generate(output);
    if (!output.errors().empty()) {
        for (const std::string& e : output.errors()) std::fprintf(stderr, "cook-artgen: %s\n", e.c_str());
        return 1;
    }

    std::string error;
    if (!out.empty() && !output.writeTo(out, error)) {
        std::fprintf(stderr, "cook-artgen: %s\n", error.c_str());
        return 1;
    }
    if (!sheets.empty() && !output.writeSheetsTo(sheets, error)) {
        std::fprintf(stderr, "cook-artgen: %s\n", error.c_str());
        return 1;
    }
    if (!check.empty()) {
        auto differ = output.differences(check);
        for (const std::string& path : differ) std::printf("differs: %s\n", path.c_str());
        if (!differ.empty()) {
            std::fprintf(stderr, "cook-artgen: %zu of %zu files under %s differ; run cook-artgen --out %s\n",
                         differ.size(), output.files().size(), check.c_str(), check.c_str());
            return 1;
        }
        std::printf("cook-artgen: %zu files under %s are up to date\n", output.files().size(), check.c_str());
    }
    return 0;
}
