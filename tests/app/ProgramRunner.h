#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>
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

    // The name the program is started under (its argv[0]); by default its path.
    void setName(const std::string& name) { name_ = name; }
    // Another program of the build to run (a tool), by its path.
    void setProgram(const std::string& path) { path_ = path; }
    // An environment variable for the runs from now on; a null value removes it.
    void setEnv(const std::string& name, const char* value) {
        env_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    // Starts the program; the caller waits for it with wait() or ends it with kill().
    pid_t start(const std::vector<std::string>& args) {
        const std::string path = path_.empty() ? program() : path_;
        std::vector<std::string> argv{name_.empty() ? path : name_};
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
            for (const auto& [name, value] : env_) {
                if (value)
                    setenv(name.c_str(), value->c_str(), 1);
                else
                    unsetenv(name.c_str());
            }
            std::vector<char*> raw;
            for (std::string& a : argv) raw.push_back(a.data());
            raw.push_back(nullptr);
            execv(path.c_str(), raw.data());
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
    std::string name_;
    std::string path_;
    std::vector<std::pair<std::string, std::optional<std::string>>> env_;
    std::string outPath_;
    std::string errPath_;
};

}  // namespace cooktest
