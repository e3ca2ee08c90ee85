/*
 * Plays the plays of a shard and puts each record at its play's place in the shard, whichever way
 * it was played. The work is done either in a plain loop here or by forked children, each writing
 * one text line per play into a pipe of its own. The parent polls the pipes, joins the bytes into
 * lines, parses them back into records and at the end reaps every child. The first failure stops
 * the reading, and the children are then signalled and waited for.
 */
#include "tools/estimate/Estimator.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/estimate/WarmPlayer.h"

namespace {

// A worker's report of one play, one line each: "<index> ok <plays.jsonl line>" or
// "<index> error <message>", the index being the play's place in the shard's list.
bool writeAll(int fd, const std::string& text) {
    // A pipe may take only part of a long line, so the rest is offered again from where the last
    // write ended; a write broken by a signal is repeated.
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

std::string describe(const PlayPlan::Play& play) {
    return std::string("level ") + std::to_string(play.level) + ", bot " + PlayBot::kindName(play.bot) +
           ", seed " + std::to_string(play.seed);
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;   // text read and not yet a whole line
    // Starts as the worker's own number and moves on by the number of jobs with each report, so
    // that it names the play in hand if the worker dies.
    std::size_t next = 0;  // the next of its plays to come back
};

}  // namespace

AutoplaySession::Options Estimator::optionsFor(const PlayPlan& plan, const PlayPlan::Play& play) {
    AutoplaySession::Options options;
    options.level = play.level;
    options.seed = play.seed;
    options.bot = true;
    options.botKind = play.bot;
    options.think = plan.think;
    return options;
}

bool Estimator::run(const PlayPlan& plan, int jobs, std::vector<PlayRecord>& records,
                    const Progress& progress, std::string& error) {
    const std::vector<PlayPlan::Play> plays = plan.shardPlays();
    // Sized up front because workers report in no fixed order and handleLine writes straight to
    // records[index].
    records.assign(plays.size(), PlayRecord());
    if (jobs <= 1 || plays.size() <= 1) return runHere(plan, plays, records, progress, error);
    // No worker is started without a play: 8 jobs for 3 plays make 3 workers.
    return runWorkers(plan, plays, std::min<int>(jobs, static_cast<int>(plays.size())), records, progress,
                      error);
}

bool Estimator::runHere(const PlayPlan& plan, const std::vector<PlayPlan::Play>& plays,
                        std::vector<PlayRecord>& records, const Progress& progress, std::string& error) {
    // One player serves all the plays of the loop instead of being built anew for each.
    WarmPlayer player;
    for (std::size_t i = 0; i < plays.size(); ++i) {
        std::string why;
        if (!player.play(optionsFor(plan, plays[i]), records[i], why)) {
            error = describe(plays[i]) + ": " + why;
            return false;
        }
        if (progress) progress(i + 1, plays.size());
    }
    return true;
}

bool Estimator::runWorkers(const PlayPlan& plan, const std::vector<PlayPlan::Play>& plays, int jobs,
                           std::vector<PlayRecord>& records, const Progress& progress, std::string& error) {
    // Buffered output is written out before forking, or each child would start with a copy of it
    // that could be printed again.
    std::fflush(nullptr);
    std::vector<Worker> workers(static_cast<std::size_t>(jobs));
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (pipe(fds) != 0) {
            error = std::string("no pipe for a worker: ") + std::strerror(errno);
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            // The child inherits the read ends of the workers forked before it. Were they kept
            // open here, those workers would not get a write error once the parent is gone.
            for (int other = 0; other < w; ++other) close(workers[static_cast<std::size_t>(other)].fd);
            WarmPlayer player;
            // With 3 jobs and 8 plays, worker 1 plays 1, 4 and 7; the strides of all workers cover
            // each index once.
            for (std::size_t i = static_cast<std::size_t>(w); i < plays.size();
                 i += static_cast<std::size_t>(jobs)) {
                PlayRecord record;
                std::string why;
                const bool ok = player.play(optionsFor(plan, plays[i]), record, why);
                // A line break inside the message would end the report early and leave its tail to
                // be read as another one.
                for (char& c : why)
                    if (c == '\n') c = ' ';
                if (!writeAll(fds[1], std::to_string(i) +
                                          (ok ? " ok " + record.jsonLine() : " error " + why) + "\n") ||
                    !ok)
                    _exit(1);
            }
            // _exit leaves without the exit handlers and static destructors that the child
            // inherited from the parent.
            _exit(0);
        }
        // Has to happen before the next fork: while any process holds this write end, the parent
        // never sees the end of the pipe.
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            error = std::string("no worker process: ") + std::strerror(errno);
            break;
        }
        workers[static_cast<std::size_t>(w)] = {pid, fds[0], "", static_cast<std::size_t>(w)};
    }

    std::size_t done = 0;
    // Takes one whole report without its line break; false means that error is set and the reading
    // must stop.
    auto handleLine = [&](Worker& worker, const std::string& line) {
        const std::size_t space = line.find(' ');
        const std::size_t index = std::strtoull(line.c_str(), nullptr, 10);
        if (space == std::string::npos || index >= plays.size()) {
            error = "a worker wrote '" + line.substr(0, 80) + "'";
            return false;
        }
        worker.next = index + static_cast<std::size_t>(jobs);
        if (line.compare(space + 1, 3, "ok ") != 0) {
            // The message begins after " error ", 7 characters from the space: in "12 error no
            // file" the space is at 2 and the message at 9. The min keeps substr from throwing on
            // a shorter line.
            error = describe(plays[index]) + ": " + line.substr(std::min(line.size(), space + 7));
            return false;
        }
        std::string why;
        if (!PlayRecord::parse(line.substr(space + 4), records[index], why)) {
            error = describe(plays[index]) + ": a worker's record cannot be read: " + why;
            return false;
        }
        ++done;
        if (progress) progress(done, plays.size());
        return true;
    };

    // A pipe or fork that failed above shows only in error, so the caller must pass it in empty.
    bool failed = !error.empty();
    std::size_t open = 0;
    for (const Worker& worker : workers) open += worker.fd >= 0;
    while (!failed && open > 0) {
        // Built anew each round, since finished workers drop out; owners[k] is the worker behind
        // fds[k].
        std::vector<pollfd> fds;
        std::vector<Worker*> owners;
        for (Worker& worker : workers)
            if (worker.fd >= 0) {
                fds.push_back({worker.fd, POLLIN, 0});
                owners.push_back(&worker);
            }
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            error = std::string("waiting for the workers: ") + std::strerror(errno);
            failed = true;
            break;
        }
        for (std::size_t k = 0; k < fds.size() && !failed; ++k) {
            // A closed pipe may be reported as POLLHUP without POLLIN, and it takes a read
            // returning 0 to retire the worker.
            if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& worker = *owners[k];
            char buffer[1 << 16];
            const ssize_t got = read(worker.fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            // The end of the pipe and a read error both just retire the worker; whether it did its
            // work is judged below by its exit status and the count of plays.
            if (got <= 0) {
                close(worker.fd);
                worker.fd = -1;
                --open;
                continue;
            }
            worker.pending.append(buffer, static_cast<std::size_t>(got));
            // One read may bring several lines or half of one; the unfinished tail stays in
            // pending for the next read.
            for (std::size_t end; !failed && (end = worker.pending.find('\n')) != std::string::npos;) {
                failed = !handleLine(worker, worker.pending.substr(0, end));
                worker.pending.erase(0, end + 1);
            }
        }
    }

    // Every worker is ours: stop those still running when one failed, then collect them all.
    for (Worker& worker : workers) {
        // Slots that never got a process still hold -1, and kill with -1 would signal every
        // process it may reach.
        if (worker.pid <= 0) continue;
        if (failed) kill(worker.pid, SIGTERM);
        if (worker.fd >= 0) close(worker.fd);
        int status = 0;
        while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Looked at only while nothing has failed, so that an earlier and more exact error is
        // kept, and so that a worker stopped by our own SIGTERM is not reported.
        if (!failed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            failed = true;
            error =
                worker.next < plays.size()
                    ? describe(plays[worker.next]) + ": the worker playing it stopped" +
                          (WIFSIGNALED(status) ? " (signal " + std::to_string(WTERMSIG(status)) + ")" : "")
                    : "a worker stopped";
        }
    }
    // Catches workers that all exited with 0 yet reported fewer plays than the shard has.
    if (!failed && done != plays.size()) {
        error =
            "the workers played " + std::to_string(done) + " of " + std::to_string(plays.size()) + " plays";
        failed = true;
    }
    return !failed;
}
