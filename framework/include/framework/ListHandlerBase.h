#pragma once
// What the recyclable and the expandable list share: a scroll view whose content lays out one
// cheap placeholder rectangle per data object ("list_item" nodes), and a pool of real item views
// that only the placeholders inside the visible window hold.
//
// Coordinates run downward from the content's top: s is the content's scroll offset (its anchored
// y), v the viewport's height, and a placeholder is visible when its bottom edge lies below the
// window's top and its top edge above the window's bottom (touching edges do not count). The
// filled range [topItemIndex, bottomItemIndex] covers exactly the visible placeholders after each
// update; scrolling touches only the slots at the two ends of the range, except after a jump that
// leaves no slot of the old range in view, which scans from the old range to the new window.
//
// The scene's side: the content is the scroll view's content rectangle, pivot and anchors at the
// top, with a vertical layout group that keeps its children's heights (childControlHeight off)
// and a content size fitter (BuildListViewport makes them); the item template's top object
// carries the list's item component.

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/WeakRef.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ObjectPool.h"
#include "framework/Prefab.h"

namespace Hollowpine {

/// Fills a scroll view's object with what a list needs: a clipping "Viewport" over all of it and
/// in it the "Content" laid out as above, both given to the scroll view. Returns the content
/// (its VerticalLayoutGroup takes the padding and spacing of the scene).
Engine::GameObject& BuildListViewport(Engine::ScrollRect& scroll);
/// A list's content under `viewport` (laid out as above), named `name`; what BuildListViewport
/// puts in its viewport, and a second content for a list that swaps its contents.
Engine::GameObject& BuildListContent(Engine::GameObject& viewport,
                                     const std::string& name = "Content");

class ListHandlerBase {
public:
    ListHandlerBase(const ListHandlerBase&) = delete;
    ListHandlerBase& operator=(const ListHandlerBase&) = delete;

    /// The item template's size: every placeholder's size until an item grows.
    Engine::Vector2 ListItemSize() const { return listItemSize_; }
    int topItemIndex() const { return topItemIndex_; }
    int bottomItemIndex() const { return bottomItemIndex_; }
    /// Item views made so far (in the pool and out of it).
    int ItemViewCount() const;
    /// Placeholders that hold an item view.
    int FilledSlotCount() const;
    /// Every placeholder made so far, active or not, in slot order.
    const std::vector<Engine::WeakRef<Engine::GameObject>>& Placeholders() const {
        return listItemPlaceholders_;
    }

    /// Runs UpdateList(false): what a scroll movement does.
    void OnScrolled() { UpdateList(false); }

protected:
    ListHandlerBase(Prefab listItemTemplate, Engine::Vector2 listItemSize,
                    Engine::GameObject& listContainer, Engine::ScrollRect& listScrollRect);
    virtual ~ListHandlerBase();

    virtual int DataCount() const = 0;
    /// Binds an item view from the pool to slot `index`; `upward` when the slot is filled above
    /// the range already in view.
    virtual void AddListItem(int index, bool upward) = 0;
    /// Called for an item that goes back to the pool (after it went back).
    virtual void ItemRemoved(Engine::GameObject& item) = 0;

    /// Listens to the scroll view: every movement updates the list.
    void ListenToScrolling();
    /// Placeholders 0 .. n-1 active (made as needed), the rest deactivated and kept.
    void SyncPlaceholders(int n);
    /// To the top, every item back to the pool, the layout rebuilt, the window filled.
    void ResetToTop();
    void RebuildLayout();
    void UpdateList(bool reset);
    bool IsVisible(int index) const;
    /// The item view a slot holds, or nullptr.
    Engine::GameObject* ItemAt(int index) const;
    void RemoveListItem(int index);

    Engine::GameObject* Placeholder(int index) const;
    Engine::RectTransform* Container() const;
    float ScrollOffset() const;
    float ViewportHeight() const;
    /// Distance from the content's top down to the placeholder's top edge.
    float PlaceholderTop(int index) const;

    Engine::Vector2 listItemSize_;
    std::unique_ptr<ObjectPool> listItemPool_;
    Engine::WeakRef<Engine::GameObject> listContainer_;
    Engine::WeakRef<Engine::ScrollRect> listScrollRect_;
    std::vector<Engine::WeakRef<Engine::GameObject>> listItemPlaceholders_;
    int topItemIndex_ = 0;
    int bottomItemIndex_ = 0;

private:
    int FillList(int start, int step);
    void RecycleList();

    Engine::WeakRef<Engine::GameObject> poolContainer_;
    int scrollToken_ = 0;
};

}  // namespace Hollowpine
