#pragma once
// The bundle screen ("bundles"): one bundle at a time, its name in a header between a previous and
// a next button, and below it the bundle's packs as rows (PackListItem) of a scrolling list.
//
// Stepping to another bundle slides the old list out and the new one in (0.5 s, EaseOut); the two
// list containers take turns, and further steps wait until the slide has finished. Tapping an open
// pack sends "PackSelected" and shows the level list ("pack_levels"); tapping a locked one opens
// "pack_locked". Every showing of the screen redraws the current bundle's rows, so they read the
// progress of now. The screen keeps its bundle across visits, and announces every bundle it shows
// with "BundleSelected" (the top bar names the level list after it).
//
// The scene sets the fields; the bundle name is shown in the player's language, as the top bar
// shows it. A right-to-left scene mirrors the header (the next bundle's button on the left), and
// the lists then slide the other way, so the new list always comes in from the side of the button
// pressed.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ObjectPool.h"
#include "framework/Prefab.h"
#include "framework/Screen.h"
#include "progression/BundleInfo.h"

namespace Hollowpine::Linkwell {

class BundleScreen : public Screen {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kHeaderSwapSeconds = 0.5f;

    Engine::WeakRef<Engine::Text> bundleText;
    Engine::WeakRef<Engine::Button> leftBundleButton;
    Engine::WeakRef<Engine::Button> rightBundleButton;
    Engine::WeakRef<Engine::Image> LeftBtnIcon;
    Engine::WeakRef<Engine::Image> RightBtnIcon;
    /// Sprite ids of the two header icons.
    std::string ActiveSprite;
    std::string DisableSprite;
    /// The list's content, and the scroll view it moves in.
    Engine::WeakRef<Engine::GameObject> packListContainer;
    Engine::WeakRef<Engine::ScrollRect> packListScrollRect;
    /// Builds a list container like packListContainer: Initialize makes the second one with it,
    /// under the same parent.
    Prefab packListContainerTemplate;
    /// The header is mirrored (see above).
    bool rightToLeft = false;

    void Initialize() override;
    void Show(bool back, bool immediate) override;

    void OnLeftButtonClicked();
    void OnRightButtonClicked();
    void SetBundleIndex(int index);
    void UpdateUI(bool animate);
    void UpdateBundleHeader(const BundleInfo& bundle, bool animate);
    void OnPackItemSelected(int index, const std::any& data);

    int currentBundleIndex() const { return currentBundleIndex_; }
    int previousBundleIndex() const { return previousBundleIndex_; }
    bool isAnimatingContainers() const { return isAnimatingContainers_; }
    Engine::GameObject* ActivePackListContainer() const { return activeContainer_.Get(); }
    Engine::GameObject* NonActivePackListContainer() const;

private:
    void Step(int delta);
    ObjectPool* PoolOf(int bundleIndex) const;
    int BundleCount() const;

    std::vector<std::unique_ptr<ObjectPool>> packListPools;
    Engine::WeakRef<Engine::GameObject> packListContainerClone;
    Engine::WeakRef<Engine::GameObject> activeContainer_;
    int currentBundleIndex_ = 0;
    int previousBundleIndex_ = -1;
    bool isAnimatingContainers_ = false;
    int slideSerial_ = 0;
};

}  // namespace Hollowpine::Linkwell
