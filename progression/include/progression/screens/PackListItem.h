#pragma once
// A row of the bundle screen's pack list: the pack's name and description, and either its
// progress (completed levels of all, with a bar) or, for a locked pack, the stars that open it
// with a button that opens it at once for a rewarded video.
//
// Setup draws the row from the game manager's progress; the bundle screen calls it every time the
// screen is shown, so the row always reads the progress of now. The unlock button is connected
// once, when the row is made (Start), and stays connected for the row's whole life; a reward opens
// the pack in place ("rewarded_pack_unlock" with the pack's id), with no star spent.

#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/ClickableListItem.h"
#include "framework/ProgressBar.h"
#include "progression/PackInfo.h"

namespace Hollowpine::Linkwell {

class PackListItem : public ClickableListItem {
public:
    Engine::WeakRef<Engine::Text> nameText;
    Engine::WeakRef<Engine::Text> descriptionText;
    /// Shown for an open pack.
    Engine::WeakRef<ProgressBar> progressBarContainer;
    Engine::WeakRef<Engine::Text> progressText;
    /// Shown for a locked pack; starsLockedContainer (with starAmountText) for a locked star pack.
    Engine::WeakRef<Engine::GameObject> lockedContainer;
    Engine::WeakRef<Engine::GameObject> starsLockedContainer;
    Engine::WeakRef<Engine::Text> starAmountText;
    /// The lock symbol.
    Engine::WeakRef<Engine::Image> Lock;
    Engine::WeakRef<Engine::Button> _unlockAdButton;
    /// Colours of the name and description of an open and of a locked pack.
    Engine::Color enable = Engine::Color::White();
    Engine::Color disable = Engine::Color::White();

    void Setup(const PackInfo& pack);
    void OnUnlockAdButtonClick();
    /// The pack the row shows (none before the first Setup).
    const std::optional<PackInfo>& packInfo() const { return _packInfo; }

    void Start() override;

private:
    std::optional<PackInfo> _packInfo;
};

}  // namespace Hollowpine::Linkwell
