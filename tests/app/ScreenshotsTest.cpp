// Every screen and popup of the game, in every language and on the displays the game is laid out
// for, written as PNG files to the build folder (screenshots/<display>/<language>/<screen>.png)
// with a contact sheet of each set (screenshots/<display>.png: a row per language, a column per
// screen), so a person can look at them all at once. Each frame is also checked: no text of it
// overflows its place, in any language or on any display.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "MenuScreensSupport.h"
#include "board/GameGrid.h"
#include "localization/SystemLanguage.h"
#include "progression/GameEventManager.h"
#include "progression/daily/DailySolvedPopup.h"
#include "sdl/ContactSheet.h"
#include "sdl/OffscreenRenderer.h"
#include "services/ads/ADSController.h"

namespace {

using namespace LinkwellTest;

struct Shot {
    std::string name;
    std::function<void()> go;
};

struct Set {
    std::string name;
    TestDisplay display;
    std::vector<std::string> languages;
};

class ScreenshotsTest : public MenuScreensTest {
protected:
    // Coarse steps: the tour waits for transitions to settle, not for each frame of them.
    ScreenshotsTest() { frameStep = 0.1; }

    /// The tour of the game: each shot is taken once its step has settled.
    std::vector<Shot> Tour() {
        // Every popup, also one that a closing popup brings back (the result after its solution).
        auto closePopup = [this] {
            for (int round = 0; round < 3 && !popups->ActivePopups().empty(); ++round) {
                for (auto* p : popups->ActivePopups())
                    p->Hide(true);
                Seconds(0.4f);
            }
        };
        return {
            {"home", [] {}},
            {"settings", [this] { Tap("HomeSettings"); }},
            {"bundles",
             [this, closePopup] {
                 closePopup();
                 Tap("HomePlay");
             }},
            {"pack_locked", [this] { Tap("PackLock"); }},
            {"bundle_grand",
             [this, closePopup] {
                 closePopup();
                 Tap("BundleNext");
                 Seconds(0.6f);
                 Tap("BundleNext");
             }},
            {"levels",
             [this] {
                 Tap("BundlePrevious");
                 Seconds(0.6f);
                 Tap("BundlePrevious");
                 Seconds(0.6f);
                 Tap("PackRow");
             }},
            {"game",
             [this] {
                 const auto& pack = game->BundleInfos().at(0).packInfos.at(0);
                 Tap("LevelButton");  // the first level
                 Seconds(0.6f);
                 CloseInterstitial();
                 game->StartLevel(pack, pack.LevelDatas()[3]);  // the next one to play
                 Seconds(0.6f);
                 CloseInterstitial();
                 Draw(0, 3);
             }},
            {"store",
             [this] {
                 game->SetHintAmount(0);
                 Tap("Hint");
             }},
            {"reward_granted", [this] { popups->Show("reward_ad_granted"); }},
            {"level_complete",
             [this, closePopup] {
                 closePopup();
                 Draw(3, 100);
             }},
            {"solution",
             [this] {
                 Tap("ShowSolutionButton");
                 Seconds(0.8f);  // half way through the replay
             }},
            {"daily_solved",
             [this, closePopup] {
                 closePopup();
                 const Hollowpine::Linkwell::DailySolvedResult solve{"2026-12-25", 23, 754,
                                                                     12,           40, true};
                 popups->Show("daily_solved", solve.ToData());
             }},
            {"daily_practice",
             [this, closePopup] {
                 closePopup();
                 const Hollowpine::Linkwell::DailySolvedResult solve{"2026-11-03", 108,  4000, 0,
                                                                     40,           false};
                 popups->Show("daily_solved", solve.ToData());
             }},
            {"consent",
             [this, closePopup] {
                 closePopup();
                 popups->Show(Hollowpine::Linkwell::ADSController::ConsentPopupId);
             }},
            {"more_games",
             [this, closePopup] {
                 closePopup();
                 screens->Home();
                 Seconds(0.6f);
                 Tap("HomeMoreGames");
             }},
        };
    }

    /// The first level start of a run at which an interstitial has loaded shows it: closed when
    /// its countdown allows.
    void CloseInterstitial() {
        // Its close button takes the countdown's place when the countdown has run out.
        if (!Linkwell::LocateObject("AdCountdown") && !Linkwell::LocateObject("AdClose")) return;
        Seconds(5.5f);
        Tap("AdClose");
        Seconds(0.5f);
    }

    /// Draws lines [from, to) of the level on the board along their solution, a gesture a line.
    void Draw(size_t from, size_t to) {
        auto* grid = Engine::FindObjectOfType<Hollowpine::Linkwell::GameGrid>();
        ASSERT_TRUE(grid);
        const auto& lines = grid->Model().CurrentLevelData()->LinePositions();
        for (size_t i = from; i < lines.size() && i < to; ++i) {
            Engine::Vector2 p = grid->CellScreenPosition(lines[i].front());
            headless->PointerDown(p.x, p.y);
            Frames(1);
            for (const auto& cell : lines[i]) {
                p = grid->CellScreenPosition(cell);
                headless->PointerMove(p.x, p.y);
                Frames(1);
            }
            headless->PointerUp(p.x, p.y);
            Frames(1);
        }
    }

    /// Some progress, so the lists show every look: levels done with and without their star, a
    /// pack opened by its stars.
    void Progress() {
        const auto& pack = game->BundleInfos().at(0).packInfos.at(0);
        game->RecordLevelComplete(*pack.LevelDatas()[0], 1);
        game->RecordLevelComplete(*pack.LevelDatas()[1], 0);
        game->RecordLevelComplete(*pack.LevelDatas()[2], 1);
        game->SetStarAmount(16);
        Hollowpine::Linkwell::GameEventManager::Instance()->SendEvent(
            Hollowpine::Linkwell::GameEventManager::EventId_StarsIncreased);
    }

    void Take(const Set& set) {
        const std::string root = std::string(LINKWELL_SCREENSHOTS_DIR) + "/" + set.name;
        const size_t columns = Tour().size();
        const int cellW = 216, cellH = 216 * set.display.height / set.display.width;
        Engine::ContactSheet sheet(static_cast<int>(columns),
                                   static_cast<int>(set.languages.size()), cellW, cellH, 12,
                                   0x0A0D13);
        // The renderer first: the layout measures texts with its fonts from the first frame on.
        Engine::OffscreenRenderer frame(set.display.width, set.display.height);
        for (size_t row = 0; row < set.languages.size(); ++row) {
            const std::string& language = set.languages[row];
            // Every language as a player of the same progress: none left by the one before.
            runtime.reset();
            std::filesystem::remove_all(data.path());
            std::filesystem::create_directories(data.path());
            Open(nullptr, language, set.display);
            Progress();
            std::vector<Shot> tour = Tour();
            for (size_t column = 0; column < tour.size(); ++column) {
                const Shot& shot = tour[column];
                SCOPED_TRACE(set.name + " " + language + " " + shot.name);
                shot.go();
                Seconds(0.7f);
                frame.Render(scene());
                EXPECT_EQ(frame.ui().stats().overflowing, std::vector<std::string>{})
                    << "texts that do not fit";
                std::string error;
                EXPECT_TRUE(frame.SavePng(root + "/" + language + "/" + shot.name + ".png", error))
                    << error;
                sheet.Add(static_cast<int>(column), static_cast<int>(row), frame);
            }
            runtime.reset();
        }
        std::string error;
        EXPECT_TRUE(sheet.SavePng(root + ".png", error)) << error;
    }
};

TEST_F(ScreenshotsTest, EveryScreenInEveryLanguageOnAPhone) {
    std::vector<std::string> languages;
    for (std::string_view l : Hollowpine::kSheetLanguages)
        languages.emplace_back(l);
    Take({"phone-1080x1920", {1080, 1920, 420.0f}, languages});
}

TEST_F(ScreenshotsTest, EveryScreenOnEveryDisplay) {
    const std::vector<std::string> languages = {"English", "German", "Arabic"};
    const Set sets[] = {
        {"small-phone-640x960", {640, 960, 320.0f}, languages},
        {"phone-720x1280", {720, 1280, 320.0f}, languages},
        {"notch-1080x2400", {1080, 2400, 420.0f, 110, 60}, languages},
        {"tablet-1536x2048", {1536, 2048, 264.0f}, languages},
        {"desktop-1920x1080", {1920, 1080, 96.0f}, languages},
    };
    for (const Set& set : sets)
        Take(set);
}

}  // namespace
