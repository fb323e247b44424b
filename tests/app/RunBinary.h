#pragma once
// Running the game binary from a test: a shell command with its output and exit code.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace LinkwellTest {

struct Result {
    int exitCode = -1;
    std::string output;
};

/// Runs a shell command, collecting what it writes to stdout and stderr.
inline Result RunShell(const std::string& command) {
    Result r;
    std::string full = command + " 2>&1";
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        r.output.append(buffer, n);
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

/// How many times `part` stands in `text` (lines of a run's output).
inline int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

/// The game binary, quoted for the shell.
inline std::string Binary() {
    return Quote(LINKWELL_BINARY);
}

}  // namespace LinkwellTest
