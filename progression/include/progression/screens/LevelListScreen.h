#pragma once
// The level list ("pack_levels"): the levels of the pack picked on the bundle screen, as a
// scrolling grid of numbered buttons (LevelListItem) in a virtualised list, so only the buttons in
// view exist. The screen learns its pack from "PackSelected", which the bundle screen sends before
// it switches here, so the list is filled before the screen's transition starts.
//
// A tap on a level that is not locked starts it through the game manager; a tap on a locked one
// does nothing at all. Coming back to the screen redraws the buttons in view, so stars,
// completions and opened levels earned while playing show at once. Picking the same pack again
// from the bundle screen keeps the list and its scroll position and redraws the buttons in view
// as well, so the player never sees a look of before (a pack's levels open while its list is
// out of sight, through the game screen's next button).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelData.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/WeakRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "framework/Prefab.h"
#include "framework/RecyclableListHandler.h"
#include "framework/Screen.h"
#include "progression/EventManager.h"
#include "progression/PackInfo.h"

namespace Hollowpine::Linkwell {

/// One level of the list: the level object shared with its pack.
using LevelEntry = std::shared_ptr<LevelData>;

class LevelListScreen : public Screen {
public:
    /// The button from which list items are made (its top object carries a LevelListItem), and
    /// its size.
    Prefab levelListItemTemplate;
    Engine::Vector2 levelListItemSize{180.0f, 180.0f};
    Engine::WeakRef<Engine::GameObject> levelListContainer;
    Engine::WeakRef<Engine::ScrollRect> levelListScrollRect;
    Engine::WeakRef<Engine::Text> packNameText;
    Engine::WeakRef<Engine::Text> packNameDescription;

    void Initialize() override;
    void Show(bool back, bool immediate) override;
    void OnPackSelected(const std::string& eventId, const EventData& data);
    void UpdateList(const PackInfo& pack);
    void OnLevelListItemClicked(const LevelEntry& level);

    const std::optional<PackInfo>& currentPackInfo() const { return currentPackInfo_; }
    /// The list, once a pack has been shown.
    RecyclableListHandler<LevelEntry>* levelListHandler() const { return levelListHandler_.get(); }

    void OnDestroy() override;

private:
    std::optional<PackInfo> currentPackInfo_;
    std::unique_ptr<RecyclableListHandler<LevelEntry>> levelListHandler_;
    EventHandler onPackSelected_;
};

}  // namespace Hollowpine::Linkwell
