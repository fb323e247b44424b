#pragma once
// The game's gallery scene started on the test's data folder, as a player meets it on a
// 540 x 960 display, with the taps that take the half second a popup needs to come or go.

#include <string>

#include "EngineFixture.h"
#include "Gallery.h"
#include "engine/ui/ScrollRect.h"
#include "framework/SettingsButton.h"

namespace LinkwellTest {

class GallerySceneTest : public EngineTest {
protected:
    /// A start of the game on the test's data folder.
    void Start() {
        Engine::HeadlessOptions options;
        options.display = {540, 960, 160.0f, {0, 0, 540, 960}};
        Boot(options);
        Linkwell::BuildScene("English");
        Frames(30);
    }
    /// A tap, and the half second a popup takes to come or go.
    void Tap(const std::string& name) {
        TapObject(name);
        Frames(29);
    }
    /// Scrolls to the gallery's last section and opens the settings popup from there.
    void OpenSettings() {
        scene()
            .Find("GalleryScroll")
            ->GetComponent<Engine::ScrollRect>()
            ->SetVerticalNormalizedPosition(0);
        Frames(1);
        Tap("ShowSettings");
    }
    /// Whether a switch row of the settings popup shows on.
    bool SwitchShowsOn(const std::string& row) {
        return scene().Find(row)->GetComponent<Hollowpine::SettingsButton>()->IsOn;
    }
};

}  // namespace LinkwellTest
