/*
 * Shows the packs of one bundle at a time and slides sideways between bundles. Two containers take
 * turns: one shows the current rows while the other is filled for the next bundle, and rows come
 * from one pool per bundle. Step changes the index, SetBundleIndex announces it, and UpdateUI
 * fills and slides the lists. A pack that is clicked is announced to the other screens before the
 * level list opens, unless it is locked.
 */
#include "progression/screens/BundleScreen.h"

#include <algorithm>

#include "framework/PopupManager.h"
#include "framework/ScreenManager.h"
#include "framework/UIAnimation.h"
#include "progression/GameEventManager.h"
#include "progression/GameManager.h"
#include "progression/screens/PackListItem.h"
#include "progression/screens/PackTexts.h"

namespace Hollowpine::Linkwell {

namespace {

// Bundles returns a reference, so the empty case needs a list that outlives the call.
const std::vector<BundleInfo>& NoBundles() {
    static const std::vector<BundleInfo> none;
    return none;
}

const std::vector<BundleInfo>& Bundles() {
    GameManager* game = GameManager::Exists() ? GameManager::Instance() : nullptr;
    return game ? game->BundleInfos() : NoBundles();
}

}  // namespace

int BundleScreen::BundleCount() const {
    return static_cast<int>(Bundles().size());
}

ObjectPool* BundleScreen::PoolOf(int bundleIndex) const {
    if (bundleIndex < 0 || bundleIndex >= static_cast<int>(packListPools.size())) return nullptr;
    return packListPools[static_cast<size_t>(bundleIndex)].get();
}

// Picks the container that is not in use. The result is null when the original is active and no
// clone was made; UpdateUI then falls back to the original.
Engine::GameObject* BundleScreen::NonActivePackListContainer() const {
    Engine::GameObject* active = activeContainer_.Get();
    Engine::GameObject* original = packListContainer.Get();
    return active == original ? packListContainerClone.Get() : original;
}

void BundleScreen::Initialize() {
    Screen::Initialize();
    if (Engine::Image* icon = LeftBtnIcon.Get()) icon->sprite = ActiveSprite;
    if (Engine::Image* icon = RightBtnIcon.Get()) icon->sprite = DisableSprite;
    Engine::GameObject* container = packListContainer.Get();
    if (container && packListContainerTemplate) {
        // The clone gets the same parent as the original, so both lists slide in the same
        // coordinate space.
        Engine::GameObject& clone = packListContainerTemplate(container->parent());
        clone.SetName(container->name() + " (2)");
        packListContainerClone = clone;
    }
    // The lists slide by whole pixels, both alike, so the frame moves what it already shows.
    for (Engine::GameObject* list : {container, packListContainerClone.Get()})
        if (list) list->rectTransform().pixelSnapped = true;
    // Pools are built in bundle order, so a bundle's index is also its pool's index. PoolOf relies
    // on this.
    packListPools.clear();
    for (const BundleInfo& bundle : Bundles())
        packListPools.push_back(std::make_unique<ObjectPool>(bundle.PackListItemTemplate(), 1,
                                                             container, PoolBehaviour::Deactivate));
    previousBundleIndex_ = -1;
    // Announces the first bundle at once, so listeners know it before the screen is shown. The
    // rows are not built until Show.
    SetBundleIndex(0);
    activeContainer_ = packListContainer;
}

void BundleScreen::Show(bool back, bool immediate) {
    Screen::Show(back, immediate);
    UpdateUI(false);
}

void BundleScreen::OnLeftButtonClicked() {
    Step(-1);
}

void BundleScreen::OnRightButtonClicked() {
    Step(+1);
}

void BundleScreen::Step(int delta) {
    // A step during a slide is dropped: both containers are in use then, and neither is free for a
    // third bundle.
    if (isAnimatingContainers_) return;
    const int target = currentBundleIndex_ + delta;
    // The buttons cannot be pressed at the ends; a call from elsewhere stays in range too.
    if (target < 0 || target >= BundleCount()) return;
    // Must be saved before SetBundleIndex overwrites the current index; the slide direction and
    // the clean-up of the old rows depend on it.
    previousBundleIndex_ = currentBundleIndex_;
    SetBundleIndex(target);
    UpdateUI(true);
    Engine::Image* left = LeftBtnIcon.Get();
    Engine::Image* right = RightBtnIcon.Get();
    if (left) left->sprite = delta < 0 ? ActiveSprite : DisableSprite;
    if (right) right->sprite = delta < 0 ? DisableSprite : ActiveSprite;
}

// The index is stored even when it is out of range, as with 0 and no bundles; the event is then
// not sent, and UpdateUI returns early on the same test.
void BundleScreen::SetBundleIndex(int index) {
    currentBundleIndex_ = index;
    const std::vector<BundleInfo>& bundles = Bundles();
    if (index < 0 || index >= static_cast<int>(bundles.size())) return;
    if (GameEventManager::Exists())
        GameEventManager::Instance()->SendEvent(GameEventManager::EventId_BundleSelected,
                                                {bundles[static_cast<size_t>(index)]});
}

void BundleScreen::UpdateUI(bool animate) {
    const std::vector<BundleInfo>& bundles = Bundles();
    if (currentBundleIndex_ < 0 || currentBundleIndex_ >= static_cast<int>(bundles.size())) return;
    const BundleInfo& bundle = bundles[static_cast<size_t>(currentBundleIndex_)];
    ObjectPool* pool = PoolOf(currentBundleIndex_);
    // Showing the same bundle again refills from the start, so its earlier rows must go back first
    // or they would appear twice.
    if (pool) pool->ReturnAllObjectsToPool();
    // A slide fills the idle container, so the old rows stay visible while they move out. Without
    // a slide the active one is refilled in place.
    Engine::GameObject* target = animate ? NonActivePackListContainer() : ActivePackListContainer();
    if (!target) target = packListContainer.Get();
    UpdateBundleHeader(bundle, animate);

    Engine::WeakRef<BundleScreen> self(this);
    int index = 0;
    for (const PackInfo& pack : bundle.PackInfos()) {
        PackListItem* row = pool ? pool->GetObject<PackListItem>(target) : nullptr;
        if (!row) continue;
        row->Setup(pack);
        // The index advances only for rows that were obtained, so the row numbers have no gaps.
        row->Index = index++;
        row->Data = pack;
        // The row may be clicked after the screen is gone, so the callback holds the screen
        // weakly.
        row->OnListItemClicked = [self](int i, const std::any& data) {
            if (BundleScreen* screen = self.Get()) screen->OnPackItemSelected(i, data);
        };
    }

    Engine::ScrollRect* scroll = packListScrollRect.Get();
    if (scroll && target) {
        scroll->content = target;
        // Leftover scroll speed from the old list would otherwise carry on into the new one.
        scroll->StopMovement();
    }
    if (target) target->rectTransform().anchoredPosition.y = 0.0f;

    Engine::GameObject* previous = activeContainer_.Get();
    if (animate && target && previous && previous != target) {
        // Scrolling stays off until the incoming list's callback turns it on again, as does the
        // block on further steps.
        if (scroll) scroll->SetEnabled(false);
        isAnimatingContainers_ = true;
        const float w = rectTransform().rect().width;
        // Stepping back moves the lists towards the previous bundle's side.
        bool towardsPrevious = previousBundleIndex_ > currentBundleIndex_;
        // With a width of 1000 and left-to-right layout, a step forward gives side -1: the old
        // list goes from 0 to -1000 and the new one from 1000 to 0. A step back, or a
        // right-to-left layout, mirrors this; both together cancel out.
        const float side = (towardsPrevious != rightToLeft) ? 1.0f : -1.0f;
        UIAnimation& out =
            UIAnimation::PositionX(previous->rectTransform(), 0.0f, side * w, kSlideSeconds);
        out.style = UIAnimation::Style::EaseOut;
        // The closing work hangs on the incoming list alone, so it runs once per slide.
        out.OnAnimationFinished = nullptr;
        out.Play();
        UIAnimation& in =
            UIAnimation::PositionX(target->rectTransform(), -side * w, 0.0f, kSlideSeconds);
        in.style = UIAnimation::Style::EaseOut;
        in.startOnFirstFrame = true;
        // The callback compares this number with the latest one, so a late finish from an earlier
        // slide changes nothing.
        const int serial = ++slideSerial_;
        // Copied because the member may name another bundle by the time the slide ends.
        const int slidOut = previousBundleIndex_;
        in.OnAnimationFinished = [self, serial, slidOut](Engine::GameObject&) {
            BundleScreen* screen = self.Get();
            if (!screen || screen->slideSerial_ != serial) return;
            if (Engine::ScrollRect* s = screen->packListScrollRect.Get()) s->SetEnabled(true);
            screen->isAnimatingContainers_ = false;
            // The rows that slid out go back to their pool: the container they sat in takes the
            // next bundle's rows, and must not show both.
            if (slidOut != screen->currentBundleIndex_)
                if (ObjectPool* old = screen->PoolOf(slidOut)) old->ReturnAllObjectsToPool();
        };
        in.Play();
    } else if (target) {
        // A container that slid out earlier still sits one width to the side, so x is set back
        // here when there is no slide.
        target->rectTransform().anchoredPosition.x = 0.0f;
    }
    // Set last, because the slide above needs the old container and the next step picks the idle
    // one from this value.
    activeContainer_ = target;
}

// With three bundles, index 0 disables the left button and index 2 the right one; with none or
// one, both are disabled.
void BundleScreen::UpdateBundleHeader(const BundleInfo& bundle, bool animate) {
    if (Engine::Button* left = leftBundleButton.Get()) left->interactable = currentBundleIndex_ > 0;
    if (Engine::Button* right = rightBundleButton.Get())
        right->interactable = currentBundleIndex_ < BundleCount() - 1;
    Engine::Text* header = bundleText.Get();
    if (!header) return;
    const std::string name = BundleNameText(bundle);
    if (animate)
        UIAnimation::SwapText(*header, name, kHeaderSwapSeconds);
    else
        header->text = name;
}

void BundleScreen::OnPackItemSelected(int /*index*/, const std::any& data) {
    const PackInfo* pack = std::any_cast<PackInfo>(&data);
    if (!pack) return;
    GameManager* game = GameManager::Instance();
    if (!game) return;
    if (game->IsPackLocked(*pack)) {
        if (PopupManager::Exists()) PopupManager::Instance()->Show("pack_locked");
        return;
    }
    // The event goes out before the screen change, so the level list already holds this pack when
    // it is shown.
    if (GameEventManager::Exists())
        GameEventManager::Instance()->SendEvent(GameEventManager::EventId_PackSelected, {*pack});
    if (ScreenManager::Exists()) ScreenManager::Instance()->Show("pack_levels");
}

}  // namespace Hollowpine::Linkwell
