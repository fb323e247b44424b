/*
 * Lists the levels of the selected pack and starts the one that is clicked. The pack arrives
 * through the PackSelected event, not through Show, so the event must come before the screen
 * opens. The first pack creates the list handler; later packs only replace its data, and choosing
 * the same pack again just redraws the visible buttons.
 */
#include "progression/screens/LevelListScreen.h"

#include "progression/GameEventManager.h"
#include "progression/GameManager.h"
#include "progression/screens/PackTexts.h"

namespace Hollowpine::Linkwell {

void LevelListScreen::Initialize() {
    Screen::Initialize();
    // The handler can be called after the screen has been destroyed, so it keeps a weak reference
    // and then does nothing.
    Engine::WeakRef<LevelListScreen> self(this);
    onPackSelected_ = EventHandler([self](const std::string& eventId, const EventData& data) {
        if (LevelListScreen* screen = self.Get()) screen->OnPackSelected(eventId, data);
    });
    if (GameEventManager::Exists())
        GameEventManager::Instance()->RegisterEventHandler(GameEventManager::EventId_PackSelected,
                                                           onPackSelected_);
}

void LevelListScreen::Show(bool back, bool immediate) {
    Screen::Show(back, immediate);
    // Coming back from a level may have changed its progress. Going forward needs no redraw here,
    // because the selection event has already done it.
    if (back && levelListHandler_) levelListHandler_->Refresh();
}

void LevelListScreen::OnPackSelected(const std::string& /*eventId*/, const EventData& data) {
    if (data.empty()) return;
    const PackInfo* pack = std::any_cast<PackInfo>(&data[0]);
    if (!pack) return;
    // Packs are compared by id. With no pack chosen yet, the list is always built.
    if (!currentPackInfo_ || currentPackInfo_->packId != pack->packId) {
        UpdateList(*pack);
        return;
    }
    // The same pack: the list and its scroll position stay; the buttons in view are redrawn.
    if (levelListHandler_) levelListHandler_->Refresh();
}

void LevelListScreen::UpdateList(const PackInfo& pack) {
    // A copy is kept because the event's data belongs to the sender, and a level click needs the
    // pack later.
    currentPackInfo_ = pack;
    if (Engine::Text* name = packNameText.Get()) name->text = PackNameText(pack);
    if (Engine::Text* description = packNameDescription.Get())
        description->text = PackDescriptionText(pack);
    std::vector<LevelEntry> levels = pack.LevelDatas();
    if (!levelListHandler_) {
        Engine::GameObject* container = levelListContainer.Get();
        Engine::ScrollRect* scroll = levelListScrollRect.Get();
        if (!container || !scroll) return;
        levelListHandler_ = std::make_unique<RecyclableListHandler<LevelEntry>>(
            std::move(levels), levelListItemTemplate, levelListItemSize, *container, *scroll);
        Engine::WeakRef<LevelListScreen> self(this);
        // Set before Setup, so the callback is in place when the first buttons are made.
        levelListHandler_->OnListItemClicked = [self](const LevelEntry& level) {
            if (LevelListScreen* screen = self.Get()) screen->OnLevelListItemClicked(level);
        };
        levelListHandler_->Setup();
        return;
    }
    // The existing handler keeps its container and click callback; only the levels are replaced.
    levelListHandler_->UpdateDataObjects(std::move(levels));
}

void LevelListScreen::OnLevelListItemClicked(const LevelEntry& level) {
    GameManager* game = GameManager::Instance();
    if (!game || !level || !currentPackInfo_) return;
    // A click on a locked level is ignored without a message.
    if (game->IsLevelLocked(*level)) return;
    game->StartLevel(*currentPackInfo_, level);
}

void LevelListScreen::OnDestroy() {
    // The list's views live in the scene, which is going too: let go of them first.
    levelListHandler_.reset();
}

}  // namespace Hollowpine::Linkwell
