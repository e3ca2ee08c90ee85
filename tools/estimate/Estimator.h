#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/bot/AutoplaySession.h"
#include "tools/estimate/PlayPlan.h"
#include "tools/estimate/PlayRecord.h"

// Plays the plays of a plan's shard: in this process with one job, else in `jobs` worker processes
// forked from it, each a warm player of its own taking every jobs-th play. The records come back in
// the plan's order whatever the number of jobs.
class Estimator {
public:
    using Progress = std::function<void(std::size_t done, std::size_t total)>;

    // False with `error` when a play cannot be played (the level's file is refused, a worker
    // stops); the other workers are stopped then.
    static bool run(const PlayPlan& plan, int jobs, std::vector<PlayRecord>& records,
                    const Progress& progress, std::string& error);

    // The options of the bot's session for one play of the plan.
    static AutoplaySession::Options optionsFor(const PlayPlan& plan, const PlayPlan::Play& play);

private:
    static bool runHere(const PlayPlan& plan, const std::vector<PlayPlan::Play>& plays,
                        std::vector<PlayRecord>& records, const Progress& progress, std::string& error);
    static bool runWorkers(const PlayPlan& plan, const std::vector<PlayPlan::Play>& plays, int jobs,
                           std::vector<PlayRecord>& records, const Progress& progress, std::string& error);
};
