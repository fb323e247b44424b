/*
 * Makes candidate levels on a pool of workers and accepts them on the calling thread. Workers draw
 * numbers from a shared counter and put finished candidates in a map keyed by number; the caller
 * takes them out strictly in number order, drops duplicates and counts outcomes. One mutex guards
 * the counters and the map, with one condition variable for "a candidate is ready" and one for
 * "there is room to work ahead".
 */
#include "levelgen/Batch.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Hollowpine::Linkwell::LevelGen {

using Levels::Candidate;
using Levels::Outcome;

int DefaultThreads() {
    // The processors this process may run on (a container or `taskset` may allow fewer than the
    // machine has): more workers than those only take turns.
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int n = CPU_COUNT(&allowed);
        if (n > 0) return n;
    }
#endif
    // The standard lets this return 0 when the number is unknown; one worker is the least that
    // makes progress.
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

BatchResult GenerateBatch(const Levels::GeneratorParams& params, const BatchOptions& options,
                          std::set<std::string>& seen) {
    const auto start = std::chrono::steady_clock::now();
    const int threads = options.threads > 0 ? options.threads : DefaultThreads();
    // 50 wanted levels give a limit of 1,000,000 candidates.
    const std::uint64_t maxAttempts =
        options.maxAttempts ? options.maxAttempts
                            : 20000ULL * static_cast<std::uint64_t>(std::max(1, options.count));
    // Workers may run this far ahead of the candidate being taken: far enough that one slow
    // candidate never leaves the others idle. Rejected candidates keep only their outcome.
    const std::uint64_t window = 1024 + 64 * static_cast<std::uint64_t>(threads);

    std::mutex mutex;
    std::condition_variable ready;
    std::condition_variable room;
    std::map<std::uint64_t, Candidate> done;
    std::uint64_t next = 0;
    std::uint64_t taken = 0;
    bool stop = false;

    auto work = [&] {
        for (;;) {
            std::uint64_t index;
            {
                std::unique_lock<std::mutex> lock(mutex);
                room.wait(lock, [&] { return stop || next < taken + window; });
                // Tested under the lock before a number is drawn, so every number handed out is
                // also finished and stored. The caller relies on that when it waits for one.
                if (stop || next >= maxAttempts) return;
                index = next++;
            }
            Candidate c = Levels::GenerateCandidate(params, options.seed, index);
            if (c.outcome != Outcome::Accepted) c.level = {};
            {
                std::lock_guard<std::mutex> lock(mutex);
                done.emplace(index, std::move(c));
            }
            ready.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(work);

    BatchResult result;
    auto lastReport = start;
    auto report = [&](bool force) {
        if (!options.progress) return;
        const auto now = std::chrono::steady_clock::now();
        // At most five reports a second unless forced; the first one and the one for the last
        // wanted level are forced.
        if (!force && now - lastReport < std::chrono::milliseconds(200)) return;
        lastReport = now;
        BatchProgress p;
        p.accepted = static_cast<int>(result.levels.size());
        p.wanted = options.count;
        p.attempts = taken;
        p.seconds = std::chrono::duration<double>(now - start).count();
        options.progress(p);
    };
    report(true);
    while (static_cast<int>(result.levels.size()) < options.count && taken < maxAttempts) {
        Candidate c;
        {
            std::unique_lock<std::mutex> lock(mutex);
            // The number waited for is below the window's end, so some worker has drawn it or
            // still can.
            ready.wait(lock, [&] { return done.count(taken) > 0; });
            auto it = done.find(taken);
            c = std::move(it->second);
            done.erase(it);
            // Changed under the lock because workers read it in their wait; this thread alone
            // writes it, so its own reads need no lock.
            ++taken;
        }
        room.notify_all();
        // Keys enter the set here, in number order and for accepted candidates alone, so which of
        // two equal levels survives does not depend on thread timing. Candidates finished but
        // never taken leave no key behind.
        if (c.outcome == Outcome::Accepted && !seen.insert(c.key).second)
            c.outcome = Outcome::Duplicate;
        ++result.outcomes[c.outcome];
        if (c.outcome == Outcome::Accepted) {
            result.levels.push_back(std::move(c));
            report(static_cast<int>(result.levels.size()) == options.count);
        } else {
            report(false);
        }
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
    }
    // Workers asleep for lack of room must wake to see the stop, or the joins below would hang.
    room.notify_all();
    for (auto& t : pool)
        t.join();

    result.attempts = taken;
    result.complete = static_cast<int>(result.levels.size()) >= options.count;
    std::stable_sort(
        result.levels.begin(), result.levels.end(),
        [](const Candidate& a, const Candidate& b) { return a.difficulty < b.difficulty; });
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace Hollowpine::Linkwell::LevelGen
