#pragma once

#include <string>
#include <vector>

#include "tools/estimate/PlayPlan.h"
#include "tools/estimate/PlayRecord.h"

// cook-estimate: plays many seeded games per level and bot and writes what they tell about the
// levels' difficulty (run.json, plays.jsonl, summary.csv, report.html); `merge` joins the outputs of
// shards; `--check` compares the greedy bot's win rates with the designer's bands.
// Exit status: 0 done, 1 levels outside their band (with --check), 2 the estimate cannot be made.
class EstimateCommand {
public:
    static int main(int argc, char** argv);

    static constexpr const char* kPlan = "run.json";
    static constexpr const char* kPlays = "plays.jsonl";
    static constexpr const char* kSummary = "summary.csv";
    static constexpr const char* kReport = "report.html";

private:
    struct Options {
        std::string program = "cook-estimate";
        std::string dataDir;
        std::string levels;
        int plays = 100;
        std::string bots = "greedy,random";
        std::uint64_t seedBase = 1;
        int jobs = 0;  // 0: one per processor
        std::string shard = "1/1";
        std::string think = "1.5-4s";
        bool check = false;
        std::string bands;  // default: difficulty.csv in the data folder
        bool quiet = false;
        std::string out;
        std::vector<std::string> mergeDirs;
    };

    static int estimate(const Options& options);
    static int merge(const Options& options);
    // Writes everything an estimate leaves in its folder and runs the band check when asked.
    static int conclude(const Options& options, const PlayPlan& plan, const std::vector<PlayRecord>& plays);
    static bool readOutput(const std::string& dir, PlayPlan& plan, std::vector<PlayRecord>& plays,
                           std::string& error);
};
