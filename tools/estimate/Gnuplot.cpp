/*
 * Runs gnuplot as a child process and collects the picture it prints. The script and the error
 * messages go through two files in the scratch folder, the picture through a pipe that is read to
 * its end before the child is reaped. Both files have fixed names, so two runs must not use one
 * scratch folder at the same time.
 */
#include "tools/estimate/Gnuplot.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace {

// Reads until the writing side is closed; a read error other than an interruption also ends it,
// with whatever has arrived so far.
std::string slurpFd(int fd) {
    std::string out;
    char buffer[1 << 15];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            out.append(buffer, static_cast<std::size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            return out;
        }
    }
}

}  // namespace

bool Gnuplot::run(const std::string& script, const std::string& scratchDir, std::string& output,
                  std::string& error) {
    namespace fs = std::filesystem;
    // The script goes into a file of our own naming; gnuplot reads it from its argument.
    const fs::path scriptPath = fs::path(scratchDir) / ".charts.gp";
    // Messages go to a file rather than a second pipe: with two pipes read in turn, gnuplot could
    // block on the one not being read.
    const fs::path errorPath = fs::path(scratchDir) / ".charts.err";
    {
        std::ofstream out(scriptPath, std::ios::binary | std::ios::trunc);
        out << script;
        if (!out) {
            error = scriptPath.string() + ": cannot be written";
            return false;
        }
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in this order, so the pipe is copied to standard output before
    // its original descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::string program = "gnuplot", scriptArg = scriptPath.string();
    char* argv[] = {program.data(), scriptArg.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "gnuplot", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy left open, slurpFd would wait for ever for the end of the pipe.
    close(pipeFds[1]);
    // posix_spawnp returns the error number itself, hence strerror(spawned) and not errno.
    if (spawned != 0) {
        close(pipeFds[0]);
        fs::remove(scriptPath);
        fs::remove(errorPath);
        error = std::string("gnuplot cannot be run (") + std::strerror(spawned) +
                "); install it (Debian: gnuplot-nox) for the charts";
        return false;
    }
    // Read before waiting: a picture larger than the pipe's buffer would leave gnuplot blocked in
    // its write and waitpid never returning.
    output = slurpFd(pipeFds[0]);
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::string messages;
    {
        std::ifstream in(errorPath, std::ios::binary);
        messages.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::error_code ec;
    fs::remove(scriptPath, ec);
    fs::remove(errorPath, ec);
    // A spawn may succeed although the program could not be executed; the child then exits with
    // 127.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        error = "gnuplot cannot be run; install it (Debian: gnuplot-nox) for the charts";
        return false;
    }
    // A run that exits with 0 but prints nothing counts as a failure too, as there is no chart to
    // show.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || output.empty()) {
        error = "gnuplot failed: " + (messages.empty() ? std::string("no output") : messages);
        return false;
    }
    return true;
}

// Cuts everything before the first "<svg"; text without that tag comes back unchanged.
std::string Gnuplot::inlineSvg(const std::string& svg) {
    const std::size_t start = svg.find("<svg");
    return start == std::string::npos ? svg : svg.substr(start);
}
