/*
 * Keeps the bar at the top of the screens up to date: its header text, the star count, and which
 * button groups are visible. Awake subscribes to game events and Start to screen switches. A
 * selected bundle is remembered until the level list opens and needs its name, and a started level
 * supplies the header of the game screen. Fades and header swaps go through two shared helpers.
 */
#include "progression/screens/TopBar.h"

#include "framework/ScreenManager.h"
#include "framework/UIAnimation.h"
#include "localization/LocalizedText.h"
#include "localization/TextArguments.h"
#include "progression/GameEventManager.h"
#include "progression/GameManager.h"
#include "progression/screens/PackTexts.h"

namespace Hollowpine::Linkwell {

namespace {
const char* const kGameScreen = "game";
}

void TopBar::Awake() {
    if (!GameEventManager::Exists()) return;
    GameEventManager* bus = GameEventManager::Instance();
    Engine::WeakRef<TopBar> self(this);
    // Wraps a member function as an event handler. The bar is held weakly, so an event that
    // arrives after it is destroyed does nothing.
    auto handler = [self](void (TopBar::*method)(const std::string&, const EventData&)) {
        return EventHandler([self, method](const std::string& id, const EventData& data) {
            if (TopBar* bar = self.Get()) (bar->*method)(id, data);
        });
    };
    bus->RegisterEventHandler(GameEventManager::EventId_BundleSelected,
                              handler(&TopBar::OnBundleSelected));
    bus->RegisterEventHandler(GameEventManager::EventId_LevelStarted,
                              handler(&TopBar::OnLevelStarted));
    bus->RegisterEventHandler(GameEventManager::EventId_StarsIncreased,
                              handler(&TopBar::OnStarsIncreased));
}

void TopBar::Start() {
    // The starting state fits the home screen: bar and settings faded out, stars opaque inside the
    // hidden bar.
    if (Engine::CanvasGroup* g = UIConteiner.Get()) AnimAlfaHide(*g, 0.0f);
    if (Engine::CanvasGroup* g = StarCountConteiner.Get()) AnimAlfaHide(*g, 1.0f);
    if (Engine::CanvasGroup* g = SettingsBtnConteiner.Get()) AnimAlfaHide(*g, 0.0f);
    UpdateStarsText();
    if (!ScreenManager::Exists()) return;
    ScreenManager* screens = ScreenManager::Instance();
    // Kept weakly so that OnDestroy can tell whether the screen manager still exists before
    // removing the listener.
    screens_ = screens;
    Engine::WeakRef<TopBar> self(this);
    switchingToken_ =
        screens->OnSwitchingScreens.AddListener([self](std::string from, std::string to) {
            if (TopBar* bar = self.Get()) bar->OnSwitchingScreens(from, to);
        });
}

void TopBar::OnDestroy() {
    if (ScreenManager* screens = screens_.Get())
        screens->OnSwitchingScreens.RemoveListener(switchingToken_);
}

void TopBar::AnimAlfaHide(Engine::CanvasGroup& group, float value) {
    // Input changes at once, not when the fade ends: a group fading out stops taking presses
    // straight away, and one fading in takes them while still faint.
    group.blocksRaycasts = value != 0.0f;
    UIAnimation& fade = UIAnimation::Alpha(group, value, kFadeSeconds);
    fade.style = UIAnimation::Style::EaseOut;
    fade.OnAnimationFinished = nullptr;
    fade.Play();
}

void TopBar::UpdateStarsText() {
    Engine::Text* stars = starAmountText.Get();
    GameManager* game = GameManager::Exists() ? GameManager::Instance() : nullptr;
    if (stars && game) stars->text = std::to_string(game->StarAmount());
}

void TopBar::OnBundleSelected(const std::string& /*eventId*/, const EventData& data) {
    if (data.empty()) return;
    // The copy lets the header name the bundle later, when the level list opens.
    if (const BundleInfo* bundle = std::any_cast<BundleInfo>(&data[0]))
        selectedBundleInfo_ = *bundle;
}

void TopBar::OnStarsIncreased(const std::string& /*eventId*/, const EventData& /*data*/) {
    UpdateStarsText();
}

void TopBar::OnLevelStarted(const std::string& /*eventId*/, const EventData& /*data*/) {
    GameManager* game = GameManager::Exists() ? GameManager::Instance() : nullptr;
    // The level index starts at 0, so index 4 is shown as level 5 below.
    if (!game || !game->ActiveLevelData()) return;
    // A level outside the catalogue (the daily board) is named by its pack's description.
    const std::string text =
        game->IsPlayingSideLevel() && game->ActivePackInfo()
            ? PackDescriptionText(*game->ActivePackInfo())
            : WithArguments(LocalizedText::LocalizeOr("LEVEL {0}", true, "{0}"),
                            {std::to_string(game->ActiveLevelData()->LevelIndex() + 1)});
    ScreenManager* screens = screens_.Get();
    // When one level follows another on the game screen, the header is set directly. Coming from
    // another screen, it is swapped with an animation.
    const bool onGameScreen = screens && screens->CurrentScreenId() == kGameScreen;
    if (onGameScreen) {
        if (Engine::Text* header = headerText.Get()) {
            // A swap still running would put its own text back.
            UIAnimation::DestroyAllAnimations(header->gameObject());
            // A swap cut short may have left the text partly transparent.
            header->color.a = 1.0f;
            header->text = text;
        }
    } else {
        SwapHeader(text);
    }
}

void TopBar::OnSwitchingScreens(const std::string& fromScreenId, const std::string& toScreenId) {
    ScreenManager* screens = screens_.Get();
    // Without a screen manager, "main" stands in as the home screen.
    const std::string home = screens ? screens->HomeScreenId() : std::string("main");
    if (Engine::CanvasGroup* bar = UIConteiner.Get()) {
        // Leaving home fades the bar in and returning fades it out; moves between two other
        // screens leave it as it is.
        if (fromScreenId == home)
            AnimAlfaHide(*bar, 1.0f);
        else if (toScreenId == home)
            AnimAlfaHide(*bar, 0.0f);
    }
    UpdateHeaderUI(toScreenId);
}

// The game screen sets no header here, because OnLevelStarted supplies it. A screen id not listed
// changes nothing.
void TopBar::UpdateHeaderUI(const std::string& toScreenId) {
    Engine::CanvasGroup* stars = StarCountConteiner.Get();
    Engine::CanvasGroup* settings = SettingsBtnConteiner.Get();
    if (toScreenId == "main") {
        SwapHeader("");
    } else if (toScreenId == "bundles") {
        SwapHeader(LocalizedText::LocalizeOr("Levels", true, "Levels"));
    } else if (toScreenId == "pack_levels") {
        // The header stays empty if no bundle has been selected yet.
        SwapHeader(selectedBundleInfo_ ? BundleNameText(*selectedBundleInfo_) : std::string());
        // The level list shows stars and hides settings, and the game screen does the opposite.
        // The main and bundle screens leave both groups as they were.
        if (stars) AnimAlfaHide(*stars, 1.0f);
        if (settings) AnimAlfaHide(*settings, 0.0f);
    } else if (toScreenId == kGameScreen) {
        if (stars) AnimAlfaHide(*stars, 0.0f);
        if (settings) AnimAlfaHide(*settings, 1.0f);
    }
}

void TopBar::SwapHeader(const std::string& text) {
    if (Engine::Text* header = headerText.Get())
        UIAnimation::SwapText(*header, text, kHeaderSwapSeconds);
}

}  // namespace Hollowpine::Linkwell
