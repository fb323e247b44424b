/*
 * Runs the daily puzzle from opening a day's board to sharing its solution. Open has a worker
 * generate the board, OnMade keeps it and Play starts it as a side level, whose end calls OnSolved
 * to record the streak and show the popup. The board's progress object is shared with the running
 * level and read by Save, while progress loaded in Awake waits until its day's board is kept.
 * ShareText and Share work from the last solve and do nothing useful before there is one.
 */
#include "progression/daily/DailyManager.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <utility>

#include "board/GameGrid.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/LoaderController.h"
#include "framework/PopupManager.h"
#include "framework/SaveManager.h"
#include "framework/ScreenManager.h"
#include "framework/Worker.h"
#include "localization/LocalizedText.h"
#include "localization/TextArguments.h"
#include "progression/GameManager.h"
#include "progression/daily/DailyEvents.h"
#include "progression/daily/DailyPuzzle.h"
#include "progression/daily/DailySolvedPopup.h"
#include "services/dialogs/AndroidNativeUI.h"

namespace Hollowpine::Linkwell {

namespace {

constexpr const char* kPackName = "Daily Puzzle";

/// Makes one day's board on its own thread.
class BoardMaker : public Worker {
public:
    BoardMaker(DailyDate date, int threads) : date(date), threads_(threads) {}

    const DailyDate date;
    /// Read on the main thread once the worker has stopped.
    std::optional<Levels::Level> level;

protected:
    void Begin() override {}
    void DoWork() override {
        // Only this thread writes level; Stop then ends the work, and the callback given to
        // StartWorker picks the result up.
        level = DailyPuzzle::Generate(date, threads_);
        Stop();
    }

private:
    int threads_;
};

std::string Text(const std::string& key, const std::string& fallback) {
    return LocalizedText::LocalizeOr(key, false, fallback);
}

void Toast(const std::string& text) {
    Engine::Log::Info("[DailyManager] " + text);
    AndroidNativeUI::Plugin::ShowToast(text);
}

GameGrid* Grid() {
    return GameManager::Exists() ? GameManager::Instance()->gameGrid.Get() : nullptr;
}

}  // namespace

void DailyManager::Awake() {
    SingletonComponent::Awake();
    SaveManager* saves = SaveManager::Exists() ? SaveManager::Instance() : nullptr;
    if (saves) {
        saves->Register(*this);
        registeredForSave_ = true;
    }
    // Without a save manager the section is a default node, so the streak is loaded from that and
    // no board progress is restored.
    const Platform::JsonNode section = saves ? saves->LoadSave(*this) : Platform::JsonNode();
    streak_ = DailyStreak::Load(section);
    if (section.IsObject() && section["board"].IsObject()) {
        const Platform::JsonNode board = section["board"];
        // A date that is missing, not a string or not a real day gives nullopt, and the saved
        // progress is then ignored.
        const std::optional<DailyDate> date =
            board["date"].IsString() ? DailyDate::Parse(board["date"].AsString()) : std::nullopt;
        // Whether the positions fit the board is the board's own check when it is set up.
        if (date && board["progress"].IsObject())
            savedProgress_.emplace(*date, LevelSaveData::Load(board["progress"]));
    }
}

void DailyManager::OnDestroy() {
    // Unregisters only what Awake registered, and only if the save manager still exists at
    // shutdown.
    if (registeredForSave_ && SaveManager::Exists()) SaveManager::Instance()->Unregister(*this);
    registeredForSave_ = false;
}

JsonObject DailyManager::Save() {
    JsonObject section = streak_.Save();
    std::optional<std::pair<std::string, JsonObject>> board;
    // There is one board entry in the save. The current board takes it once it has placed
    // segments; otherwise progress loaded earlier and not yet claimed by its day is written back,
    // so that saving before that day is opened does not lose it.
    if (board_ && board_->progress->placedLineSegments)
        board.emplace(board_->date.ToString(), board_->progress->Save());
    else if (savedProgress_)
        board.emplace(savedProgress_->first.ToString(), savedProgress_->second.Save());
    if (board) {
        JsonObject entry;
        entry.Add("date", board->first);
        entry.Add("progress", std::move(board->second));
        section.Add("board", std::move(entry));
    }
    return section;
}

// ---- Making and playing ---------------------------------------------------------------------

void DailyManager::Open(const DailyDate& date) {
    if (making_) return;  // the board on its way opens by itself
    // The same day's board is played again from memory with its progress, without generating it
    // anew.
    if (board_ && board_->date == date) {
        Play();
        return;
    }
    // Set before the worker starts, so that a second Open or a Preload in the meantime leaves this
    // request alone. OnMade clears it.
    making_ = date;
    if (LoaderController::Exists()) LoaderController::Instance()->Show();
    Engine::Log::Info("[DailyManager] Making the board of " + date.ToString());
    auto maker = std::make_shared<BoardMaker>(date, generatorThreads);
    Engine::WeakRef<DailyManager> self(this);
    // The callback holds the maker itself, so the result is still there to be moved out, but holds
    // the manager only weakly: if that has been destroyed, the board is dropped.
    WorkerBehaviour::StartWorker(maker, [self, maker](Worker&) {
        if (DailyManager* manager = self.Get())
            manager->OnMade(maker->date, std::move(maker->level));
    });
}

void DailyManager::OnMade(const DailyDate& date, std::optional<Levels::Level> level) {
    // Cleared and the loader hidden before the result is looked at, so a failed day can be opened
    // again.
    making_.reset();
    if (LoaderController::Exists()) LoaderController::Instance()->Hide();
    if (!level) {
        Engine::Log::Error("[DailyManager] No board could be made for " + date.ToString());
        Toast(Text("Daily.MakeFailed", "The daily puzzle could not be made. Please try again."));
        return;
    }
    Keep(date, *level);
    Play();
}

void DailyManager::Preload(const DailyDate& date, const Levels::Level& level) {
    // Ignored while a board is being made, as that one would replace it on arrival. Unlike OnMade,
    // this keeps the board without starting it.
    if (!making_) Keep(date, level);
}

void DailyManager::Keep(const DailyDate& date, const Levels::Level& level) {
    Board board{date, DailyPuzzle::ToLevelData(level), std::make_shared<LevelSaveData>()};
    // Saved progress goes only to the board of its own day. For another day it stays in
    // savedProgress_, and Save goes on writing it while the current board has no placed segments.
    if (savedProgress_ && savedProgress_->first == date) {
        *board.progress = savedProgress_->second;
        // From here the board owns the progress; a copy left behind could bring back old moves at
        // a later Keep or Save.
        savedProgress_.reset();
    }
    board_ = std::move(board);
}

void DailyManager::Play() {
    if (!board_ || !GameManager::Exists()) return;
    PackInfo pack;
    pack.packId = DailyPuzzle::PackId;
    pack.packName = kPackName;
    // The top bar names the board by its day.
    pack.packDescription = board_->date.ToString();
    Engine::WeakRef<DailyManager> self(this);
    // The level gets the same progress object that Save reads, not a copy. The callback holds the
    // manager weakly because the level may outlast it.
    GameManager::Instance()->StartSideLevel(pack, board_->level, board_->progress,
                                            [self](int moves) {
                                                if (DailyManager* manager = self.Get())
                                                    manager->OnSolved(moves);
                                            });
    // Each Play restarts the clock, so the seconds reported at the end count from the latest
    // start, not from the first time the board was opened.
    startedAt_ = Engine::Time::unscaledTime();
    // Remembered now because the day may change before the board is solved; OnSolved needs to know
    // that play began on the board's own day.
    openedOnItsDay_ = board_->date == today();
    LevelData& level = *board_->level;
    const std::string date = board_->date.ToString();
    Engine::Log::Info("Daily board date=" + date + " rows=" + std::to_string(level.GridRows()) +
                      " cols=" + std::to_string(level.GridCols()) +
                      " lines=" + std::to_string(level.LinePositions().size()));
    DailyEvents::Opened(date, level.GridRows());
}

void DailyManager::OnSolved(int moves) {
    if (!board_) return;
    Solve solve;
    solve.date = board_->date;
    solve.level = board_->level;
    solve.moves = moves;
    solve.seconds =
        static_cast<int>(std::lround(std::max(0.0, Engine::Time::unscaledTime() - startedAt_)));
    if (GameGrid* grid = Grid()) solve.paths = grid->Model().GetPlacedLineSegmentCellPositions();
    // With no grid, or no segments on it, the level's own line positions stand in, so the share
    // picture still has paths to draw.
    if (solve.paths.empty()) solve.paths = board_->level->LinePositions();
    lastSolve_ = solve;
    // A solved board starts afresh when it is opened again.
    board_->progress = std::make_shared<LevelSaveData>();

    // A board begun before midnight counts for its own day.
    const DailyDate now = today();
    // Allows one day of delay only. A board of day 20000 opened that day and solved on day 20001
    // is recorded as solved on 20000; solved on 20002, it is recorded with the real day.
    const bool lateForItsDay = openedOnItsDay_ && now.DayNumber() == solve.date.DayNumber() + 1;
    const bool counted = streak_.RecordSolve(solve.date, lateForItsDay ? solve.date : now);
    if (counted) onStreakChanged.Invoke();
    DailySolvedResult result;
    result.date = solve.date.ToString();
    result.moves = moves;
    result.seconds = solve.seconds;
    // A solve that does not count reports a streak of 0 to both the popup and analytics, even if
    // an earlier streak still stands.
    result.streak = counted ? streak_.Streak() : 0;
    result.bestStreak = streak_.BestStreak();
    result.counted = counted;
    DailyEvents::Completed(result.date, moves, solve.seconds, result.streak);
    if (PopupManager::Exists())
        PopupManager::Instance()->Show(
            SolvedPopupId, result.ToData(), [](bool, const std::optional<Popup::Data>& out) {
                if (!out || out->empty()) return;
                // The pointer form of any_cast gives null for another type instead of throwing, so
                // an unexpected popup result just leaves the player where they are.
                const std::string* action = std::any_cast<std::string>(&out->front());
                if (action && *action == DailySolvedPopup::ActionHome && ScreenManager::Exists())
                    ScreenManager::Instance()->BackTo(HomeScreenId);
            });
}

// ---- Sharing --------------------------------------------------------------------------------

std::string DailyManager::ShareText() const {
    if (!lastSolve_) return {};
    const std::string date = lastSolve_->date.ToString();
    // Asks the streak record again at sharing time instead of keeping OnSolved's answer. The
    // streak is passed in either case, but only the first text has a {3} to show it.
    const bool counted = streak_.IsSolved(lastSolve_->date);
    return WithArguments(
        Text(counted ? "Daily.ShareTextStreak" : "Daily.ShareText",
             counted ? "Linkwell daily puzzle {0}: solved in {1} moves, {2}. Streak: {3}"
                     : "Linkwell daily puzzle {0}: solved in {1} moves, {2}."),
        {date, std::to_string(lastSolve_->moves), DailySolvedPopup::TimeText(lastSolve_->seconds),
         std::to_string(streak_.Streak())});
}

void DailyManager::Share() {
    if (!lastSolve_) return;
    SharePictureLook look = pictureLook;
    // The running grid's line colours replace those of pictureLook, so the picture matches the
    // board on screen.
    if (GameGrid* grid = Grid()) look.lineColors = grid->Model().lineColors;
    const std::string date = lastSolve_->date.ToString();
    const RgbPicture picture = DailySharePicture::Draw(*lastSolve_->level, lastSolve_->paths, date,
                                                       lastSolve_->moves, look);
    // The name comes from a checked date alone.
    const std::string fileName = "linkwell-daily-" + date + ".png";
    // This reason remains when no savePicture is set; one that is set can replace it through the
    // reference.
    std::string error = "there is nowhere to save pictures";
    const std::optional<std::string> where =
        savePicture ? savePicture(fileName, EncodePng(picture), error) : std::nullopt;
    // The text is copied whether or not the picture was saved, so a failed save still leaves
    // something to paste.
    if (copyText) copyText(ShareText());
    DailyEvents::Shared(date, where.has_value());
    if (where) {
        Engine::Log::Info("Daily share picture=" + *where);
        Toast(WithArguments(Text("Daily.PictureSaved", "Picture saved to {0}"), {*where}));
    } else {
        Engine::Log::Warning("[DailyManager] The share picture was not saved: " + error);
        Toast(Text("Daily.PictureFailed", "The picture could not be saved"));
    }
}

}  // namespace Hollowpine::Linkwell
