/*
 * Turns a date into its daily board. The weekday picks the size and contents, the date's day
 * number picks the seed, and Generate tries numbered candidates until one is accepted. ToLevelData
 * then wraps that board in the same level type that packs use.
 */
#include "progression/daily/DailyPuzzle.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "board/LevelData.h"
#include "solver/Random.h"

namespace Hollowpine::Linkwell {

namespace {

/// Mixed with the day so the daily boards never repeat a catalogue pack's seed.
constexpr std::uint64_t kDailySalt = 0x6c696e6b7765646cULL;

// One weekday's recipe: the side of a square grid and the ranges handed to the generator for
// lines, blocks and holes.
struct WeekdayShape {
    int side;
    Levels::Span lines;
    Levels::Span blocks;
    Levels::Span holes;
};

// Monday to Sunday. At most 15 lines: well inside the line palette, so every line has a colour
// of its own.
constexpr WeekdayShape kWeek[7] = {
    {6, {5, 7}, {0, 0}, {0, 0}},    {7, {6, 8}, {0, 0}, {0, 0}},   {8, {7, 9}, {0, 0}, {0, 0}},
    {9, {8, 10}, {1, 3}, {0, 0}},   {10, {9, 11}, {0, 0}, {4, 8}}, {12, {10, 13}, {0, 0}, {0, 0}},
    {14, {12, 15}, {0, 0}, {0, 0}},
};

}  // namespace

Levels::GeneratorParams DailyPuzzle::ParamsFor(const DailyDate& date) {
    // Weekday is 0 for Monday to 6 for Sunday, the order of the table: a Thursday is 3 and gets
    // side 9 with blocks.
    const WeekdayShape& shape = kWeek[date.Weekday()];
    Levels::GeneratorParams params;
    params.rows = shape.side;
    params.cols = shape.side;
    params.lines = shape.lines;
    params.blocks = shape.blocks;
    params.holes = shape.holes;
    params.version = 2;
    return params;
}

std::uint64_t DailyPuzzle::SeedFor(const DailyDate& date) {
    // Depends on the date alone, so a day has the same seed on each run. Changing the salt changes
    // the boards of all days.
    return Levels::MixSeed(kDailySalt, static_cast<std::uint64_t>(date.DayNumber()));
}

std::string DailyPuzzle::LevelIdFor(const DailyDate& date) {
    return std::string(PackId) + "_" + date.ToString();
}

std::optional<Levels::Level> DailyPuzzle::Generate(const DailyDate& date, int threads) {
    const Levels::GeneratorParams params = ParamsFor(date);
    const std::uint64_t seed = SeedFor(date);
    // At least 1, because a step of 0 would never end the loop below and a negative count would
    // turn into a huge one.
    const std::uint64_t batch = static_cast<std::uint64_t>(std::max(threads, 1));
    std::vector<Levels::Candidate> found(batch);
    for (std::uint64_t first = 0; first < MaxAttempts; first += batch) {
        auto attempt = [&](std::uint64_t i) {
            // Each thread writes only its own element, and the vector is not resized while they
            // run, so no lock is needed; the joins come before any read.
            found[i] = Levels::GenerateCandidate(params, seed, first + i);
        };
        if (batch == 1) {
            attempt(0);
        } else {
            std::vector<std::thread> workers;
            for (std::uint64_t i = 0; i < batch; ++i)
                workers.emplace_back(attempt, i);
            for (std::thread& worker : workers)
                worker.join();
        }
        // Searched in index order, not in order of finishing, so the lowest accepted attempt wins.
        // With 4 threads, if attempts 5 and 6 both pass, 5 is taken, just as with one thread.
        for (Levels::Candidate& candidate : found)
            if (candidate.outcome == Levels::Outcome::Accepted) {
                candidate.level.id = LevelIdFor(date);
                return std::move(candidate.level);
            }
    }
    return std::nullopt;
}

std::shared_ptr<LevelData> DailyPuzzle::ToLevelData(const Levels::Level& level) {
    // Goes through the level text form, so the board is read like a level file. The id set in
    // Generate names it, and 0 is its index in the pack.
    return std::make_shared<LevelData>(LevelFile::FromText(level.id, Levels::FormatLevel(level)),
                                       PackId, 0);
}

}  // namespace Hollowpine::Linkwell
