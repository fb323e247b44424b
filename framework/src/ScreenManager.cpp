/*
 * Keeps one current screen and a stack of screen ids to return to. Moves in either direction end
 * in the three-argument Show, which hides the current screen, announces the switch and shows the
 * next; only forward moves add to the stack. Start hides the listed screens and shows home without
 * animation. Update gives the back key to an open popup first, and otherwise goes back or quits.
 */
#include "framework/ScreenManager.h"

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "framework/CrossPromoContentController.h"
#include "framework/CrossPromoScreen.h"
#include "framework/FrameworkHooks.h"
#include "framework/Logger.h"
#include "framework/PopupManager.h"

namespace Hollowpine {

std::string ScreenManager::CurrentScreenId() const {
    Screen* current = currentScreen_.Get();
    return current ? current->Id() : std::string();
}

void ScreenManager::Start() {
    backStack_.clear();
    for (auto& ref : screens) {
        Screen* screen = ref.Get();
        if (!screen) continue;
        screen->CG();
        screen->Initialize();
        // The object is made active and then hidden through its canvas group, so a hidden screen
        // stays active with zero alpha and takes no input.
        screen->gameObject().SetActive(true);
        screen->Hide(false, true);
    }
    Show(homeScreenId, false, true);
}

void ScreenManager::Update() {
    // A dialog that closes on the key in this very frame, before this runs, still had it.
    const bool takenNow = FrameworkHooks::Current().BackKeyTakenElsewhere();
    const bool taken = takenNow || backKeyTakenLastFrame_;
    backKeyTakenLastFrame_ = takenNow;
    if (!Engine::Input::GetBackKeyDown() || taken) return;
    if (PopupManager::Exists() && PopupManager::Instance()->CloseActivePopup()) return;
    if (CurrentScreenId() == homeScreenId) {
        // The game may run on for some frames after Quit, so a further press does not ask again.
        if (Engine::Application::quitRequested()) return;
        Logger::Log("ScreenController", "Back on the home screen: quitting");
        Engine::Application::Quit();
    } else {
        Back();
    }
}

void ScreenManager::Show(const std::string& screenId) {
    // Otherwise the current screen would be hidden and would put its own id on the back stack.
    if (currentScreen_ && CurrentScreenId() == screenId) return;
    Show(screenId, false, false);
}

void ScreenManager::Show(const std::string& screenId, bool back, bool immediate) {
    Logger::Log("ScreenController", "Showing screen " + screenId);
    Screen* screen = GetScreenById(screenId);
    // Checked before anything changes, so an unknown id leaves the current screen in place.
    if (!screen) {
        Logger::LogError("ScreenController",
                         "Could not find screen with the given screenId: " + screenId);
        return;
    }
    Engine::WeakRef<Screen> target(screen);
    if (Screen* current = currentScreen_.Get()) {
        const std::string from = current->Id();
        current->Hide(back, immediate);
        // A backward move adds nothing, or repeated calls to Back would swing between the same two
        // screens.
        if (!back) backStack_.push_back(from);
        OnSwitchingScreens.Invoke(from, screenId);
    }
    if (screenId == gameScreenID) {
        FrameworkHooks::Current().ShowBanner();
        Engine::Log::Info("LoadBanner GameScreen");
    }
    // A listener above may have destroyed it.
    if (!(screen = target.Get())) return;
    screen->Show(back, immediate);
    // Set only after the switching event and the new screen's own transition event, so their
    // listeners still see the former screen as current. Listeners of OnShowingScreen see the new
    // one.
    currentScreen_ = screen;
    OnShowingScreen.Invoke(screenId);
}

void ScreenManager::Back() {
    if (backStack_.empty()) {
        Logger::LogWarning("ScreenController",
                           "There is no screen on the back stack to go back to.");
        return;
    }
    // Copied, because pop_back below destroys the element.
    const std::string target = backStack_.back();
    const std::string current = CurrentScreenId();
    if (currentScreen_ && current == gameScreenID) {
        FrameworkHooks::Current().LevelClosedIncomplete();
        FrameworkHooks::Current().HideBanner();
        Engine::Log::Info("Banner hidden");
    }
    if (current == CrossPromoScreenId)
        if (auto* content = Vavuzozode::CrossPromo::CrossPromoContentController::Instance())
            content->Close();
    backStack_.pop_back();
    Show(target, true, false);
}

void ScreenManager::BackTo(const std::string& screenId) {
    // With main, levels and game on the stack, BackTo("levels") drops game, and Back then takes
    // levels off and shows it, leaving main. An id that is not on the stack empties it and leads
    // home.
    while (!backStack_.empty()) {
        if (backStack_.back() == screenId) {
            Back();
            return;
        }
        backStack_.pop_back();
    }
    Home();
}

void ScreenManager::Home() {
    if (CurrentScreenId() == homeScreenId) return;
    // Passed as a backward move, so the screen being left is not pushed and the transition runs in
    // the returning direction.
    Show(homeScreenId, true, false);
    backStack_.clear();
}

Screen* ScreenManager::GetScreenById(const std::string& id) const {
    for (const auto& ref : screens)
        if (Screen* screen = ref.Get(); screen && screen->Id() == id) return screen;
    Logger::LogError("ScreenTransitionController", "No Screen exists with the id " + id);
    return nullptr;
}

void ScreenManager::SetActiveCrossPromoPanel(bool state) {
    // The panel and the cross-promo screen may each be absent and are handled separately;
    // MoreGamesOpened is reported on opening only.
    if (Engine::GameObject* panel = CrossPromoPanel.Get()) panel->SetActive(state);
    if (!state) {
        if (CrossPromoScreen* screen = CrossPromoScreen::Instance()) screen->Hide();
        return;
    }
    FrameworkHooks::Current().MoreGamesOpened();
    if (CrossPromoScreen* screen = CrossPromoScreen::Instance()) screen->Show();
}

}  // namespace Hollowpine
