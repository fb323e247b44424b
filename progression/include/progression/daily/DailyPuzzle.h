#pragma once
// The daily puzzle's board: made on the device from the day alone, so every player gets the same
// one without a download. The day's number seeds the level generator; the weekday picks the size
// (a small board on Monday growing to the largest on Sunday). The generator proves each board has
// exactly one solution with its own search (no SAT step, so the web build makes it too).
//
// Attempts are tried in order and the first accepted one is the day's board. With more than one
// thread, attempts are tried in batches and the lowest accepted attempt still wins, so the board
// is the same on every machine and for every thread count.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "progression/daily/DailyDate.h"
#include "solver/Generator.h"

namespace Hollowpine::Linkwell {

class LevelData;

class DailyPuzzle {
public:
    DailyPuzzle() = delete;

    /// The pack id the day's board carries (never one of the catalogue's).
    static constexpr const char* PackId = "daily";
    /// Attempts before giving up (no day needs more than a few dozen).
    static constexpr std::uint64_t MaxAttempts = 4000;

    /// The generator's settings for that day's weekday.
    static Levels::GeneratorParams ParamsFor(const DailyDate& date);
    static std::uint64_t SeedFor(const DailyDate& date);
    /// "daily_YYYY-MM-DD".
    static std::string LevelIdFor(const DailyDate& date);

    /// The day's board with its id, or nothing if no attempt was accepted.
    static std::optional<Levels::Level> Generate(const DailyDate& date, int threads = 1);
    /// A board as the game plays it: pack "daily", index 0.
    static std::shared_ptr<LevelData> ToLevelData(const Levels::Level& level);
};

}  // namespace Hollowpine::Linkwell
