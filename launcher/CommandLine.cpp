/*
 * Turns argv into a filled CommandLine, or into one message about the first mistake found, and
 * prints the usage text. Parsing runs in stages: CLI11 collects the raw values, each given value
 * is checked and stored, the rules between options are tested, and last the file paths are
 * compared with each other. The later stages read only the fields of the result, so a value has to
 * be stored before a rule can see it. In those fields an empty string, level 0 or a negative frame
 * count stands for an option that was not given.
 */
#include "launcher/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>

#include "Classes/app/CookCalendar.h"
#include "Classes/app/CookGameInfo.h"
#include "engine/store/KeyValueStore.h"
#include "tools/bot/PlayBot.h"
#include "tools/cli/CliParse.h"

namespace {

// Takes the text only when all of it is one number in T's range: "12x" stops before the end, " 12"
// and "+12" do not start as a number, and too large a value sets result.ec. An unsigned T refuses
// "-1" as well. With "12x" out has already become 12 when false is returned, which is why callers
// pass a local and copy it after the check.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// The same file named by two options (as given or through another path to it).
bool sameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    // The error_code overloads report trouble without throwing. equivalent() recognises links to
    // one file, but it needs files that exist, and an output file often does not yet; the path
    // comparison below covers that case.
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    // weakly_canonical resolves links in the part of the path that exists and keeps the rest, so
    // names of files still to be written compare too. Run from /w, "out.txt" and "./a/../out.txt"
    // both become /w/out.txt.
    auto resolved = [](const std::string& p) {
        std::error_code e;
        fs::path full = fs::weakly_canonical(fs::absolute(p, e), e);
        // A path that cannot be resolved is compared as it was typed.
        return e ? fs::path(p) : full.lexically_normal();
    };
    return resolved(a) == resolved(b);
}

// A file the game writes must not be one it reads or another it writes: --dump over the script
// would overwrite it.
bool checkDistinctFiles(const CommandLine& out, std::string& error) {
    // Pointers into out, so nothing is copied; the order here is also the order in which two
    // options are named in the message.
    const std::pair<const char*, const std::string*> files[] = {{"--input", &out.input},
                                                                {"--dump", &out.dump},
                                                                {"--record", &out.record},
                                                                {"--analytics", &out.analytics},
                                                                {"--save", &out.savePath}};
    // Starting j after i compares each pair once and never a file with itself: five entries make
    // ten pairs.
    for (std::size_t i = 0; i < std::size(files); ++i)
        for (std::size_t j = i + 1; j < std::size(files); ++j) {
            const std::string& a = *files[i].second;
            const std::string& b = *files[j].second;
            // Options left out are empty and are skipped, otherwise two missing ones would count
            // as the same file.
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
    // The width is the 7 characters of "usage: ", the program name and one space: "cookmatch"
    // gives 9 + 8 = 17.
    const char* more = indent.c_str();
    std::fprintf(out, "%s %s\n", CookGameInfo::name(), CookGameInfo::version());
    // The seven arguments must follow the order of the %s marks: name where a line starts a new
    // form of the command, more where it continues one. The seven spaces before the second and
    // third form match the width of "usage: ".
    std::fprintf(out,
                 "usage: %s [--data DIR] [--save FILE] [--seed N] [--headless] [--frames N]\n"
                 "%s[--video-ready] [--offer-wall] [--date YYYY-MM-DD] [--screenshot FILE]\n"
                 "%s[--level N] [--from-menu] [--record FILE] [--help]\n"
                 "       %s --headless --level N --autoplay [--seed S] [--bot greedy|random|skilled]\n"
                 "%s[--think SECONDS] [--skip-tutorials] [--dump FILE] [--record FILE] [--frames N]\n"
                 "       %s --headless [--level N] --seed S --input FILE [--from-menu] [--dump FILE]\n"
                 "%s[--frames N]\n",
                 name, more, more, name, more, name, more);
    // This text is itself the format string and takes no arguments, so a percent sign added to it
    // has to be written as %%. The defaults and ranges it gives are plain text, to be kept in step
    // with the checks in parse() and the defaults in the header.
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
        "  --offer-wall   pretend there is an offer wall; opening it pays coins after a short delay\n"
        "                 (also the setting offer_wall in settings.conf)\n"
        "  --date YYYY-MM-DD  today's date, for the daily sign-in (default: the clock's)\n"
        "  --level N      play level N: in the window the way a player picks it on level selection\n"
        "                 (levels 1 to 5 through the loading screen, later ones through their\n"
        "                 reward and gift box); headless straight from its objectives intro\n"
        "  --from-menu    headless, go the player's way too: from the main menu (or, with --level,\n"
        "                 from that level's way in), so a script can touch every screen\n"
        "  --autoplay     a bot plays the level once, to its end, as fast as it can, and prints one\n"
        "                 JSON line: level, seed, bot, result (win, lose or stuck), score, stars,\n"
        "                 moves_used, limit_left, frames, simulated_seconds, wall_ms; exit status 3\n"
        "                 when it got stuck. The save is not touched unless --save is given\n"
        "  --bot KIND     greedy (the most for the objectives, then the best special and the most\n"
        "                 pieces; the default), random, or skilled (plays the greedy bot's best few\n"
        "                 moves ahead in copies of the game and takes the one that did most; not\n"
        "                 with --record or --save)\n"
        "  --think SECONDS  the bot thinks before each move: 2s, or a range such as 1.5-4s drawn\n"
        "                 anew for each move from the seed (default 0: it moves at once)\n"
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
        "                 level, the menus) and ends once the script is over and the game is at\n"
        "                 rest, when the game closes, or at --frames. It prints the line of\n"
        "                 --autoplay for the level played last, with result win, lose, playing\n"
        "                 (its board at rest), menu or levels (level selection, with whatever box\n"
        "                 it shows, at rest)\n"
        "  --dump FILE    write the state (score, stars, limit, objectives, the three grids) as one\n"
        "                 JSON object a line, at the frames the input lists and at the end (on the\n"
        "                 main menu: the level as it was left)\n"
        "  --record FILE  write every touch and back key in the --input format (with --autoplay, or\n"
        "                 on the desktop), to replay it with the same seed (the format:\n"
        "                 docs/formats/input.md; a desktop game replays with --from-menu, its date\n"
        "                 and a copy of its save)\n"
        "  --analytics FILE  append the analytics events to FILE (default: analytics.log in the\n"
        "                 data folder; runs on a save of their own in memory write none unless given)\n"
        "  --help         show this help\n"
        "Settings (settings.conf in the data folder, lines 'name = value'): scramble_key,\n"
        "analytics_app_key, video_ready, video_reward_coins, video_delay_seconds, offer_wall,\n"
        "offer_wall_coins, offer_wall_delay_seconds.\n"
        "Analytics events are appended to analytics.log in the data folder.\n");
}

// Expects a CommandLine still holding its defaults, since options not given leave their fields
// alone. On Error, out may be partly filled and only the message is meant to be used.
CommandLine::Outcome CommandLine::parse(int argc, char** argv, CommandLine& out, std::string& error) {
    namespace fs = std::filesystem;
    // argc can be 0 and argv[0] null or empty; the default program name then stays.
    if (argc > 0 && argv[0] && argv[0][0]) out.program = argv[0];

    // Values are read as text and checked below, so that each mistake is told in the game's words.
    CLI::App app;
    // A repeated option takes its last value, so "--seed 1 --seed 2" runs with 2 and a wrapper
    // script's options can be overridden by adding more. CLI11 copies these defaults into an
    // option when it is added, so this has to come before the options below.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    bool help = false;
    CliParse::addHelp(app, help);
    // An optional without a value means the option was not given, which a plain string could not
    // tell from an empty one.
    std::optional<std::string> dataDir, savePath, seed, screenshot, level, bot, think, input, dump, record,
        analytics, frames, date;
    // CLI11 keeps a reference to the variable and writes it during the parse, so these locals are
    // filled only after CliParse::parse and have to outlive it.
    auto value = [&app](const char* name, std::optional<std::string>& to) { app.add_option(name, to); };
    // Flags write straight into out. Without the override "--headless=false" is refused, so naming
    // a flag can only turn it on.
    auto flag = [&app](const char* name, bool& to) { app.add_flag(name, to)->disable_flag_override(); };
    flag("--headless", out.headless);
    flag("--video-ready", out.videoReady);
    flag("--offer-wall", out.offerWall);
    flag("--from-menu", out.fromMenu);
    flag("--autoplay", out.autoplay);
    flag("--skip-tutorials", out.skipTutorials);
    value("--data", dataDir);
    value("--save", savePath);
    value("--seed", seed);
    value("--screenshot", screenshot);
    value("--level", level);
    value("--bot", bot);
    value("--think", think);
    value("--input", input);
    value("--dump", dump);
    value("--record", record);
    value("--analytics", analytics);
    value("--frames", frames);
    value("--date", date);
    // One entry for each option that takes a value, under the same spelling as above; a new value
    // option needs its line here too. Flags have none.
    const std::map<std::string, std::string> needs{{"--data", "a folder"},
                                                   {"--save", "a file"},
                                                   {"--seed", "a number"},
                                                   {"--screenshot", "a file name"},
                                                   {"--level", "a level number"},
                                                   {"--bot", "greedy, random or skilled"},
                                                   {"--think", "a think time"},
                                                   {"--input", "a file name"},
                                                   {"--dump", "a file name"},
                                                   {"--record", "a file name"},
                                                   {"--analytics", "a file name"},
                                                   {"--frames", "a number"},
                                                   {"--date", "a date"}};
    // Help returns before any of the checks below, so a bad value beside it raises no complaint
    // from them.
    switch (CliParse::parse(app, argc, argv, needs, help, error)) {
        case CliParse::Outcome::Help:
            return Outcome::Help;
        case CliParse::Outcome::Error:
            return Outcome::Error;
        case CliParse::Outcome::Run:
            break;
    }

    // Passed only to keep the file system calls from throwing; it is never read, and a path that
    // cannot be examined counts as not being a folder.
    std::error_code ec;
    if (dataDir) {
        if (!fs::is_directory(*dataDir, ec)) {
            error = "--data: '" + *dataDir + "' is not a folder";
            return Outcome::Error;
        }
        out.dataDir = *dataDir;
    }
    if (savePath) {
        const std::string& v = *savePath;
        // The file need not exist yet; an empty name or a folder is what is refused here.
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
    }
    if (seed) {
        // The full 64-bit range is accepted: 18446744073709551615 passes, one more overflows and
        // is refused.
        std::uint64_t number = 0;
        if (!parseNumber(*seed, number)) {
            error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + *seed + "'";
            return Outcome::Error;
        }
        out.seed = number;
    }
    if (level) {
        int number = 0;
        // 0 is refused because in out.level it stands for the normal start, and the rules below
        // read it as no level given.
        if (!parseNumber(*level, number) || number < 1) {
            error = "--level needs a level number, 1 or more, not '" + *level + "'";
            return Outcome::Error;
        }
        out.level = number;
    }
    if (bot) {
        // Parsed only to check the word; the text itself is stored, and the rule about "skilled"
        // below compares that text.
        PlayBot::Kind kind;
        if (!PlayBot::parseKind(*bot, kind)) {
            error = "--bot needs greedy, random or skilled, not '" + *bot + "'";
            return Outcome::Error;
        }
        out.bot = *bot;
        // The default is already "greedy", so only this flag shows that --bot was typed, which
        // matters when --autoplay is missing.
        out.botGiven = true;
    }
    if (think) {
        std::string why;
        if (!ThinkTime::parse(*think, out.think, why)) {
            error = "--think: " + why;
            return Outcome::Error;
        }
        out.thinkGiven = true;
    }
    const std::pair<const char*, std::optional<std::string>*> files[] = {
        {"--input", &input}, {"--dump", &dump}, {"--record", &record}, {"--analytics", &analytics}};
    // The four share one check: a name must be there and must not be a folder. Whether the file
    // exists is not asked here.
    for (const auto& [name, given] : files) {
        if (!*given) continue;
        const std::string& v = **given;
        if (v.empty() || fs::is_directory(v, ec)) {
            error = std::string(name) + ": '" + v + "' is not a file name";
            return Outcome::Error;
        }
    }
    // From here on an empty string means the option was not given; the loop above has already
    // refused a name given as empty.
    out.input = input.value_or("");
    out.dump = dump.value_or("");
    out.record = record.value_or("");
    out.analytics = analytics.value_or("");
    if (frames) {
        // Signed, so that "-5" is read as a number and then refused: negative counts are kept for
        // no --frames at all. 0 is allowed.
        long long number = 0;
        if (!parseNumber(*frames, number) || number < 0) {
            error = "--frames needs a whole number of frames, 0 or more, not '" + *frames + "'";
            return Outcome::Error;
        }
        out.frames = number;
    }
    if (screenshot) {
        out.screenshot = *screenshot;
        // Has to follow the --frames block: "--screenshot a.png --frames 30" keeps 30, while
        // without --frames the -1 becomes 1 and the first frame is also the last.
        if (out.frames < 0) out.frames = 1;
    }
    if (date) {
        // Used only to check that the day exists; 2023-02-29 has the right shape but no such day.
        // The text is what gets stored.
        CookCalendar::Date day;
        if (!CookCalendar::parse(*date, day)) {
            error = "--date needs a day that exists, as YYYY-MM-DD, not '" + *date + "'";
            return Outcome::Error;
        }
        out.date = *date;
    }
    // Options that belong together.
    if (out.autoplay && !out.input.empty()) {
        error = "--autoplay and --input do not go together: the bot or the script plays";
        return Outcome::Error;
    }
    if (out.autoplay && (!out.headless || out.level < 1)) {
        error = "--autoplay needs --headless and --level N";
        return Outcome::Error;
    }
    // --from-menu can stand in for the level, as the script then starts at the main menu;
    // --headless is needed either way.
    if (!out.input.empty() && (!out.headless || (out.level < 1 && !out.fromMenu))) {
        error = "--input needs --headless and --level N (or --from-menu)";
        return Outcome::Error;
    }
    if (out.fromMenu && (!out.headless || out.autoplay)) {
        // With --autoplay set, the rule above has already made sure of --headless, so the clash is
        // with the bot; without it, the missing --headless is the cause.
        error = out.autoplay ? "--from-menu does not go with --autoplay: the bot starts its level directly"
                             : "--from-menu needs --headless (in the window the game always starts so)";
        return Outcome::Error;
    }
    // These three only steer the bot. When several are given, the message names the first in this
    // order: --bot, --think, --skip-tutorials.
    if ((out.botGiven || out.thinkGiven || out.skipTutorials) && !out.autoplay) {
        error = std::string(out.botGiven     ? "--bot"
                            : out.thinkGiven ? "--think"
                                             : "--skip-tutorials") +
                " needs --autoplay";
        return Outcome::Error;
    }
    // "skilled" can only come from --bot, so the rule above has already ensured --autoplay. With
    // both files given, --record is the one named.
    if (out.bot == "skilled" && (!out.record.empty() || !out.savePath.empty())) {
        error = "--bot skilled plays ahead in copies of the game, which would write to the " +
                std::string(out.record.empty() ? "save" : "record") + " too: it does not go with " +
                (out.record.empty() ? "--save" : "--record");
        return Outcome::Error;
    }
    // Dumps are for a level played by the bot or by a script; in other runs the option is refused
    // instead of being ignored.
    if (!out.dump.empty() && !out.autoplay && out.input.empty()) {
        error = "--dump needs --autoplay or --input";
        return Outcome::Error;
    }
    // In the window --record passes with no further conditions. Headless it needs the bot, so a
    // run played from --input cannot be recorded.
    if (!out.record.empty() && out.headless && (!out.autoplay || out.level < 1)) {
        error = "--record needs --level N and --autoplay headless (in the window it records the whole game)";
        return Outcome::Error;
    }
    // Comes last because it needs all five paths in place; checkDistinctFiles has filled error
    // when it returns false.
    return checkDistinctFiles(out, error) ? Outcome::Run : Outcome::Error;
}
