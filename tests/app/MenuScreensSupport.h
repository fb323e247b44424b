#pragma once
// The game's scene, headless, for the tests of its menu screens: a catalogue of the test's own
// (bundles of packs whose levels are small boards in memory) or the shipped one, taps on objects by
// name, and the rows, buttons and headers the player reads.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "GameScene.h"
#include "PackRowView.h"
#include "ReturningPlayer.h"
#include "ScriptTargets.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/PopupManager.h"
#include "framework/ScreenManager.h"
#include "progression/GameManager.h"
#include "progression/screens/BundleScreen.h"

namespace LinkwellTest {

using Hollowpine::Linkwell::BundleInfo;
using Hollowpine::Linkwell::GameManager;
using Hollowpine::Linkwell::LevelFile;
using Hollowpine::Linkwell::PackInfo;
using Hollowpine::Linkwell::PackUnlockType;

/// A board of one row and two cells with one line: enough for the lists.
inline std::string TinyLevel(const std::string& id) {
    return id + "\n{\"rows\":1,\"cols\":2,\"cells\":[[0,0]],\"line_coords\":[[0,0,0,1]]}";
}

inline PackInfo MakePack(const std::string& id, int levels,
                         PackUnlockType unlock = PackUnlockType::None, int stars = 0,
                         const std::string& description = "5x5") {
    PackInfo pack;
    pack.packId = id;
    pack.packName = id;
    pack.packDescription = description;
    pack.unlockType = unlock;
    pack.unlockStarsAmount = stars;
    for (int n = 1; n <= levels; ++n)
        pack.levelFiles.push_back(LevelFile::FromText(id + "/" + std::to_string(n) + ".txt",
                                                      TinyLevel(id + "_" + std::to_string(n))));
    return pack;
}

inline BundleInfo MakeBundle(const std::string& name, std::vector<PackInfo> packs) {
    BundleInfo bundle;
    bundle.bundleName = name;
    bundle.packListItemTemplate = Linkwell::BuildPackRow;
    bundle.packInfos = std::move(packs);
    return bundle;
}

struct TestDisplay {
    int width = 1080, height = 1920;
    float dpi = 420.0f;
    /// Pixels a notch takes at the top and a home bar at the bottom.
    int notch = 0, homeBar = 0;
};

class MenuScreensTest : public EngineTest {
protected:
    void SetUp() override {}

    /// The game's scene; with `bundles`, they replace the shipped catalogue before the first
    /// frame.
    void Open(const std::vector<BundleInfo>* bundles = nullptr,
              const std::string& language = "English", TestDisplay d = {}) {
        Engine::HeadlessOptions options;
        options.display = {d.width,
                           d.height,
                           d.dpi,
                           {0, static_cast<float>(d.homeBar), static_cast<float>(d.width),
                            static_cast<float>(d.height - d.notch - d.homeBar)}};
        options.frameStep = frameStep;
        // A player who has answered the question about personalised ads: it would cover the
        // screens at a first start.
        if (answeredConsent && !std::filesystem::exists(data.path() / "save.json"))
            AnsweredAdConsent(data.path());
        Boot(options);
        std::string error;
        ASSERT_TRUE(Linkwell::BuildGameScene(language, false, std::nullopt, error)) << error;
        game = GameManager::Instance();
        if (bundles) game->bundleInfos = *bundles;
        Frames(2);
        screens = Hollowpine::ScreenManager::Instance();
        popups = Hollowpine::PopupManager::Instance();
    }

    Engine::GameObject& Object(const std::string& name) {
        Engine::GameObject* o = scene().Find(name);
        EXPECT_TRUE(o) << name;
        return *o;
    }

    /// A finger's tap on the object of that name that takes input (see ScriptTargets).
    void Tap(const std::string& name) {
        std::optional<Engine::Vector2> at = Linkwell::LocateObject(name);
        ASSERT_TRUE(at) << "nothing named " << name << " to tap";
        TapAt(*at);
    }
    /// A tap at a point of the display, from its top-left corner.
    void TapAt(Engine::Vector2 fromTop) {
        const float y = static_cast<float>(Engine::Screen::height()) - fromTop.y;
        headless->PointerDown(fromTop.x, y);
        Frames(1);
        headless->PointerUp(fromTop.x, y);
        Frames(1);
    }
    /// Frames for `s` seconds of the headless clock (a frame step of `frameStep`).
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / frameStep)) + 1); }

    /// Goes to the bundle screen, and (with a pack row's index) on to that pack's level list.
    void ToBundles() {
        Tap("HomePlay");
        Seconds(0.6f);
    }

    /// The pack rows in view, in list order (those of the bundle shown).
    std::vector<Engine::GameObject*> VisibleRows() {
        std::vector<Engine::GameObject*> rows;
        auto* bundles =
            scene().Find("BundleScreen")->GetComponent<Hollowpine::Linkwell::BundleScreen>();
        Engine::GameObject* container = bundles->ActivePackListContainer();
        for (int i = 0; container && i < container->childCount(); ++i)
            if (container->GetChild(i).activeSelf()) rows.push_back(&container->GetChild(i));
        return rows;
    }

    static std::string TextOf(Engine::GameObject& o, const std::string& child) {
        Engine::GameObject* c = o.Find(child);
        Engine::Text* t = c ? c->GetComponent<Engine::Text>() : nullptr;
        return t ? t->text : "(no " + child + ")";
    }

    /// The game starts as a player who answered the question about personalised ads.
    bool answeredConsent = true;
    /// Seconds a headless frame lasts.
    double frameStep = 1.0 / 60.0;
    GameManager* game = nullptr;
    Hollowpine::ScreenManager* screens = nullptr;
    Hollowpine::PopupManager* popups = nullptr;
};

}  // namespace LinkwellTest
