// levelgen: solves, generates, checks and draws Linkwell levels, and builds the shipped catalogue.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "levelgen/Batch.h"
#include "levelgen/Catalogue.h"
#include "levelgen/Check.h"
#include "levelgen/Files.h"
#include "levelgen/Progress.h"
#include "levelgen/Sheet.h"
#include "solver/Generator.h"
#include "solver/Level.h"
#include "solver/Solver.h"

namespace fs = std::filesystem;
using namespace Hollowpine::Linkwell;
using namespace Hollowpine::Linkwell::LevelGen;

namespace {

// Exit statuses. kOk must stay 0, because the commands write "if (int status = ...) return
// status;" and carry on only when the option helper returned 0.
constexpr int kOk = 0;
constexpr int kProblems = 1;
constexpr int kUsage = 2;

// The defaults quoted in this text are typed by hand. The time limit comes from kDefaultTimeLimit
// and the manifest path is put together in Build, so a change there has to be repeated here.
const char* kUsageText =
    "usage: levelgen COMMAND ...\n"
    "  solve FILE... [--write DIR] [--method auto|search|sat] [--time-limit SECONDS]\n"
    "        [--threads T]\n"
    "      one line per file: the verdict and the time; --write writes uniquely solved levels;\n"
    "      the search of each level runs on T threads (default: every core, at most 8)\n"
    "  generate --size COLSxROWS --lines A-B --count N --seed S --out DIR\n"
    "           [--blocks A-B] [--holes A-B] [--mask FILE] [--id PREFIX] [--threads T]\n"
    "           [--generator 1|2|3] [--proof-limit BRANCHES]\n"
    "  check PATH... [--threads T] [--time-limit SECONDS]\n"
    "      every level file under the paths: format, paths, unique solution, unique ids\n"
    "  sheet PACK_DIR --out FILE.png\n"
    "      a contact sheet of a pack: each puzzle with its solution beside it\n"
    "  build [--assets DIR] [--manifest FILE] [--only PACK] [--verify] [--threads T]\n"
    "      makes the catalogue from the manifest (default assets/levels/manifest.json)\n"
    "--time-limit: seconds the solver may spend on one level (default 10, 0: no limit); a\n"
    "level with no answer by then is undecided, and the command exits with status 1\n";

// Returns the status for wrong usage, so that a command can report a bad argument and leave in one
// statement. An empty message prints the usage text alone.
int Usage(const std::string& message) {
    if (!message.empty()) std::fprintf(stderr, "levelgen: %s\n", message.c_str());
    std::fputs(kUsageText, stderr);
    return kUsage;
}

// Splits arguments into positional ones and --options (with values unless listed as flags).
struct Args {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    std::string error;

    // Parsing starts at index first, since the program and command names come before it. It stops
    // at the first mistake and sets error, leaving later arguments unread, so callers must look at
    // error before using anything else.
    Args(int argc, char** argv, int first, const std::set<std::string>& flags,
         const std::set<std::string>& valued) {
        for (int i = first; i < argc; ++i) {
            std::string a = argv[i];
            // Only a leading double dash marks an option, so a single-dash argument is positional.
            if (a.rfind("--", 0) != 0) {
                positional.push_back(a);
                continue;
            }
            if (flags.count(a)) {
                options[a] = "1";
            } else if (valued.count(a)) {
                if (i + 1 >= argc) {
                    error = a + " needs a value";
                    return;
                }
                // The next argument is taken as the value whatever it looks like: "--out --id"
                // stores "--id" under --out. An option given twice keeps the last value.
                options[a] = argv[++i];
            } else {
                error = "unknown option " + a;
                return;
            }
        }
    }
    bool Has(const std::string& k) const { return options.count(k) > 0; }
    std::string Get(const std::string& k, const std::string& fallback = {}) const {
        auto it = options.find(k);
        return it == options.end() ? fallback : it->second;
    }
};

// Accepts digits only, so a sign, a space or a decimal point is refused. The limit of 18 digits
// keeps stoll from overflowing, as the largest such number is below the top of long long. On
// failure out is left as it was.
bool ParseNumber(const std::string& text, long long& out) {
    if (text.empty() || text.size() > 18 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stoll(text);
    return true;
}

// Reads "12" as 12 to 12 and "8-12" as 8 to 12. "-5" fails because the part before the dash is
// empty, and "1-2-3" because "2-3" is not a number. Whether the first number exceeds the second is
// not tested here.
bool ParseSpan(const std::string& text, Levels::Span& span) {
    const auto dash = text.find('-');
    long long a = 0, b = 0;
    if (dash == std::string::npos) {
        if (!ParseNumber(text, a)) return false;
        b = a;
    } else if (!ParseNumber(text.substr(0, dash), a) || !ParseNumber(text.substr(dash + 1), b)) {
        return false;
    }
    // The cap comes before the casts, so both ends fit in an int.
    if (a > 10000 || b > 10000) return false;
    span = {static_cast<int>(a), static_cast<int>(b)};
    return true;
}

// Gives 0 threads when the option is absent. Solve replaces that with DefaultThreads, while the
// other commands pass the 0 on. A typed 0 is refused, so 0 always means that the user made no
// choice.
int ThreadsOption(const Args& args, int& threads) {
    threads = 0;
    if (!args.Has("--threads")) return kOk;
    long long t = 0;
    if (!ParseNumber(args.Get("--threads"), t) || t < 1 || t > 1024)
        return Usage("--threads must be a whole number from 1 to 1024");
    threads = static_cast<int>(t);
    return kOk;
}

// Sets the default before looking at the option, so limit is filled in even when the option is
// missing. A typed 0 passes and stands for no limit.
int TimeLimitOption(const Args& args, std::chrono::milliseconds& limit) {
    limit = kDefaultTimeLimit;
    if (!args.Has("--time-limit")) return kOk;
    long long seconds = 0;
    if (!ParseNumber(args.Get("--time-limit"), seconds) || seconds > 1000000)
        return Usage("--time-limit must be a whole number of seconds (0: no limit)");
    // Whole seconds convert to milliseconds without loss: 10 becomes 10000.
    limit = std::chrono::seconds(seconds);
    return kOk;
}

// Seconds from the steady clock, which a change of the system time does not disturb.
double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Solves the files in turn and prints a line for each. A bad file sets the status and the loop
// goes on, so one failure does not hide the results of the rest; status is not set back to kOk.
int Solve(int argc, char** argv) {
    Args args(argc, argv, 2, {}, {"--write", "--method", "--time-limit", "--threads"});
    if (!args.error.empty()) return Usage(args.error);
    if (args.positional.empty()) return Usage("solve needs at least one level file");
    Levels::SolveOptions options;
    if (int status = TimeLimitOption(args, options.timeLimit)) return status;
    if (int status = ThreadsOption(args, options.threads)) return status;
    // The threads serve the search within one level; the files themselves are handled one after
    // another.
    if (options.threads == 0) options.threads = DefaultThreads();
    const std::string method = args.Get("--method", "auto");
    if (method == "search")
        options.method = Levels::Method::Search;
    else if (method == "sat")
        options.method = Levels::Method::Sat;
    else if (method != "auto")
        return Usage("--method must be auto, search or sat");
    int status = kOk;
    for (const std::string& name : args.positional) {
        Levels::Level level;
        std::string error;
        if (!Levels::ReadLevelFile(name, level, error)) {
            std::printf("%s: error: %s\n", name.c_str(), error.c_str());
            status = kProblems;
            continue;
        }
        // The clock starts after the file is read, so the printed time covers the solver alone.
        const auto start = std::chrono::steady_clock::now();
        const Levels::SolveResult result = Levels::Solve(Levels::PuzzleOf(level), options);
        const double ms = Since(start) * 1000;
        // Handled before the verdict is printed, so a level that ran out of time gets a message
        // naming the limit and is not written out.
        if (result.outOfTime) {
            std::printf("%s: %s, %.2f ms\n", name.c_str(),
                        OutOfTimeMessage(options.timeLimit).c_str(), ms);
            status = kProblems;
            continue;
        }
        std::printf("%s: %s, %.2f ms, %llu guesses%s\n", name.c_str(),
                    Levels::VerdictName(result.verdict), ms,
                    static_cast<unsigned long long>(result.nodes),
                    result.satCalls ? ", proven by SAT" : "");
        // Of the verdicts, just Undecided makes the command fail. Any other one counts as an
        // answer, even when the solution is not unique.
        if (result.verdict == Levels::Verdict::Undecided) status = kProblems;
        if (args.Has("--write") && result.verdict == Levels::Verdict::Unique) {
            // Replaces whatever lines the file had with the solution found, so the written level
            // carries the solver's paths.
            level.lines = result.solutions[0];
            // Just the file name is kept: a/3.txt and b/3.txt both go to 3.txt in the target
            // folder, the later one replacing the earlier.
            const fs::path out = fs::path(args.Get("--write")) / fs::path(name).filename();
            if (!WriteFileAtomic(out, Levels::FormatLevel(level), error)) {
                std::printf("%s: error: %s\n", name.c_str(), error.c_str());
                status = kProblems;
            }
        }
    }
    return status;
}

// Checks every option before the batch starts, so a typing mistake costs no generating time.
// Options that are left out keep the values GeneratorParams starts with.
int Generate(int argc, char** argv) {
    Args args(argc, argv, 2, {},
              {"--size", "--lines", "--count", "--seed", "--out", "--blocks", "--holes", "--mask",
               "--id", "--threads", "--generator", "--proof-limit"});
    if (!args.error.empty()) return Usage(args.error);
    if (!args.positional.empty()) return Usage("generate takes no file names");
    for (const char* needed : {"--size", "--lines", "--count", "--seed", "--out"})
        if (!args.Has(needed)) return Usage(std::string("generate needs ") + needed);
    Levels::GeneratorParams params;
    const std::string size = args.Get("--size");
    const auto x = size.find('x');
    long long cols = 0, rows = 0, count = 0, seed = 0;
    // For "7x10", x is 1, which gives 7 columns and 10 rows. Only the upper limit is tested here,
    // which also makes the casts to int below fit.
    if (x == std::string::npos || !ParseNumber(size.substr(0, x), cols) ||
        !ParseNumber(size.substr(x + 1), rows) || cols > Levels::kMaxSide ||
        rows > Levels::kMaxSide)
        return Usage("--size must be COLSxROWS, e.g. 7x10");
    params.cols = static_cast<int>(cols);
    params.rows = static_cast<int>(rows);
    if (!ParseSpan(args.Get("--lines"), params.lines)) return Usage("--lines must be N or A-B");
    if (args.Has("--blocks") && !ParseSpan(args.Get("--blocks"), params.blocks))
        return Usage("--blocks must be N or A-B");
    if (args.Has("--holes") && !ParseSpan(args.Get("--holes"), params.holes))
        return Usage("--holes must be N or A-B");
    if (!ParseNumber(args.Get("--count"), count) || count < 1 || count > 100000)
        return Usage("--count must be a whole number from 1 to 100000");
    if (!ParseNumber(args.Get("--seed"), seed)) return Usage("--seed must be a whole number");
    if (args.Has("--mask")) {
        std::string text;
        if (!ReadFile(args.Get("--mask"), text)) {
            std::fprintf(stderr, "levelgen: %s: cannot be read\n", args.Get("--mask").c_str());
            return kProblems;
        }
        // Splits the mask into rows, dropping a carriage return at the end of a line and skipping
        // empty lines. In "ab\r\ncd" the first row ends at 3 and loses its \r; the second has no
        // newline, so it ends at the text size, and pos moves past the end to stop the loop.
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos) end = text.size();
            std::string row = text.substr(pos, end - pos);
            if (!row.empty() && row.back() == '\r') row.pop_back();
            if (!row.empty()) params.mask.push_back(row);
            pos = end + 1;
        }
    }
    if (args.Has("--generator")) {
        long long version = 0;
        if (!ParseNumber(args.Get("--generator"), version) || (version < 1 || version > 3))
            return Usage("--generator must be 1, 2 or 3");
        params.version = static_cast<int>(version);
    }
    if (args.Has("--proof-limit")) {
        long long limit = 0;
        if (!ParseNumber(args.Get("--proof-limit"), limit) || limit < 1)
            return Usage("--proof-limit must be a whole number of branches, 1 or more");
        params.nodeLimit = static_cast<std::uint64_t>(limit);
    }
    // Runs once all parameters are filled in; an empty string means there is nothing to complain
    // about.
    const std::string problem = Levels::ParamsProblem(params);
    if (!problem.empty()) return Usage(problem);
    int threads = 0;
    if (int status = ThreadsOption(args, threads)) return status;

    const fs::path out = args.Get("--out");
    // Without --id the folder name becomes the prefix. A path ending in a slash has an empty
    // filename, so "packs/spring/" takes the name from its parent path and gives "spring", the
    // same as "packs/spring".
    const std::string prefix =
        args.Get("--id", out.filename().empty() ? out.parent_path().filename().string()
                                                : out.filename().string());
    BatchOptions options;
    options.count = static_cast<int>(count);
    options.seed = static_cast<std::uint64_t>(seed);
    options.threads = threads;
    ProgressDisplay display(stderr);
    // The callback refers to display and size in this function, so it must not be called after
    // Generate returns.
    options.progress = [&](const BatchProgress& p) {
        display.Show("generate " + size, p.accepted, p.wanted, p.seconds,
                     std::to_string(p.attempts) + " candidates");
    };
    // Starts empty on each run, so levels made by earlier runs are not known to this batch.
    std::set<std::string> seen;
    const BatchResult result = GenerateBatch(params, options, seen);
    // Ends the bar line before the messages below are printed.
    display.Finish();
    std::string error;
    // Numbers start at 1: the first level goes to 1.txt with the id prefix_1. A failed write ends
    // the command, and the files written before it stay. Nothing here clears the folder, so higher
    // numbers from an earlier, larger run remain.
    for (size_t i = 0; i < result.levels.size(); ++i) {
        Levels::Level level = result.levels[i].level;
        const int n = static_cast<int>(i) + 1;
        level.id = prefix + "_" + std::to_string(n);
        if (!WriteFileAtomic(out / (std::to_string(n) + ".txt"), Levels::FormatLevel(level),
                             error)) {
            std::fprintf(stderr, "levelgen: %s\n", error.c_str());
            return kProblems;
        }
    }
    std::printf(
        "%zu levels in %s from %llu candidates in %.2f s (%.1f levels/s)", result.levels.size(),
        out.string().c_str(), static_cast<unsigned long long>(result.attempts), result.seconds,
        result.seconds > 0 ? static_cast<double>(result.levels.size()) / result.seconds : 0.0);
    // A semicolon comes before the first outcome and a comma before each later one.
    for (const auto& [outcome, n] : result.outcomes)
        std::printf("%s %s %llu", outcome == result.outcomes.begin()->first ? ";" : ",",
                    Levels::OutcomeName(outcome), static_cast<unsigned long long>(n));
    std::printf("\n");
    // An incomplete batch still has its levels written and counted above; only the status tells a
    // script that fewer came out than were asked for.
    if (!result.complete) {
        std::fprintf(stderr, "levelgen: gave up after %llu candidates\n",
                     static_cast<unsigned long long>(result.attempts));
        return kProblems;
    }
    return kOk;
}

// Unreadable paths do not stop the check: the files that were found are still checked, and both
// lists of problems are printed and counted together.
int Check(int argc, char** argv) {
    Args args(argc, argv, 2, {}, {"--threads", "--time-limit"});
    if (!args.error.empty()) return Usage(args.error);
    if (args.positional.empty()) return Usage("check needs at least one file or folder");
    int threads = 0;
    if (int status = ThreadsOption(args, threads)) return status;
    std::chrono::milliseconds timeLimit{};
    if (int status = TimeLimitOption(args, timeLimit)) return status;
    std::vector<fs::path> paths(args.positional.begin(), args.positional.end());
    std::vector<Problem> unreadable;
    const auto files = FindLevelFiles(paths, unreadable);
    const auto start = std::chrono::steady_clock::now();
    ProgressDisplay display(stderr);
    const auto problems = CheckLevelFiles(
        files, threads,
        [&](size_t done, size_t total) {
            // Elapsed time is measured here, as the callback receives only the two counts.
            display.Show("check", static_cast<long>(done), static_cast<long>(total), Since(start));
        },
        timeLimit);
    display.Finish();
    // Both lists must have the same type for this loop to compile, so CheckLevelFiles has to
    // return Problem entries too.
    for (const auto& list : {unreadable, problems})
        for (const auto& p : list)
            std::printf("%s: %s\n", p.file.string().c_str(), p.message.c_str());
    if (files.empty() && unreadable.empty()) std::printf("no level files found\n");
    std::printf("checked %zu level files in %.2f s: %zu problems\n", files.size(), Since(start),
                problems.size() + unreadable.size());
    // Finding no files counts as a failure, so a mistyped folder cannot pass as a clean result in
    // a script.
    return problems.empty() && unreadable.empty() && !files.empty() ? kOk : kProblems;
}

// Draws all the levels or none: an unreadable path or a bad level means that no picture is
// written. Since FindLevelFiles also accepts a single file, the argument need not be a folder.
int Sheet(int argc, char** argv) {
    Args args(argc, argv, 2, {}, {"--out"});
    if (!args.error.empty()) return Usage(args.error);
    if (args.positional.size() != 1 || !args.Has("--out"))
        return Usage("sheet needs one pack folder and --out FILE.png");
    std::vector<Problem> unreadable;
    // The files come back in natural order, which becomes the order on the sheet, so level 2
    // stands before level 10.
    const auto files = FindLevelFiles({fs::path(args.positional[0])}, unreadable);
    for (const auto& p : unreadable)
        std::fprintf(stderr, "levelgen: %s: %s\n", p.file.string().c_str(), p.message.c_str());
    if (!unreadable.empty()) return kProblems;
    if (files.empty()) {
        std::fprintf(stderr, "levelgen: %s: no level files\n", args.positional[0].c_str());
        return kProblems;
    }
    std::vector<SheetEntry> entries;
    int status = kOk;
    for (const auto& file : files) {
        SheetEntry entry;
        std::string error;
        if (!Levels::ReadLevelFile(file, entry.level, error)) {
            std::fprintf(stderr, "levelgen: %s: %s\n", file.string().c_str(), error.c_str());
            // Goes on reading after a bad file so that all of them are reported in one run; the
            // status is tested after the loop.
            status = kProblems;
            continue;
        }
        // The file name without its extension, so 12.txt is labelled 12. DrawText paints only the
        // digits of it.
        entry.label = file.stem().string();
        entries.push_back(std::move(entry));
    }
    if (status != kOk) return status;
    std::string error;
    if (!WriteFileAtomic(args.Get("--out"), EncodePng(DrawContactSheet(entries)), error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return kProblems;
    }
    std::printf("%s: %zu levels\n", args.Get("--out").c_str(), entries.size());
    return kOk;
}

// Reads the manifest, hands it to BuildCatalogue and reports the problems that come back. Options
// are checked before any file is opened.
int Build(int argc, char** argv) {
    Args args(argc, argv, 2, {"--verify"}, {"--assets", "--manifest", "--only", "--threads"});
    if (!args.error.empty()) return Usage(args.error);
    if (!args.positional.empty()) return Usage("build takes no file names");
    BuildOptions options;
    options.assets = args.Get("--assets", "assets");
    // An empty string when --only is not given.
    options.only = args.Get("--only");
    options.verify = args.Has("--verify");
    if (int status = ThreadsOption(args, options.threads)) return status;
    // The default follows --assets: with "--assets data" it is data/levels/manifest.json. A
    // manifest that is named explicitly is used as given, without the assets folder in front.
    const fs::path manifestFile =
        args.Get("--manifest", (options.assets / "levels" / "manifest.json").string());
    std::string text;
    if (!ReadFile(manifestFile, text)) {
        std::fprintf(stderr, "levelgen: %s: cannot be read\n", manifestFile.string().c_str());
        return kProblems;
    }
    Manifest manifest;
    std::string error;
    if (!ParseManifest(text, manifest, error)) {
        std::fprintf(stderr, "levelgen: %s: %s\n", manifestFile.string().c_str(), error.c_str());
        return kProblems;
    }
    ProgressDisplay display(stderr);
    options.progress = [&](const PackSpec& pack, const BatchProgress& p) {
        display.Show(pack.packId, p.accepted, p.wanted, p.seconds,
                     std::to_string(p.attempts) + " candidates");
    };
    // The bar goes to stderr and log lines to stdout. Finish ends the bar line first, and the
    // flush pushes the line out before the next bar is drawn, so the two do not mix on a terminal.
    options.log = [&](const std::string& line) {
        display.Finish();
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    const auto start = std::chrono::steady_clock::now();
    const auto problems = BuildCatalogue(manifest, options);
    display.Finish();
    for (const auto& p : problems)
        std::printf("%s\n", p.c_str());
    // The flag also picks the word in the summary; the status depends only on whether there were
    // problems.
    std::printf("%s in %.1f s: %zu problems\n", options.verify ? "verified" : "built", Since(start),
                problems.size());
    return problems.empty() ? kOk : kProblems;
}

}  // namespace

// Chooses the command by its first argument and returns its status as the exit status. Each
// command gets the whole argument list and starts reading at index 2.
int main(int argc, char** argv) {
    if (argc < 2) return Usage("");
    const std::string command = argv[1];
    if (command == "solve") return Solve(argc, argv);
    if (command == "generate") return Generate(argc, argv);
    if (command == "check") return Check(argc, argv);
    if (command == "sheet") return Sheet(argc, argv);
    if (command == "build") return Build(argc, argv);
    if (command == "help" || command == "--help") {
        // Help that was asked for goes to stdout with status 0, while Usage writes the same text
        // to stderr and gives 2.
        std::fputs(kUsageText, stdout);
        return kOk;
    }
    return Usage("unknown command " + command);
}
