#pragma once
// The popup "daily_solved": the day's board is solved. It shows the day, the moves, the time and
// the streak (with the best one), or, for a board of another day, that only today's board counts.
// Its Share button (the scene's) asks the daily manager for the picture and the text without
// closing it; Home closes it with "home"; the back key and the backdrop close it onto the board.
//
// Shown with DailySolvedResult's values; it logs one line with what it shows:
//   "Daily solved popup date=YYYY-MM-DD moves=M seconds=S streak=N best=B counted=0|1"

#include <optional>
#include <string>

#include "engine/WeakRef.h"
#include "engine/ui/Graphic.h"
#include "framework/Popup.h"

namespace Hollowpine::Linkwell {

struct DailySolvedResult {
    std::string date;
    int moves = 0;
    int seconds = 0;
    int streak = 0;
    int bestStreak = 0;
    /// The board was today's: the solve counted toward the streak.
    bool counted = false;

    Popup::Data ToData() const;
    /// Nothing unless the data holds the six values in this order and kind.
    static std::optional<DailySolvedResult> FromData(const std::optional<Popup::Data>& data);
};

class DailySolvedPopup : public Popup {
public:
    static constexpr const char* ActionHome = "home";

    Engine::WeakRef<Engine::Text> dateText;
    Engine::WeakRef<Engine::Text> movesText;
    Engine::WeakRef<Engine::Text> timeText;
    Engine::WeakRef<Engine::Text> streakText;
    /// "Best streak: N", or why the solve did not count.
    Engine::WeakRef<Engine::Text> noteText;

    /// "m:ss", or "h:mm:ss" from an hour on.
    static std::string TimeText(int seconds);

protected:
    void OnShowing(const std::optional<Data>& inData) override;
};

}  // namespace Hollowpine::Linkwell
