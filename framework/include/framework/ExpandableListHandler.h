#pragma once
// The virtualised list of ListHandlerBase with items that grow: one item at a time can expand by
// some extra height, with an animation that also scrolls it towards the middle of the window (its
// top never leaving the window's top, the window never passing the content's ends). Expanding
// another item collapses the first as part of the same animation. While an item grows or shrinks
// the list does not scroll by hand and updates its window every frame.
//
// Placeholders are made once, in Setup, one per data object; items are stretched over their
// placeholders. When a slot is filled above the range in view and its height changes, the content
// moves by the difference, so that what is in view does not jump.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/ListHandlerBase.h"
#include "framework/RoutineStarter.h"
#include "framework/UIAnimation.h"

namespace Hollowpine {

template <class T>
class ExpandableListHandler;

template <class T>
class ExpandableListItem : public Engine::Component {
public:
    int Index = 0;
    Hollowpine::ExpandableListHandler<T>* ExpandableListHandler = nullptr;
    bool IsExpanded = false;
    Engine::RectTransform* RectT() { return &rectTransform(); }

    /// Once, when the instance is made.
    virtual void Initialize(const T& /*dataObject*/) {}
    /// Every time the instance is bound to a slot.
    virtual void Setup(const T& /*dataObject*/, bool /*isExpanded*/) {}
    /// Its collapse animation finished.
    virtual void Collapsed() {}
    /// When it goes back to the pool.
    virtual void Removed() {}

    void Expand(float extraHeight) {
        if (ExpandableListHandler) ExpandableListHandler->ExpandListItem(Index, extraHeight);
    }
    void Collapse() {
        if (ExpandableListHandler) ExpandableListHandler->CollapseListItem(Index, false);
    }
};

template <class T>
class ExpandableListHandler : public ListHandlerBase {
public:
    using Item = ExpandableListItem<T>;

    ExpandableListHandler(std::vector<T> dataObjects, Prefab listItemTemplate,
                          Engine::Vector2 listItemSize, Engine::GameObject& listContainer,
                          Engine::ScrollRect& listScrollRect, float expandAnimDuration)
        : ListHandlerBase(std::move(listItemTemplate), listItemSize, listContainer, listScrollRect),
          expandAnimDuration(expandAnimDuration),
          dataObjects_(std::move(dataObjects)) {}

    ~ExpandableListHandler() override {
        for (PoolObject* p : listItemPool_->poolObjects())
            if (auto* item = p->gameObject().template GetComponent<Item>())
                item->ExpandableListHandler = nullptr;
    }

    float expandAnimDuration = 0.3f;
    int expandedItemIndex = -1;
    float expandedHeight = 0.0f;
    std::function<void(Item&)> OnItemCreated;
    bool IsExpandingOrCollapsing = false;

    const std::vector<T>& dataObjects() const { return dataObjects_; }

    void Setup() {
        ListenToScrolling();
        SyncPlaceholders(DataCount());
        RebuildLayout();
        Reset();
    }

    /// Back to the top, nothing expanded, every view back in the pool, the window filled again.
    void Reset() {
        expandedItemIndex = -1;
        for (auto& ref : listItemPlaceholders_)
            if (Engine::GameObject* p = ref.Get()) p->rectTransform().sizeDelta.y = listItemSize_.y;
        ResetToTop();
    }

    void Refresh() {
        for (int i = topItemIndex_; i <= bottomItemIndex_; ++i)
            if (Item* item = ItemIn(i)) {
                item->IsExpanded = i == expandedItemIndex;
                item->Setup(dataObjects_[static_cast<size_t>(i)], item->IsExpanded);
            }
    }

    void ExpandListItem(int index, float extraHeight) {
        if (IsExpandingOrCollapsing || !Placeholder(index)) return;
        if (expandedItemIndex != -1 && expandedItemIndex != index)
            CollapseListItem(expandedItemIndex, true);
        IsExpandingOrCollapsing = true;
        const float target = listItemSize_.y + extraHeight;
        ScrollToMiddle(index, target);
        expandedHeight = target;
        expandedItemIndex = index;
        AnimateHeight(index, target, [](ExpandableListHandler& list, int) { list.EndAnimation(); });
        StartAnimation();
        if (Item* item = ItemIn(index)) item->IsExpanded = true;
    }

    void CollapseListItem(int index, bool isExpandingNewItem) {
        if (IsExpandingOrCollapsing || index != expandedItemIndex || !Placeholder(index)) return;
        IsExpandingOrCollapsing = true;
        AnimateHeight(index, listItemSize_.y,
                      [isExpandingNewItem](ExpandableListHandler& list, int slot) {
                          if (Item* item = list.ItemIn(slot)) item->Collapsed();
                          if (!isExpandingNewItem) list.EndAnimation();
                      });
        if (!isExpandingNewItem) {
            ScrollToMiddle(index, listItemSize_.y);
            expandedItemIndex = -1;
            StartAnimation();
        }
        if (Item* item = ItemIn(index)) item->IsExpanded = false;
    }

protected:
    int DataCount() const override { return static_cast<int>(dataObjects_.size()); }

    void AddListItem(int index, bool upward) override {
        Engine::GameObject* placeholder = Placeholder(index);
        if (!placeholder) return;
        Engine::RectTransform& slot = placeholder->rectTransform();
        const float height = index == expandedItemIndex ? expandedHeight : listItemSize_.y;
        if (upward)
            if (Engine::RectTransform* c = Container())
                c->anchoredPosition.y += height - slot.sizeDelta.y;
        slot.sizeDelta.y = height;
        if (Engine::RectTransform* c = Container())
            Engine::LayoutRebuilder::MarkLayoutForRebuild(*c);

        bool instantiated = false;
        Item* item = listItemPool_->template GetObject<Item>(placeholder, instantiated);
        if (!item) return;
        Engine::RectTransform& rt = item->rectTransform();
        rt.anchorMin = {0.0f, 0.0f};
        rt.anchorMax = {1.0f, 1.0f};
        rt.SetOffsetMin({0.0f, 0.0f});
        rt.SetOffsetMax({0.0f, 0.0f});
        item->Index = index;
        item->ExpandableListHandler = this;
        const T& data = dataObjects_[static_cast<size_t>(index)];
        if (instantiated) {
            if (OnItemCreated) OnItemCreated(*item);
            item->Initialize(data);
        }
        item->IsExpanded = index == expandedItemIndex;
        item->Setup(data, item->IsExpanded);
    }

    void ItemRemoved(Engine::GameObject& view) override {
        if (Item* item = view.template GetComponent<Item>()) item->Removed();
    }

private:
    Item* ItemIn(int index) const {
        Engine::GameObject* view = ItemAt(index);
        return view ? view->template GetComponent<Item>() : nullptr;
    }

    /// Slot `slot`'s height to `target`, then `finished(list, slot)` (unless the list is gone).
    template <class Finished>
    void AnimateHeight(int slot, float target, Finished finished) {
        Engine::GameObject* placeholder = Placeholder(slot);
        if (!placeholder) return;
        UIAnimation& grow =
            UIAnimation::Height(placeholder->rectTransform(), target, expandAnimDuration);
        grow.style = UIAnimation::Style::EaseOut;
        grow.startOnFirstFrame = true;
        std::weak_ptr<int> life = life_;
        grow.OnAnimationFinished = [this, life, slot, finished](Engine::GameObject&) {
            if (life.lock()) finished(*this, slot);
        };
        grow.Play();
    }

    /// Moves the window so that slot `index`, `height` tall once it has changed, sits in its
    /// middle (or its top at the window's top when it is taller than the window).
    void ScrollToMiddle(int index, float height) {
        Engine::RectTransform* c = Container();
        if (!c) return;
        const float s = ScrollOffset();
        const float v = ViewportHeight();
        float centre = PlaceholderTop(index) + height * 0.5f;
        if (expandedItemIndex != -1 && expandedItemIndex < index)
            centre -= expandedHeight - listItemSize_.y;  // that item above will collapse
        float d = centre - (s + v * 0.5f);
        if (centre - height * 0.5f < s + d) d = centre - height * 0.5f - s;
        if (d > 0.0f) {
            float contentHeight = c->rect().height;
            if (expandedItemIndex == -1) contentHeight += height - listItemSize_.y;
            d = std::min(d, contentHeight - s - v);
        }
        if (d < 0.0f && -d > s) d = -s;
        UIAnimation& scroll = UIAnimation::PositionY(*c, s + d, expandAnimDuration);
        scroll.style = UIAnimation::Style::EaseOut;
        scroll.startOnFirstFrame = true;
        scroll.OnAnimationFinished = nullptr;
        scroll.Play();
    }

    /// Scrolling by hand stops, and the window follows the animation every frame.
    void StartAnimation() {
        if (Engine::ScrollRect* scroll = listScrollRect_.Get()) {
            scroll->StopMovement();
            scroll->SetEnabled(false);
        }
        RoutineStarter::Start(FollowAnimation(life_, this));
    }

    void EndAnimation() {
        if (Engine::ScrollRect* scroll = listScrollRect_.Get()) scroll->SetEnabled(true);
        IsExpandingOrCollapsing = false;
    }

    static Engine::Routine FollowAnimation(std::weak_ptr<int> life, ExpandableListHandler* list) {
        while (life.lock() && list->IsExpandingOrCollapsing) {
            if (Engine::RectTransform* c = list->Container())
                Engine::LayoutRebuilder::MarkLayoutForRebuild(*c);
            co_await Engine::EndOfFrame{};
            if (!life.lock()) co_return;
            list->UpdateList(false);
        }
    }

    std::vector<T> dataObjects_;
    /// Callbacks and the follow routine outlive the handler only as long as this does.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace Hollowpine
