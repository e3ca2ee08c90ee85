#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/AppTestSupport.h"

namespace cooktest {

// Runs the built program with a private data folder (XDG_DATA_HOME) and collects its output.
class ProgramRunner {
public:
    struct Result {
        int status = -1;  // exit status, or -signal
        std::string out;
        std::string err;
    };

    explicit ProgramRunner(const std::string& xdgDataHome) : xdg_(xdgDataHome) {}

    static std::string program() { return std::string(COOK_BINARY_DIR) + "/cookmatch"; }

    // Starts the program; the caller waits for it with wait() or ends it with kill().
    pid_t start(const std::vector<std::string>& args) {
        std::vector<std::string> argv{program()};
        argv.insert(argv.end(), args.begin(), args.end());
        outPath_ = xdg_ + "/stdout.txt";
        errPath_ = xdg_ + "/stderr.txt";
        pid_t pid = fork();
        if (pid == 0) {
            int out = open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(err, 2);
            setenv("XDG_DATA_HOME", xdg_.c_str(), 1);
            std::vector<char*> raw;
            for (std::string& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            execv(raw[0], raw.data());
            _exit(127);
        }
        return pid;
    }

    Result wait(pid_t pid) {
        int status = 0;
        Result r;
        if (waitpid(pid, &status, 0) == pid)
            r.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1;
        r.out = readFile(outPath_);
        r.err = readFile(errPath_);
        return r;
    }

    Result run(const std::vector<std::string>& args) { return wait(start(args)); }

    // The player's data folder the program uses.
    std::string dataFolder() const { return xdg_ + "/cookmatch"; }

private:
    std::string xdg_;
    std::string outPath_;
    std::string errPath_;
};

}  // namespace cooktest
