/*
 * Shows one pack in a bundle's list, either locked with its unlock hint or open with its progress,
 * and lets the player unlock it by watching a video. Setup draws the whole row from a pack and can
 * be called again on a pooled row. The reward callback unlocks the pack in the game first and then
 * runs Setup again to show the new state.
 */
#include "progression/screens/PackListItem.h"

#include "localization/LocalizedText.h"
#include "localization/TextArguments.h"
#include "progression/GameManager.h"
#include "progression/screens/PackTexts.h"
#include "progression/screens/RewardedVideo.h"
#include "services/analytics/AnalyticsEvents.h"

namespace Hollowpine::Linkwell {

namespace {

void SetActive(const Engine::WeakRef<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetText(const Engine::WeakRef<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->text = value;
}

}  // namespace

void PackListItem::Start() {
    ClickableListItem::Start();
    Engine::WeakRef<PackListItem> self(this);
    // The listener is added in Start and not in Setup, since a pooled row runs Setup many times
    // and would collect one listener per run.
    if (Engine::Button* unlock = _unlockAdButton.Get())
        unlock->onClick.AddListener([self] {
            if (PackListItem* row = self.Get()) row->OnUnlockAdButtonClick();
        });
}

void PackListItem::Setup(const PackInfo& pack) {
    _packInfo = pack;
    SetText(nameText, PackNameText(pack));
    SetText(descriptionText, PackDescriptionText(pack));
    GameManager* game = GameManager::Instance();
    // Without a game manager the row is drawn as open, with no levels completed.
    const bool locked = game && game->IsPackLocked(pack);

    SetActive(lockedContainer, locked);
    for (const auto& text : {nameText, descriptionText})
        if (Engine::Text* t = text.Get()) t->color = locked ? disable : enable;
    if (ProgressBar* bar = progressBarContainer.Get()) bar->gameObject().SetActive(!locked);
    // The star requirement appears only for packs opened with stars; a pack locked in another way
    // hides it.
    SetActive(starsLockedContainer, locked && pack.unlockType == PackUnlockType::Stars);
    if (Engine::Image* lock = Lock.Get()) lock->SetEnabled(locked);

    if (locked) {
        SetText(starAmountText,
                WithArguments(LocalizedText::LocalizeOr("CollectStars", false, "{0}"),
                              {std::to_string(pack.unlockStarsAmount)}));
        // The progress bar is already hidden for a locked pack, so its numbers are left alone.
        return;
    }
    const int done = game ? game->GetNumCompletedLevels(pack) : 0;
    const int total = pack.NumLevels();
    // 12 of 48 levels gives 0.25; a pack without levels gives 0 instead of dividing by zero.
    if (ProgressBar* bar = progressBarContainer.Get())
        bar->SetProgress(total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f);
    SetText(progressText,
            WithArguments("{0} / {1}", {std::to_string(done), std::to_string(total)}));
}

void PackListItem::OnUnlockAdButtonClick() {
    if (!_packInfo) return;
    // The pack whose button was pressed: the row may show another pack by the time the video
    // has been watched (it is a pooled row).
    const PackInfo pack = *_packInfo;
    Engine::WeakRef<PackListItem> self(this);
    // The callback owns its copy of the pack, so the reward is given even when the row is gone.
    // The unlock comes before the redraw because Setup asks the game whether the pack is locked.
    ShowRewardedVideo([self, pack] {
        ::Linkwell::Analytics::AnalyticsEvents::RewardedUnlockPack(pack.packId);
        if (GameManager* game = GameManager::Instance()) game->UnlockPack(pack);
        // Redraws the row only if it still shows the unlocked pack; otherwise it would overwrite
        // the pack now in it.
        if (PackListItem* row = self.Get();
            row && row->_packInfo && row->_packInfo->packId == pack.packId)
            row->Setup(pack);
    });
}

}  // namespace Hollowpine::Linkwell
