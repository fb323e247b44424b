/*
 * Checks level files in two stages. Worker threads first parse and solve each file on its own and
 * store a report in that file's slot; once they are joined, the calling thread walks the reports
 * in file order, collects the problems and looks for ids used twice. The second stage is what
 * makes the output order independent of the threads.
 */
#include "levelgen/Check.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "levelgen/Batch.h"
#include "solver/Level.h"
#include "solver/Solver.h"

namespace Hollowpine::Linkwell::LevelGen {

using namespace Levels;

namespace {

// Cells at row 0, columns 1 and 2, come out as "0_1 0_2".
std::string PathText(const Path& path) {
    std::string s;
    for (const Cell& c : path) {
        if (!s.empty()) s += ' ';
        s += std::to_string(c.row) + "_" + std::to_string(c.col);
    }
    return s;
}

struct FileReport {
    std::string id;
    bool parsed = false;
    std::vector<std::string> problems;
};

// Each stage runs only if the one before found nothing: an unreadable file has no id to compare,
// and a level whose own solution is broken is not given to the solver.
FileReport CheckOne(const std::filesystem::path& file, std::chrono::milliseconds timeLimit) {
    FileReport report;
    Level level;
    std::string error;
    if (!ReadLevelFile(file, level, error)) {
        report.problems.push_back(error);
        return report;
    }
    report.parsed = true;
    report.id = level.id;
    report.problems = SolutionProblems(level);
    if (!report.problems.empty()) return report;
    SolveOptions options;
    options.timeLimit = timeLimit;
    options.hint = level.lines;
    const SolveResult result = Solve(PuzzleOf(level), options);
    // Tested before the time limit, because two solutions settle the matter even if time ran out.
    // One of them may be the shipped one, so the other is picked, and its first differing line,
    // counted from 0, is reported.
    if (result.verdict == Verdict::Multiple) {
        const auto& other =
            result.solutions[0] == level.lines ? result.solutions[1] : result.solutions[0];
        for (size_t l = 0; l < other.size(); ++l)
            if (other[l] != level.lines[l]) {
                report.problems.push_back("more than one solution: line " + std::to_string(l) +
                                          " can also run " + PathText(other[l]));
                break;
            }
    } else if (result.outOfTime) {
        report.problems.push_back(OutOfTimeMessage(timeLimit));
    } else if (result.verdict != Verdict::Unique) {
        report.problems.push_back(std::string("solver says ") + VerdictName(result.verdict));
    }
    return report;
}

}  // namespace

std::string OutOfTimeMessage(std::chrono::milliseconds timeLimit) {
    const auto seconds = std::chrono::duration<double>(timeLimit).count();
    char text[32];
    // %g drops needless zeros: 10000 ms reads as 10 and 1500 ms as 1.5.
    std::snprintf(text, sizeof text, "%g", seconds);
    return std::string("undecided: no answer within the time limit of ") + text +
           " s (--time-limit SECONDS sets it, 0 for none)";
}

std::vector<Problem> CheckLevelFiles(const std::vector<std::filesystem::path>& files, int threads,
                                     const std::function<void(size_t, size_t)>& progress,
                                     std::chrono::milliseconds timeLimit) {
    // Sized up front and never resized; each index is drawn by one worker, so the slots need no
    // lock.
    std::vector<FileReport> reports(files.size());
    std::atomic<size_t> next{0};
    std::atomic<size_t> finished{0};
    auto work = [&] {
        for (size_t i; (i = next++) < files.size();) {
            reports[i] = CheckOne(files[i], timeLimit);
            ++finished;
        }
    };
    // Three files with 8 threads give 3 workers, and no files still give 1. The pool starts one
    // fewer, as the last worker is the helper thread or the calling thread itself.
    const int n = std::max(
        1, std::min<int>(threads > 0 ? threads : DefaultThreads(), static_cast<int>(files.size())));
    std::vector<std::thread> pool;
    for (int t = 1; t < n; ++t)
        pool.emplace_back(work);
    if (progress) {
        // The calling thread reports while the others work, then joins in.
        std::thread helper(work);
        while (finished < files.size()) {
            progress(finished, files.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        helper.join();
        progress(files.size(), files.size());
    } else {
        work();
    }
    // The reports may be read only after every worker has ended.
    for (auto& t : pool)
        t.join();

    std::vector<Problem> problems;
    std::map<std::string, std::filesystem::path> ids;
    for (size_t i = 0; i < files.size(); ++i) {
        for (const auto& message : reports[i].problems)
            problems.push_back({files[i], message});
        // Without this, unreadable files would clash with each other over their empty ids.
        if (!reports[i].parsed) continue;
        // The first file keeps the id, so a third use names the first file as well.
        auto [it, inserted] = ids.emplace(reports[i].id, files[i]);
        if (!inserted)
            problems.push_back({files[i], "id \"" + reports[i].id + "\" is already used by " +
                                              it->second.string()});
    }
    return problems;
}

}  // namespace Hollowpine::Linkwell::LevelGen
