/*
 * Turns a command line into a finished estimate folder, either by playing the levels or by joining
 * folders that earlier shard runs left. Parsed values gather in one Options object, which main
 * fills, checks and completes with defaults before handing it to estimate or merge. Both of those
 * end with a plan and its plays in hand and pass them to conclude, so a joined run and a direct
 * one leave the same four files and obey the same band check. Progress, closing lines and errors
 * go to stderr, while help and the levels outside their band go to stdout. Each step returns the
 * exit status itself: 2 stops the work, and 1 comes only from the band check.
 */
#include "tools/estimate/EstimateCommand.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Classes/data/CookConfigData.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "tools/cli/CliParse.h"
#include "tools/estimate/DifficultyBands.h"
#include "tools/estimate/EstimateReport.h"
#include "tools/estimate/Estimator.h"
#include "tools/estimate/ProgressBar.h"
#include "tools/estimate/Summary.h"

#ifndef COOK_DEFAULT_CONTENT_DIR
// Must expand to a string literal, because the help text of --data joins it to its neighbours at
// compile time. A build may define its own folder instead.
#define COOK_DEFAULT_CONTENT_DIR "content"
#endif

namespace {

namespace fs = std::filesystem;

// Written whole under another name first, so that a stopped run never leaves half a file.
bool writeFile(const fs::path& path, const std::string& text, std::string& error) {
    // The partial file lies beside its target, so the rename stays within one folder and replaces
    // an earlier result in a single step.
    const fs::path partial = path.string() + ".partial";
    {
        // The inner block closes the stream before the rename. The flush comes before the test
        // because a short text may still sit in the buffer, where a full disk would not yet show.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            error = partial.string() + ": cannot be written";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(partial, path, ec);
    if (ec) {
        error = path.string() + ": cannot be written (" + ec.message() + ")";
        return false;
    }
    return true;
}

// sysconf answers -1 when the count is unknown; one worker is used then, so the result is at least
// 1.
int processors() {
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

// Heads the main help. The exit statuses named here have to stay in step with what estimate, merge
// and conclude return.
const char* kDescription =
    "Plays every level of the data folder many times with seeded bots, headless, and writes what the\n"
    "plays tell about each level's difficulty into the --out folder: run.json (what was played),\n"
    "plays.jsonl (one line per play), summary.csv (per level and bot: win rate with its 95 % interval,\n"
    "moves or seconds left on wins, objective progress on losses, stars, the best 5 % and 15 % of\n"
    "the plays) and report.html (the charts). Play N of a level and bot has the seed S + N - 1.\n"
    "Exit status: 0 done, 1 levels outside their band (--check), 2 the estimate cannot be made.";

}  // namespace

// Works in a fixed order: declare the options, parse, check the numbers, fill the defaults, then
// run. Nothing is read from the data folder or written before the whole command line has been
// accepted.
int EstimateCommand::main(int argc, char** argv) {
    Options o;
    // argv[0] may be missing or empty; the program name from Options then stays in the messages.
    if (argc > 0 && argv[0] && argv[0][0]) o.program = fs::path(argv[0]).filename().string();
    // Numbers are read as text and checked below, so that each mistake is told in the tool's words.
    std::string plays, seedBase, jobs;
    CLI::App app{kDescription, o.program};
    // Options take over these defaults when they are created, so this has to precede the
    // add_option calls. With --plays 10 --plays 50, the 50 counts.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.add_option("--data", o.dataDir,
                   "the data folder the game reads (default: " COOK_DEFAULT_CONTENT_DIR ")");
    app.add_option("--levels", o.levels, "levels to play: 1-30, or a list such as 3,5,9-12 (default: all)");
    app.add_option("--plays", plays, "plays per level and bot (default: 100)");
    app.add_option("--bots", o.bots,
                   "bots to play with, among " + PlayBot::kindNames() + " (default: greedy,random)");
    app.add_option("--seed-base", seedBase, "the seed of each level's and bot's first play (default: 1)");
    app.add_option("--jobs", jobs, "worker processes (default: one per processor)");
    app.add_option("--shard", o.shard,
                   "play shard I of K: the plays whose number leaves I - 1 when divided by K (default: 1/1)");
    app.add_option("--think", o.think,
                   "the bots' think time before each move, as people play: a range such as 1.5-4s (the "
                   "default; a seeded uniform draw per move), a fixed time such as 2s, or 0");
    // Without the override, --check=false is refused as a mistake instead of quietly switching the
    // check off.
    app.add_flag("--check", o.check,
                 "compare the greedy win rates with the bands; exit status 1 when outside")
        ->disable_flag_override();
    app.add_option("--bands", o.bands, "the band file (default: difficulty.csv in the data folder)");
    app.add_flag("--quiet", o.quiet, "no progress bar and no closing line")->disable_flag_override();
    app.add_option("--out", o.out, "the folder the results are written to");
    // The subcommand's options write to the same Options fields as the main ones, so the checks
    // after parsing serve both forms. Only the list of folders belongs to merge alone.
    CLI::App* merge =
        app.add_subcommand("merge",
                           "join the output folders of the shards of one estimate into the summary "
                           "and report of one run");
    merge->add_option("dirs", o.mergeDirs, "the shards' output folders");
    merge->add_option("--out", o.out, "the folder the joined results are written to");
    merge->add_option("--data", o.dataDir, "the data folder whose band file --check reads");
    merge
        ->add_flag("--check", o.check,
                   "compare the greedy win rates with the bands; exit status 1 when outside")
        ->disable_flag_override();
    merge->add_option("--bands", o.bands, "the band file (default: difficulty.csv in the data folder)");
    merge->add_flag("--quiet", o.quiet, "no closing line")->disable_flag_override();
    bool help = false;
    CliParse::addHelp(app, help);

    // For mistakes in the command line itself: adds the pointer to --help, which the fail helpers
    // of the later steps leave out.
    auto usageError = [&](const std::string& message) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", o.program.c_str(), message.c_str(),
                     o.program.c_str());
        return 2;
    };
    std::string error;
    // Every option that takes a value has an entry here and the flags have none; a new option with
    // a value needs its own.
    const std::map<std::string, std::string> needs{
        {"--data", "a folder"},     {"--levels", "levels"},      {"--plays", "a number of plays"},
        {"--bots", "bots"},         {"--seed-base", "a seed"},   {"--jobs", "a number of worker processes"},
        {"--shard", "a shard I/K"}, {"--think", "a think time"}, {"--bands", "a band file"},
        {"--out", "a folder"}};
    switch (CliParse::parse(app, argc, argv, needs, help, error)) {
        case CliParse::Outcome::Help:
            // Help asked for after the word merge shows the subcommand's options, otherwise the
            // main ones.
            std::printf("%s", (merge->parsed() ? merge : &app)->help().c_str());
            return 0;
        case CliParse::Outcome::Error:
            return usageError(error);
        case CliParse::Outcome::Run:
            break;
    }
    // Accepts a text only if all of it is one decimal number of at least min. "12x" fails because
    // parsing stops before the end, "-5" because an unsigned number takes no sign, and a number
    // too large for 64 bits because from_chars reports a range error. On failure the reason is
    // left in error, which the callers use to choose their message.
    auto number = [&](const std::string& text, const char* name, const char* what, long long min,
                      unsigned long long& out) {
        const char* end = text.data() + text.size();
        auto result = std::from_chars(text.data(), end, out);
        if (!text.empty() && result.ec == std::errc() && result.ptr == end &&
            out >= static_cast<unsigned long long>(min))
            return true;
        error = std::string(name) + " needs " + what + ", not '" + text + "'";
        return false;
    };
    unsigned long long value = 0;
    if (!plays.empty()) {
        // Two failures share this branch. For "abc" number() has filled error; for 20000000 it
        // succeeds and error is still empty, so the upper limit is named instead. The limit also
        // keeps the value within an int for the cast below.
        if (!number(plays, "--plays", "a number of plays, 1 or more", 1, value) || value > 10'000'000)
            return usageError(error.empty() ? "--plays needs a number of plays up to 10000000" : error);
        o.plays = static_cast<int>(value);
    }
    if (!jobs.empty()) {
        if (!number(jobs, "--jobs", "a number of worker processes, 1 or more", 1, value) || value > 4096)
            return usageError(error.empty() ? "--jobs needs a number of worker processes up to 4096" : error);
        o.jobs = static_cast<int>(value);
    }
    // Has no upper limit of its own: the seed keeps the full unsigned 64-bit range, and 0 is
    // allowed.
    if (!seedBase.empty()) {
        if (!number(seedBase, "--seed-base", "a whole number from 0", 0, value)) return usageError(error);
        o.seedBase = value;
    }
    // merge() takes its reference plan from the first folder, so it must not be called with an
    // empty list.
    if (merge->parsed() && o.mergeDirs.empty())
        return usageError("merge needs the output folders of the shards");
    if (o.out.empty()) return usageError("--out is required: the folder the results are written to");
    // The data folder has to be settled before the band file, whose default path is built from it.
    if (o.dataDir.empty()) o.dataDir = COOK_DEFAULT_CONTENT_DIR;
    std::error_code ec;
    // Checked for both forms, so merge needs an existing data folder too. The overload with an
    // error code reports a bad path as "not a folder" instead of throwing.
    if (!fs::is_directory(o.dataDir, ec)) return usageError("--data: '" + o.dataDir + "' is not a folder");
    if (o.bands.empty()) o.bands = (fs::path(o.dataDir) / DifficultyBands::kFile).string();
    // The game's own lines about each play are not wanted thousands of times; its warnings are.
    engine::Log::setMinimumLevel(engine::LogLevel::Warning);
    return merge->parsed() ? EstimateCommand::merge(o) : estimate(o);
}

// Builds the plan from the options, has Estimator::run fill the plays and hands both to conclude.
// Bad option texts are usage errors; a failed run is a plain error. Either way the status is 2 and
// the output folder is not touched by this method.
int EstimateCommand::estimate(const Options& o) {
    auto fail = [&](const std::string& message) {
        std::fprintf(stderr, "%s: %s\n", o.program.c_str(), message.c_str());
        return 2;
    };
    auto usageError = [&](const std::string& message) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", o.program.c_str(), message.c_str(),
                     o.program.c_str());
        return 2;
    };
    // The resource root is set before the shared config is first asked for. Only the highest level
    // is wanted from the config, so it is let go again as soon as that number is copied.
    engine::FileUtils::getInstance().setResourceRoot(o.dataDir);
    const int maxLevel = CookConfigData::SharedConfigData()->getMaxLevel();
    CookConfigData::destroyInstance();
    // Stops here because the default level list below would otherwise read "1-0".
    if (maxLevel < 1)
        return fail((fs::path(o.dataDir) / CookConfigData::kFile).string() +
                    ": no \"max_level\": no levels to play");

    PlayPlan plan;
    std::string error;
    // A missing --levels becomes a text such as "1-30", so the default and a given list pass
    // through the same parser and the same limit.
    if (!PlayPlan::parseLevels(o.levels.empty() ? "1-" + std::to_string(maxLevel) : o.levels, maxLevel,
                               plan.levels, error))
        return usageError("--levels: " + error);
    if (!PlayPlan::parseBots(o.bots, plan.bots, error)) return usageError("--bots: " + error);
    if (!ThinkTime::parse(o.think, plan.think, error)) return usageError("--think: " + error);
    if (!PlayPlan::parseShard(o.shard, plan.shard, plan.shards, error))
        return usageError("--shard: " + error);
    plan.plays = o.plays;
    plan.seedBase = o.seedBase;
    // Ties the plays to the data they were made with. The fingerprint is part of the plan, which
    // lets merge refuse shards that were played on different content.
    plan.content = PlayPlan::fingerprint(o.dataDir);

    const int jobs = o.jobs > 0 ? o.jobs : processors();
    ProgressBar bar(stderr);
    const auto start = std::chrono::steady_clock::now();
    std::vector<PlayRecord> plays;
    const bool played = Estimator::run(
        plan, jobs, plays,
        [&](std::size_t done, std::size_t total) {
            if (!o.quiet) bar.update(done, total);
        },
        error);
    // Finished before any message is printed, on success and on failure alike, since the bar and
    // the messages share stderr.
    bar.finish();
    if (!played) return fail(error);
    // The steady clock is not moved by changes of the system time, so the duration cannot come out
    // negative; zero is caught before the division below.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!o.quiet)
        std::fprintf(stderr, "%s: %zu plays in %.1f s (%.1f plays/s, %d %s)\n", o.program.c_str(),
                     plays.size(), seconds, seconds > 0 ? static_cast<double>(plays.size()) / seconds : 0.0,
                     jobs, jobs == 1 ? "job" : "jobs");
    return conclude(o, plan, plays);
}

// Reads back the two files that conclude writes and merge needs; the summary and report are
// computed anew. Plays are appended, so the caller passes an empty list. On false, error names the
// file, and for a bad play its line, and the list may already hold the plays before it.
bool EstimateCommand::readOutput(const std::string& dir, PlayPlan& plan, std::vector<PlayRecord>& plays,
                                 std::string& error) {
    const fs::path planPath = fs::path(dir) / kPlan, playsPath = fs::path(dir) / kPlays;
    std::string text;
    if (!engine::FileUtils::readFile(planPath.string(), text, engine::FileUtils::kDefaultMaxFileBytes,
                                     error)) {
        error = planPath.string() + ": " + error;
        return false;
    }
    if (!PlayPlan::parseJson(text, plan, error)) {
        error = planPath.string() + ": " + error;
        return false;
    }
    // Plays files of the largest estimates run to hundreds of megabytes.
    if (!engine::FileUtils::readFile(playsPath.string(), text, std::uintmax_t(4) << 30, error)) {
        error = playsPath.string() + ": " + error;
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    // Blank lines are skipped but still counted, so the number in a message is the one an editor
    // shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty()) continue;
        PlayRecord record;
        if (!PlayRecord::parse(line, record, error)) {
            error = playsPath.string() + ": line " + std::to_string(number) + ": " + error;
            return false;
        }
        plays.push_back(std::move(record));
    }
    return true;
}

// Accepts shards only if together they hold every play of their common plan exactly once. Each
// record gets its number within the whole plan, and the records are then sorted and counted, so
// the order of the folders does not change the joined plays.
int EstimateCommand::merge(const Options& o) {
    auto fail = [&](const std::string& message) {
        std::fprintf(stderr, "%s: %s\n", o.program.c_str(), message.c_str());
        return 2;
    };
    PlayPlan whole;
    std::vector<int> shardSeen;
    std::vector<std::pair<std::size_t, PlayRecord>> numbered;
    for (const std::string& dir : o.mergeDirs) {
        PlayPlan plan;
        std::vector<PlayRecord> plays;
        std::string error;
        if (!readOutput(dir, plan, plays, error)) return fail(error);
        // An empty list marks the first folder, whose plan becomes the measure for the others and
        // sets how many shards are expected.
        if (shardSeen.empty()) {
            whole = plan;
            shardSeen.assign(static_cast<std::size_t>(plan.shards), 0);
        } else if (!plan.samePlays(whole) || plan.shards != whole.shards) {
            return fail(dir + ": its plan differs from that of " + o.mergeDirs.front() +
                        " (levels, bots, plays, seeds, think time, content or number of shards)");
        }
        // Tests the old count and raises it in one step. Shards are numbered from 1 and the list
        // from 0, hence the - 1.
        if (shardSeen[static_cast<std::size_t>(plan.shard - 1)]++)
            return fail(dir + ": shard " + std::to_string(plan.shard) + "/" + std::to_string(plan.shards) +
                        " is given twice");
        for (PlayRecord& record : plays) {
            std::size_t number = 0;
            // A shard owns the plays whose number leaves shard - 1 when divided by shards: shard 2
            // of 3 owns 1, 4, 7 and so on. This catches plays files that were swapped or edited,
            // even if the record itself belongs to the plan.
            if (!plan.numberOf(record.level, record.bot, record.seed, number) ||
                number % static_cast<std::size_t>(plan.shards) != static_cast<std::size_t>(plan.shard - 1))
                return fail(dir + "/" + kPlays + ": level " + std::to_string(record.level) + ", bot " +
                            record.bot + ", seed " + std::to_string(record.seed) +
                            " is not a play of shard " + std::to_string(plan.shard) + "/" +
                            std::to_string(plan.shards));
            numbered.emplace_back(number, std::move(record));
        }
    }
    // Reported before the plays are compared, so that a forgotten folder is named as such and not
    // as many missing plays.
    for (std::size_t i = 0; i < shardSeen.size(); ++i)
        if (!shardSeen[i])
            return fail("shard " + std::to_string(i + 1) + "/" + std::to_string(whole.shards) +
                        " is missing");
    // Puts the plays in the order of the plan's own numbering. In a complete set the entry at
    // place i then has number i; with 0, 1, 3 the third entry shows that play 2 is missing.
    std::sort(numbered.begin(), numbered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < numbered.size(); ++i)
        if (numbered[i].first != i) {
            const PlayPlan::Play play = whole.play(std::min(i, whole.totalPlays() - 1));
            return fail(std::string(numbered[i].first < i ? "a play is given twice" : "a play is missing") +
                        ": level " + std::to_string(play.level) + ", bot " + PlayBot::kindName(play.bot) +
                        ", seed " + std::to_string(play.seed));
        }
    // The loop above cannot see plays lacking at the end: numbers 0 to 8 of a plan of 10 have no
    // gap, only too small a count.
    if (numbered.size() != whole.totalPlays()) return fail("the shards hold fewer plays than their plan");
    std::vector<PlayRecord> plays;
    plays.reserve(numbered.size());
    for (auto& entry : numbered) plays.push_back(std::move(entry.second));
    // The joined result now holds all plays, so its run.json has to describe shard 1 of 1.
    whole.shard = whole.shards = 1;
    if (!o.quiet)
        std::fprintf(stderr, "%s: %zu plays from %zu shard%s\n", o.program.c_str(), plays.size(),
                     o.mergeDirs.size(), o.mergeDirs.size() == 1 ? "" : "s");
    return conclude(o, whole, plays);
}

// The common end of estimate and merge. Bands and bots are checked before the folder is made, so a
// faulty band file or a missing greedy bot ends with 2 and writes nothing.
int EstimateCommand::conclude(const Options& o, const PlayPlan& plan, const std::vector<PlayRecord>& plays) {
    auto fail = [&](const std::string& message) {
        std::fprintf(stderr, "%s: %s\n", o.program.c_str(), message.c_str());
        return 2;
    };
    DifficultyBands bands;
    bool haveBands = false;
    std::error_code ec;
    // Without --check the band file is optional and serves only the report, but one that exists
    // must still load. With --check a missing file is an error, which load reports.
    if (o.check || fs::exists(o.bands, ec)) {
        std::vector<std::string> errors;
        if (!bands.load(o.bands, errors)) {
            for (const std::string& line : errors)
                std::fprintf(stderr, "%s: %s\n", o.program.c_str(), line.c_str());
            return 2;
        }
        haveBands = true;
    }
    // Without greedy plays the check would have no win rate to compare, and success would mean
    // nothing.
    if (o.check && std::find(plan.bots.begin(), plan.bots.end(), PlayBot::Kind::Greedy) == plan.bots.end())
        return fail("--check compares the greedy bot's win rates: add greedy to --bots");

    fs::create_directories(o.out, ec);
    // The folder's presence decides, not the result of creating it, since it may have been there
    // before.
    if (!fs::is_directory(o.out, ec)) return fail("--out: '" + o.out + "' cannot be made a folder");
    const Summary summary = Summary::compute(plan, plays);
    std::string lines;
    for (const PlayRecord& play : plays) lines += play.jsonLine() + "\n";
    std::string warning;
    // The folder must exist by now, as the report also uses it as the scratch place for drawing
    // its charts.
    const std::string report =
        EstimateReport::html(plan, summary, haveBands ? &bands : nullptr, o.out, warning);
    std::string error;
    // Stops at the first file that fails; those written before it stay.
    if (!writeFile(fs::path(o.out) / kPlan, plan.json(), error) ||
        !writeFile(fs::path(o.out) / kPlays, lines, error) ||
        !writeFile(fs::path(o.out) / kSummary, summary.csv(), error) ||
        !writeFile(fs::path(o.out) / kReport, report, error))
        return fail(error);
    // A chart that could not be drawn is only a warning: the report is still written and the exit
    // status does not change.
    if (!warning.empty()) std::fprintf(stderr, "%s: warning: %s\n", o.program.c_str(), warning.c_str());
    if (!o.check) return 0;
    // Runs after the files are written, so the results are there to look at even when the status
    // is 1.
    const std::vector<std::string> outside = bands.check(summary);
    for (const std::string& line : outside) std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return outside.empty() ? 0 : 1;
}
