#pragma once
// A virtualised vertical list: every data object has a placeholder of the item's size, so layout
// and scroll range are right, but only the placeholders in the visible window hold an item view;
// views that scroll out go back to the pool and serve the slots that scroll in (see
// ListHandlerBase for the window and the scene's side).
//
//   RecyclableListHandler<LevelRow> list(rows, LevelRowView::Prefab, {1000, 160}, content, scroll);
//   list.OnListItemClicked = [](const LevelRow& row) { ... };
//   list.Setup();
//
// Items derive from RecyclableListItem<T>: a new instance gets OnListItemCreated and Initialize
// once, and Setup every time it is bound to a slot; Removed when it goes back to the pool. The
// handler is a plain object that must outlive neither its scroll view nor its content's scene.

#include <any>
#include <functional>
#include <utility>
#include <vector>

#include "framework/ClickableListItem.h"
#include "framework/ListHandlerBase.h"

namespace Hollowpine {

template <class T>
class RecyclableListHandler : public ListHandlerBase {
public:
    using Item = RecyclableListItem<T>;

    RecyclableListHandler(std::vector<T> dataObjects, Prefab listItemTemplate,
                          Engine::Vector2 listItemSize, Engine::GameObject& listContainer,
                          Engine::ScrollRect& listScrollRect)
        : ListHandlerBase(std::move(listItemTemplate), listItemSize, listContainer, listScrollRect),
          dataObjects_(std::move(dataObjects)) {}

    ~RecyclableListHandler() override {
        // Views outlive the handler in the scene: none may call back into it.
        for (PoolObject* p : listItemPool_->poolObjects())
            if (auto* item = p->gameObject().template GetComponent<Item>())
                item->OnListItemClicked = nullptr;
    }

    /// Called once per item view made, before its Initialize.
    std::function<void(Item&)> OnListItemCreated;
    /// Called with the data object of a tapped item.
    std::function<void(const T&)> OnListItemClicked;

    const std::vector<T>& dataObjects() const { return dataObjects_; }

    /// Listens to the scroll view, makes the placeholders, lays them out and fills the window.
    void Setup() {
        ListenToScrolling();
        SyncPlaceholders(DataCount());
        RebuildLayout();
        Reset();
    }

    /// Back to the top with every view back in the pool, then the window filled again.
    void Reset() { ResetToTop(); }

    /// Binds every item in view to its data object again (the data changed, the list did not).
    void Refresh() {
        for (int i = topItemIndex_; i <= bottomItemIndex_; ++i)
            if (Engine::GameObject* view = ItemAt(i))
                if (Item* item = view->template GetComponent<Item>())
                    item->Setup(dataObjects_[static_cast<size_t>(i)]);
    }

    /// New data: placeholders made or deactivated to match (never destroyed), then Reset.
    void UpdateDataObjects(std::vector<T> newDataObjects) {
        dataObjects_ = std::move(newDataObjects);
        SyncPlaceholders(DataCount());
        Reset();
    }

protected:
    int DataCount() const override { return static_cast<int>(dataObjects_.size()); }

    void AddListItem(int index, bool /*upward*/) override {
        bool instantiated = false;
        Item* item = listItemPool_->template GetObject<Item>(Placeholder(index), instantiated);
        if (!item) return;
        const T& data = dataObjects_[static_cast<size_t>(index)];
        item->Index = index;
        if (OnListItemClicked) {
            item->Data = data;
            item->OnListItemClicked = [this](int, const std::any& clicked) {
                if (OnListItemClicked)
                    if (const T* value = std::any_cast<T>(&clicked)) OnListItemClicked(*value);
            };
        }
        if (instantiated) {
            if (OnListItemCreated) OnListItemCreated(*item);
            item->Initialize(data);
        }
        item->Setup(data);
    }

    void ItemRemoved(Engine::GameObject& view) override {
        if (Item* item = view.template GetComponent<Item>()) item->Removed();
    }

private:
    std::vector<T> dataObjects_;
};

}  // namespace Hollowpine
