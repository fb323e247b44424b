#pragma once
// Shows the game's screens by id with their transitions, keeps the back stack of the screens left
// by forward moves, maps the device back key onto closing the open popup, going back or quitting,
// and switches the banner advertisement on around the game screen (through FrameworkHooks).
//
//   Show("bundles")          forward: the current screen's id goes onto the back stack
//   Back()                   back to the id on top of the stack (popped)
//   BackTo("bundles")        pops down to the most recent "bundles" and goes back to it; home
//                            when it is not on the stack
//   Home()                   back to the home screen, the stack emptied
//   back key                 the open popup first (PopupManager::CloseActivePopup); else quit
//                            on the home screen; else Back(). A native dialog above the
//                            interface takes the key first (FrameworkHooks).
//
// On its first frame the manager hides every screen at once (giving each a canvas group and
// calling its Initialize) and shows the home screen without animation. Log lines:
//   "[ScreenController] Showing screen <id>"                                   information
//   "[ScreenController] Could not find screen with the given screenId: <id>"   error
//   "[ScreenTransitionController] No Screen exists with the id <id>"           error
//   "[ScreenController] There is no screen on the back stack to go back to."   warning
//   "[ScreenController] Back on the home screen: quitting"                     information
//   "LoadBanner GameScreen", "Banner hidden"                                   information

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "engine/ui/Event.h"
#include "framework/Screen.h"
#include "framework/SingletonComponent.h"

namespace Hollowpine {

class ScreenManager : public SingletonComponent<ScreenManager> {
public:
    static constexpr const char* TypeName = "ScreenManager";
    static constexpr const char* CrossPromoScreenId = "crossPromo";

    std::string homeScreenId = "main";
    std::string gameScreenID = "game";
    /// Every screen, set with the scene.
    std::vector<Engine::WeakRef<Screen>> screens;
    /// Shown and hidden by SetActiveCrossPromoPanel.
    Engine::WeakRef<Engine::GameObject> CrossPromoPanel;

    /// (fromScreenId, toScreenId), raised when a screen is left for another.
    Engine::Event<std::string, std::string> OnSwitchingScreens;
    /// (screenId), raised when a screen has been shown.
    Engine::Event<std::string> OnShowingScreen;

    const std::string& HomeScreenId() const { return homeScreenId; }
    /// The current screen's id, or "" before the first frame.
    std::string CurrentScreenId() const;
    /// The back stack, oldest first.
    const std::vector<std::string>& BackStack() const { return backStack_; }

    /// A forward move to `screenId`, unless it is already the current screen.
    void Show(const std::string& screenId);
    /// The general form: no comparison with the current screen.
    void Show(const std::string& screenId, bool back, bool immediate);
    void Back();
    void BackTo(const std::string& screenId);
    void Home();
    void ClearBackStack() { backStack_.clear(); }
    /// The first screen with that id; logs an error and gives nullptr when there is none.
    Screen* GetScreenById(const std::string& id) const;
    /// Shows or hides the cross-promotion panel (for the panel's scene buttons).
    void SetActiveCrossPromoPanel(bool state);

    void Start() override;
    void Update() override;

private:
    std::vector<std::string> backStack_;
    Engine::WeakRef<Screen> currentScreen_;
    bool backKeyTakenLastFrame_ = false;
};

}  // namespace Hollowpine
