#pragma once
// The daily puzzle: it makes the day's board on a worker thread (the loader shows meanwhile, so
// the interface never stalls), plays it on the game screen through the game manager, keeps the
// streak in the save file, opens the popup "daily_solved" when the board is solved, and shares a
// picture of the solved board and a short text.
//
// Save section "daily_puzzle": the streak's members (DailyStreak), then "board", the in-progress
// state of the last board opened and not yet solved: {"date": "YYYY-MM-DD", "progress": the
// board's snapshot}. Opening that day's board again restores it.
//
// Sharing goes through the scene's two hooks, so the platform decides where things go:
// `savePicture` writes the PNG under the name given (made from the day only, never from outside
// input) and says where it went, `copyText` puts the text on the clipboard. A toast tells the
// player where the picture is.
//
// Log lines for scripts: "Daily board date=YYYY-MM-DD rows=R cols=C lines=L" when the board is
// set up (after the board's own layout line), and "Daily share picture=PATH" after a share.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelData.h"
#include "board/LevelSaveData.h"
#include "engine/ui/Event.h"
#include "framework/ISaveable.h"
#include "framework/Popup.h"
#include "framework/SingletonComponent.h"
#include "progression/daily/DailyDate.h"
#include "progression/daily/DailySharePicture.h"
#include "progression/daily/DailyStreak.h"
#include "solver/Level.h"

namespace Hollowpine::Linkwell {

class DailyManager : public SingletonComponent<DailyManager>, public ISaveable {
public:
    static constexpr const char* TypeName = "DailyManager";
    static constexpr const char* SolvedPopupId = "daily_solved";
    static constexpr const char* HomeScreenId = "main";

    /// Writes the picture's bytes as `fileName` and returns where it went, or nothing with the
    /// reason in `error`.
    using PictureSaver = std::function<std::optional<std::string>(
        const std::string& fileName, const std::vector<std::uint8_t>& png, std::string& error)>;

    // ---- Set up with the scene -----------------------------------------------------------

    PictureSaver savePicture;
    std::function<void(const std::string&)> copyText;
    /// Today's date (UTC); the device's clock unless a test sets it.
    std::function<DailyDate()> today = [] { return DailyDate::Today(); };
    SharePictureLook pictureLook;
    /// Threads that make a board (the board is the same for any count).
    int generatorThreads = 1;

    /// The streak changed (a solve counted).
    Engine::Event<> onStreakChanged;

    // ---- Play -----------------------------------------------------------------------------

    /// Takes a board made elsewhere (before the game's first frame, for the command line) as
    /// that day's, so that Open plays it at once.
    void Preload(const DailyDate& date, const Levels::Level& level);
    /// Makes that day's board (or takes the one made before) and plays it.
    void Open(const DailyDate& date);
    void OpenToday() { Open(today()); }
    /// A board is being made.
    bool IsMaking() const { return making_.has_value(); }
    const DailyStreak& Streak() const { return streak_; }
    /// The streak as it stands today (zero after a missed day).
    int StreakToday() const { return streak_.StreakOn(today()); }

    /// Writes the picture of the last solved board, copies the text and shows the toast.
    void Share();
    /// The text shared with the picture of the last solved board.
    std::string ShareText() const;

    std::string SaveId() const override { return "daily_puzzle"; }
    JsonObject Save() override;

    void Awake() override;
    void OnDestroy() override;

private:
    struct Board {
        DailyDate date;
        std::shared_ptr<LevelData> level;
        std::shared_ptr<LevelSaveData> progress;
    };
    struct Solve {
        DailyDate date;
        std::shared_ptr<LevelData> level;
        int moves = 0;
        int seconds = 0;
        PositionLists paths;
    };

    void OnMade(const DailyDate& date, std::optional<Levels::Level> level);
    void Keep(const DailyDate& date, const Levels::Level& level);
    void Play();
    void OnSolved(int moves);

    DailyStreak streak_;
    std::optional<Board> board_;
    std::optional<DailyDate> making_;
    std::optional<Solve> lastSolve_;
    /// The saved progress of a board not made yet in this run.
    std::optional<std::pair<DailyDate, LevelSaveData>> savedProgress_;
    double startedAt_ = 0;
    /// The board on the board was opened on its own day: solved after midnight, it still counts
    /// for that day.
    bool openedOnItsDay_ = false;
    bool registeredForSave_ = false;
};

}  // namespace Hollowpine::Linkwell
