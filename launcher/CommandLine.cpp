#include "launcher/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>

#include "Classes/app/CookGameInfo.h"
#include "engine/store/KeyValueStore.h"

namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// The same file named by two options (as given or through another path to it).
bool sameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    auto resolved = [](const std::string& p) {
        std::error_code e;
        fs::path full = fs::weakly_canonical(fs::absolute(p, e), e);
        return e ? fs::path(p) : full.lexically_normal();
    };
    return resolved(a) == resolved(b);
}

// A file the game writes must not be one it reads or another it writes: --dump over the script
// would overwrite it.
bool checkDistinctFiles(const CommandLine& out, std::string& error) {
    const std::pair<const char*, const std::string*> files[] = {{"--input", &out.input},
                                                                {"--dump", &out.dump},
                                                                {"--record", &out.record},
                                                                {"--analytics", &out.analytics},
                                                                {"--save", &out.savePath}};
    for (std::size_t i = 0; i < std::size(files); ++i)
        for (std::size_t j = i + 1; j < std::size(files); ++j) {
            const std::string& a = *files[i].second;
            const std::string& b = *files[j].second;
            if (a.empty() || b.empty() || !sameFile(a, b)) continue;
            error = std::string(files[i].first) + " and " + files[j].first + " name the same file '" + b +
                    "'; give each its own";
            return false;
        }
    return true;
}

}  // namespace

void CommandLine::printUsage(std::FILE* out, const std::string& program) {
    const char* name = program.c_str();
    // Continuation lines line up under the first option.
    const std::string indent(program.size() + 8, ' ');
    const char* more = indent.c_str();
    std::fprintf(out, "%s %s\n", CookGameInfo::name(), CookGameInfo::version());
    std::fprintf(out,
                 "usage: %s [--data DIR] [--save FILE] [--seed N] [--headless] [--frames N]\n"
                 "%s[--video-ready] [--screenshot FILE] [--level N] [--help]\n"
                 "       %s --headless --level N --autoplay [--seed S] [--bot random|greedy]\n"
                 "%s[--skip-tutorials] [--dump FILE] [--record FILE] [--frames N]\n"
                 "       %s --headless --level N --seed S --input FILE [--dump FILE] [--frames N]\n",
                 name, more, name, more, name);
    std::fprintf(
        out,
        "  --data DIR     the folder the game's files are read from (default: the content/\n"
        "                 folder of the source tree)\n"
        "  --save FILE    the player's saved data, an SQLite database (default: store.sqlite3\n"
        "                 in the data folder, $XDG_DATA_HOME/cookmatch or ~/.local/share/cookmatch)\n"
        "  --seed N       seed of the game's random numbers, a whole number (default: from the\n"
        "                 clock; the seed used is logged, so a run can be repeated)\n"
        "  --headless     run without a window or sound, at a fixed 1/60 s step\n"
        "  --frames N     stop after N frames (headless default: 60)\n"
        "  --video-ready  pretend a rewarded video is always ready; playing it pays coins after a\n"
        "                 short delay (also the setting video_ready in settings.conf)\n"
        "  --screenshot FILE  write the last frame (of --frames, default 1) to a PNG at the\n"
        "                 design size; draws off-screen when there is no display\n"
        "  --level N      play level N, from its objectives intro\n"
        "  --autoplay     a bot plays the level once, to its end, as fast as it can, and prints one\n"
        "                 JSON line: level, seed, bot, result (win, lose or stuck), score, stars,\n"
        "                 moves_used, limit_left, frames, simulated_seconds, wall_ms; exit status 3\n"
        "                 when it got stuck. The save is not touched unless --save is given\n"
        "  --bot KIND     greedy (clears the most, makes the best special; the default) or random\n"
        "  --skip-tutorials  the bot presses a tutorial's skip button as soon as it shows (it\n"
        "                 still taps the texts away); by default it takes the lessons\n"
        "  --input FILE   play the script FILE, one entry a line, FRAME counted from the start:\n"
        "                   FRAME began|moved|ended X Y   a touch, in design points\n"
        "                   FRAME swap ROW COL ROW2 COL2  a swap of two neighbouring pieces\n"
        "                   FRAME prop TYPE ROW COL       a prop (1 hammer, 2 shovel, 3 missile,\n"
        "                                                 4 bottle) dragged onto a cell\n"
        "                   FRAME press TAG               a tap on the button tagged TAG on the\n"
        "                                                 screen shown (50020 restart, 50013 next ...)\n"
        "                   FRAME back                    the back key\n"
        "                   dump FRAME    set KEY NUMBER  the state at FRAME; a store entry first\n"
        "                 The run follows the game wherever the script leads it (a retry, the next\n"
        "                 level, the main menu) and ends once the script is over and the game is at\n"
        "                 rest, when the game closes, or at --frames. It prints the line of\n"
        "                 --autoplay for the level played last, with result win, lose, playing\n"
        "                 (its board at rest) or menu\n"
        "  --dump FILE    write the state (score, stars, limit, objectives, the three grids) as one\n"
        "                 JSON object a line, at the frames the input lists and at the end (on the\n"
        "                 main menu: the level as it was left)\n"
        "  --record FILE  write every touch and back key in the --input format (with --autoplay, or\n"
        "                 on the desktop with --level), to replay it with the same seed\n"
        "                 (the format: docs/formats/input.md)\n"
        "  --analytics FILE  append the analytics events to FILE (default: analytics.log in the\n"
        "                 data folder; runs on a save of their own in memory write none unless given)\n"
        "  --help         show this help\n"
        "Settings (settings.conf in the data folder, lines 'name = value'): scramble_key,\n"
        "analytics_app_key, video_ready, video_reward_coins, video_delay_seconds.\n"
        "Analytics events are appended to analytics.log in the data folder.\n");
}

CommandLine::Outcome CommandLine::parse(int argc, char** argv, CommandLine& out, std::string& error) {
    namespace fs = std::filesystem;
    if (argc > 0 && argv[0] && argv[0][0]) out.program = argv[0];
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0) {
            std::size_t equals = arg.find('=');
            if (equals != std::string::npos) {
                inlineValue = arg.substr(equals + 1);
                arg = arg.substr(0, equals);
            }
        }
        auto value = [&](const char* what, std::string& v) {
            if (inlineValue) {
                v = *inlineValue;
                return true;
            }
            if (i + 1 >= argc) {
                error = arg + " needs " + what;
                return false;
            }
            v = argv[++i];
            return true;
        };
        auto noValue = [&]() {
            if (!inlineValue) return true;
            error = arg + " takes no value";
            return false;
        };
        std::string v;
        std::error_code ec;
        if (arg == "--help" || arg == "-h") {
            return Outcome::Help;
        } else if (arg == "--headless") {
            if (!noValue()) return Outcome::Error;
            out.headless = true;
        } else if (arg == "--video-ready") {
            if (!noValue()) return Outcome::Error;
            out.videoReady = true;
        } else if (arg == "--data") {
            if (!value("a folder", v)) return Outcome::Error;
            if (!fs::is_directory(v, ec)) {
                error = "--data: '" + v + "' is not a folder";
                return Outcome::Error;
            }
            out.dataDir = v;
        } else if (arg == "--save") {
            if (!value("a file", v)) return Outcome::Error;
            if (v.empty() || fs::is_directory(v, ec)) {
                error = "--save: '" + v + "' is not a file name";
                return Outcome::Error;
            }
            // Something that is there and is not a save is never taken over or moved aside.
            if (std::string why = engine::KeyValueStore::whyNotASave(v); !why.empty()) {
                error = "--save: '" + v + "' is not a save of this game: it is " + why;
                return Outcome::Error;
            }
            out.savePath = v;
        } else if (arg == "--seed") {
            if (!value("a number", v)) return Outcome::Error;
            std::uint64_t seed = 0;
            if (!parseNumber(v, seed)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'";
                return Outcome::Error;
            }
            out.seed = seed;
        } else if (arg == "--screenshot") {
            if (!value("a file name", v)) return Outcome::Error;
            out.screenshot = v;
            if (out.frames < 0) out.frames = 1;
        } else if (arg == "--level") {
            if (!value("a level number", v)) return Outcome::Error;
            int level = 0;
            if (!parseNumber(v, level) || level < 1) {
                error = "--level needs a level number, 1 or more, not '" + v + "'";
                return Outcome::Error;
            }
            out.level = level;
        } else if (arg == "--autoplay") {
            if (!noValue()) return Outcome::Error;
            out.autoplay = true;
        } else if (arg == "--bot") {
            if (!value("random or greedy", v)) return Outcome::Error;
            if (v != "random" && v != "greedy") {
                error = "--bot needs random or greedy, not '" + v + "'";
                return Outcome::Error;
            }
            out.bot = v;
            out.botGiven = true;
        } else if (arg == "--skip-tutorials") {
            if (!noValue()) return Outcome::Error;
            out.skipTutorials = true;
        } else if (arg == "--input" || arg == "--dump" || arg == "--record" || arg == "--analytics") {
            if (!value("a file name", v)) return Outcome::Error;
            if (v.empty() || fs::is_directory(v, ec)) {
                error = arg + ": '" + v + "' is not a file name";
                return Outcome::Error;
            }
            (arg == "--input"    ? out.input
             : arg == "--dump"   ? out.dump
             : arg == "--record" ? out.record
                                 : out.analytics) = v;
        } else if (arg == "--frames") {
            if (!value("a number", v)) return Outcome::Error;
            long long frames = 0;
            if (!parseNumber(v, frames) || frames < 0) {
                error = "--frames needs a whole number of frames, 0 or more, not '" + v + "'";
                return Outcome::Error;
            }
            out.frames = frames;
        } else {
            error = "unknown option '" + std::string(argv[i]) + "'";
            return Outcome::Error;
        }
    }
    // Options that belong together.
    if (out.autoplay && !out.input.empty()) {
        error = "--autoplay and --input do not go together: the bot or the script plays";
        return Outcome::Error;
    }
    if ((out.autoplay || !out.input.empty()) && (!out.headless || out.level < 1)) {
        error = std::string(out.autoplay ? "--autoplay" : "--input") + " needs --headless and --level N";
        return Outcome::Error;
    }
    if ((out.botGiven || out.skipTutorials) && !out.autoplay) {
        error = std::string(out.botGiven ? "--bot" : "--skip-tutorials") + " needs --autoplay";
        return Outcome::Error;
    }
    if (!out.dump.empty() && !out.autoplay && out.input.empty()) {
        error = "--dump needs --autoplay or --input";
        return Outcome::Error;
    }
    if (!out.record.empty() && (out.level < 1 || (out.headless && !out.autoplay))) {
        error = "--record needs --level N, and headless also --autoplay";
        return Outcome::Error;
    }
    return checkDistinctFiles(out, error) ? Outcome::Run : Outcome::Error;
}
