#pragma once
// The daily puzzle's analytics events, sent like the rest of the game's through the dispatcher to
// the four providers. "date" is the board's day, "YYYY-MM-DD".
//   "daily_opened"     "date", "size" (the board's side)
//   "daily_completed"  "date", "moves", "seconds", "streak" (0 for a board of another day)
//   "daily_shared"     "date", "saved" (1 when the picture was written, else 0)

#include <cstdint>
#include <string>

namespace Hollowpine::Linkwell::DailyEvents {

void Opened(const std::string& date, std::int32_t size);
void Completed(const std::string& date, std::int32_t moves, std::int32_t seconds,
               std::int32_t streak);
void Shared(const std::string& date, bool saved);

}  // namespace Hollowpine::Linkwell::DailyEvents
