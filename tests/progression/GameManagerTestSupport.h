#pragma once
// A scene for the game manager: the event bus, the save manager, the translations, the screens
// "main", "bundles", "pack_levels" and "game", the popups "level_complete" (recording what it is
// shown with) and "not_enough_hints", a board, the game screen's hint label and previous and next
// buttons, and a catalogue of playable levels (four lines each, on a board of 4 x 2 cells).
// Analytics events are recorded by a provider registered before the game manager starts.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../services/AnalyticsTestSupport.h"
#include "EngineFixture.h"
#include "board/GameGrid.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/PopupManager.h"
#include "framework/SaveManager.h"
#include "framework/ScreenManager.h"
#include "localization/LozalizationService.h"
#include "progression/GameEventManager.h"
#include "progression/GameManager.h"
#include "progression/LevelCompleteResult.h"

namespace GameManagerTest {

using Engine::GameObject;
using Hollowpine::Popup;
using Hollowpine::Linkwell::BundleInfo;
using Hollowpine::Linkwell::GameEventManager;
using Hollowpine::Linkwell::GameManager;
using Hollowpine::Linkwell::GameSettings;
using Hollowpine::Linkwell::LevelCompleteResult;
using Hollowpine::Linkwell::LevelData;
using Hollowpine::Linkwell::LevelFile;
using Hollowpine::Linkwell::PackInfo;

/// A level of four lines, one a row, that covers its 4 x 2 board.
inline std::string FourLineLevel(const std::string& id) {
    return id +
           "\n{\"rows\": 4, \"cols\": 2, \"cells\": [[0,0],[0,0],[0,0],[0,0]], "
           "\"line_coords\": [[0,0,0,1],[1,0,1,1],[2,0,2,1],[3,0,3,1]]}";
}

/// A pack of `levels` such levels, with the ids "<packId>_<n>".
inline PackInfo PlayablePack(const std::string& packId, int levels) {
    PackInfo pack;
    pack.packId = packId;
    pack.packName = "Pack " + packId;
    for (int n = 1; n <= levels; ++n) {
        const std::string id = packId + "_" + std::to_string(n);
        pack.levelFiles.push_back(LevelFile::FromText(id + ".txt", FourLineLevel(id)));
    }
    return pack;
}

/// The popup "level_complete" standing in for the real one: it keeps what it is shown with.
class RecordingPopup : public Popup {
public:
    std::vector<std::optional<Data>> shown;

    LevelCompleteResult Last() const {
        EXPECT_FALSE(shown.empty());
        std::optional<LevelCompleteResult> r =
            shown.empty() ? std::nullopt : LevelCompleteResult::FromData(shown.back());
        EXPECT_TRUE(r.has_value()) << "the ten values";
        return r.value_or(LevelCompleteResult{});
    }

protected:
    void OnShowing(const std::optional<Data>& inData) override { shown.push_back(inData); }
};

class GameManagerFixture : public LinkwellTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LinkwellTest::ResetAnalytics();
        Tarnwick::Analytics::RegisterProvider(
            std::make_shared<LinkwellTest::RecordingProvider>("test", events));
        BuildScene();
    }

    void TearDown() override {
        EngineTest::TearDown();
        LinkwellTest::ResetAnalytics();
    }

    void BuildScene() {
        GameObject& managers = GameObject::Create("Managers");
        GameObject::Create("GameEventManager", &managers).AddComponent<GameEventManager>();
        GameObject::Create("SaveManager", &managers).AddComponent<Hollowpine::SaveManager>();
        GameObject::Create("Localization", &managers)
            .AddComponent<Hollowpine::LozalizationService>("English");
        screens = &managers.AddComponent<Hollowpine::ScreenManager>();
        popups = &managers.AddComponent<Hollowpine::PopupManager>();
        for (const char* id : {"main", "bundles", "pack_levels", "game"}) {
            GameObject& o = GameObject::Create(std::string("Screen ") + id);
            auto& screen = o.AddComponent<Hollowpine::Screen>();
            screen.id = id;
            screens->screens.emplace_back(&screen);
        }
        levelComplete = &GameObject::Create("LevelCompletePopup").AddComponent<RecordingPopup>();
        levelComplete->animDuration = 0.0f;  // hidden again on the next frame
        popups->AddPopup(GameManager::LevelCompletePopupId, *levelComplete);
        noHints = &GameObject::Create("NotEnoughHints").AddComponent<Popup>();
        popups->AddPopup(GameManager::NotEnoughHintsPopupId, *noHints);

        GameObject& board = GameObject::Create("Board");
        grid = &board.AddComponent<Hollowpine::Linkwell::GameGrid>();
        grid->gridContainer = &GameObject::Create("Container", &board);
        hintLabel = &GameObject::Create("HintLabel").AddComponent<Engine::Text>();
        GameObject& back = GameObject::Create("Previous");
        previousImage = &back.AddComponent<Engine::Image>();
        previous = &back.AddComponent<Engine::Button>();
        GameObject& on = GameObject::Create("Next");
        nextImage = &on.AddComponent<Engine::Image>();
        next = &on.AddComponent<Engine::Button>();
    }

    /// The game manager over a catalogue of one bundle: "garden" (`levels` levels) and "short"
    /// (3 levels).
    GameManager& Create(GameSettings settings = {}, int levels = 50) {
        Hollowpine::Linkwell::GameManagerScene scene;
        scene.settings = settings;
        BundleInfo bundle;
        bundle.bundleName = "Test";
        bundle.packInfos = {PlayablePack("garden", levels), PlayablePack("short", 3)};
        scene.bundleInfos = {bundle};
        scene.gameGrid = grid;
        scene.hintAmountText = hintLabel;
        scene.lastLevelButton = previous;
        scene.nextLevelButton = next;
        scene.lastLevelButtonImg = previousImage;
        scene.nextLevelButtonImg = nextImage;
        scene.enableColor = Engine::Color(1, 1, 1, 1);
        scene.disableColor = Engine::Color(0.5f, 0.5f, 0.5f, 1);
        game = &GameObject::Create("GameManager").AddComponent<GameManager>(std::move(scene));
        Frames(1);  // the screens and the bus start
        return *game;
    }

    const PackInfo& Pack(const std::string& id) const { return *game->FindPackInfo(id); }
    std::shared_ptr<LevelData> Level(const std::string& pack, int number) const {
        return Pack(pack).LevelDatas().at(static_cast<size_t>(number - 1));
    }
    void Start(const std::string& pack, int number) {
        game->StartLevel(Pack(pack), Level(pack, number));
    }

    /// The board reports the active level solved in `moves` moves.
    void Complete(int moves) {
        GameEventManager::Instance()->SendEvent(GameEventManager::EventId_ActiveLevelCompleted,
                                                {moves});
    }
    /// Starts and completes a level in `moves` moves, and closes the popup with no choice.
    LevelCompleteResult Play(const std::string& pack, int number, int moves) {
        Start(pack, number);
        Complete(moves);
        const LevelCompleteResult result = levelComplete->Last();
        levelComplete->Hide(true);
        Frames(1);
        return result;
    }

    int Count(const std::string& eventName) const {
        int n = 0;
        for (const auto& e : events)
            if (e.name == eventName) ++n;
        return n;
    }
    /// The parameters of the last analytics event of that name, as JSON.
    std::string LastParams(const std::string& eventName) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == eventName) return it->params;
        return "<not sent>";
    }

    std::vector<LinkwellTest::ReceivedEvent> events;
    Hollowpine::ScreenManager* screens = nullptr;
    Hollowpine::PopupManager* popups = nullptr;
    RecordingPopup* levelComplete = nullptr;
    Popup* noHints = nullptr;
    Hollowpine::Linkwell::GameGrid* grid = nullptr;
    Engine::Text* hintLabel = nullptr;
    Engine::Button* previous = nullptr;
    Engine::Button* next = nullptr;
    Engine::Image* previousImage = nullptr;
    Engine::Image* nextImage = nullptr;
    GameManager* game = nullptr;
};

}  // namespace GameManagerTest
