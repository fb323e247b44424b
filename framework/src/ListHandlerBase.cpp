/*
 * Keeps a scrolling list cheap by giving each data entry a plain placeholder that holds its place
 * in the layout, while pooled item views hang only under the placeholders that overlap the
 * viewport. UpdateList moves the window: RecycleList drops views that left at either end, then
 * FillList walks outward from the remembered top and bottom indices. Visibility is worked out from
 * the placeholders' rects, so the layout has to be rebuilt before a fill whenever rows were added
 * or switched. The scroll rect, the container and the placeholders are held by handles that can
 * turn empty, and the methods check for that before use.
 */
#include "framework/ListHandlerBase.h"

#include <algorithm>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"

namespace Hollowpine {

Engine::GameObject& BuildListViewport(Engine::ScrollRect& scroll) {
    Engine::GameObject& viewport = Engine::GameObject::Create("Viewport", &scroll.gameObject());
    viewport.rectTransform().StretchToParent();
    viewport.AddComponent<Engine::RectMask2D>();
    Engine::GameObject& content = BuildListContent(viewport);
    scroll.content = &content;
    scroll.viewport = &viewport;
    return content;
}

Engine::GameObject& BuildListContent(Engine::GameObject& viewport, const std::string& name) {
    Engine::GameObject& content = Engine::GameObject::Create(name, &viewport);
    Engine::RectTransform& rt = content.rectTransform();
    // Anchored and pivoted at the top edge, the content grows downward, and its anchoredPosition.y
    // equals the distance scrolled from the top, which ScrollOffset relies on.
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 0};
    auto& layout = content.AddComponent<Engine::VerticalLayoutGroup>();
    // Rows keep the height SyncPlaceholders gives them; the layout group only stacks them.
    layout.childControlHeight = false;
    layout.childForceExpandHeight = false;
    content.AddComponent<Engine::ContentSizeFitter>().verticalFit =
        Engine::ContentSizeFitter::FitMode::PreferredSize;
    return content;
}

ListHandlerBase::ListHandlerBase(Prefab listItemTemplate, Engine::Vector2 listItemSize,
                                 Engine::GameObject& listContainer,
                                 Engine::ScrollRect& listScrollRect)
    : listItemSize_(listItemSize), listContainer_(listContainer), listScrollRect_(listScrollRect) {
    // Waiting views sit in an inactive branch beside the viewport, out of the content's layout.
    Engine::GameObject& container =
        ObjectPool::CreatePoolContainer(&listScrollRect.gameObject(), "pool_container");
    poolContainer_ = container;
    // The pool starts empty, so views are created only when a fill first asks for them.
    listItemPool_ = std::make_unique<ObjectPool>(std::move(listItemTemplate), 0, &container,
                                                 PoolBehaviour::Deactivate);
}

// The scroll listener captures this object, so it has to be removed before the object goes away.
ListHandlerBase::~ListHandlerBase() {
    if (Engine::ScrollRect* scroll = listScrollRect_.Get())
        scroll->onValueChanged.RemoveListener(scrollToken_);
}

void ListHandlerBase::ListenToScrolling() {
    Engine::ScrollRect* scroll = listScrollRect_.Get();
    // A token that is already set makes a second call harmless, so one scroll event never runs
    // OnScrolled twice for this list.
    if (!scroll || scrollToken_) return;
    scrollToken_ = scroll->onValueChanged.AddListener([this](Engine::Vector2) { OnScrolled(); });
}

// Counts the pool's living views, both those on show and those waiting.
int ListHandlerBase::ItemViewCount() const {
    return static_cast<int>(listItemPool_->poolObjects().size());
}

int ListHandlerBase::FilledSlotCount() const {
    int n = 0;
    for (int i = 0; i < static_cast<int>(listItemPlaceholders_.size()); ++i)
        n += ItemAt(i) ? 1 : 0;
    return n;
}

Engine::GameObject* ListHandlerBase::Placeholder(int index) const {
    if (index < 0 || index >= static_cast<int>(listItemPlaceholders_.size())) return nullptr;
    return listItemPlaceholders_[static_cast<size_t>(index)].Get();
}

Engine::RectTransform* ListHandlerBase::Container() const {
    Engine::GameObject* c = listContainer_.Get();
    return c ? &c->rectTransform() : nullptr;
}

float ListHandlerBase::ScrollOffset() const {
    const Engine::RectTransform* c = Container();
    return c ? c->anchoredPosition.y : 0.0f;
}

float ListHandlerBase::ViewportHeight() const {
    const Engine::ScrollRect* scroll = listScrollRect_.Get();
    return scroll ? scroll->viewBounds().height : 0.0f;
}

// Distance from the content's top down to the row's top edge, positive downward like ScrollOffset.
// A row 100 high with pivot 0.5 and anchored y of -150 gives -(-150 + 50) = 100.
float ListHandlerBase::PlaceholderTop(int index) const {
    const Engine::GameObject* p = Placeholder(index);
    if (!p) return 0.0f;
    const Engine::RectTransform& rt = p->rectTransform();
    return -(rt.anchoredPosition.y + rt.rect().height * (1.0f - rt.pivot.y));
}

bool ListHandlerBase::IsVisible(int index) const {
    const Engine::GameObject* p = Placeholder(index);
    if (!p || !p->activeSelf()) return false;
    const float h = p->rectTransform().rect().height;
    const float top = PlaceholderTop(index);
    const float s = ScrollOffset();
    // Both comparisons are strict, so a row that only touches an edge is hidden: at offset 100, a
    // row from 0 to 100 fails because 100 < 100 is false.
    return s < top + h && top < s + ViewportHeight();
}

// A view is recognised purely as the placeholder's single child, so nothing else may be parented
// under a placeholder.
Engine::GameObject* ListHandlerBase::ItemAt(int index) const {
    Engine::GameObject* p = Placeholder(index);
    return p && p->childCount() == 1 ? &p->GetChild(0) : nullptr;
}

void ListHandlerBase::RemoveListItem(int index) {
    Engine::GameObject* item = ItemAt(index);
    if (!item) return;
    ObjectPool::ReturnObjectToPool(*item);
    // The hook runs after the return, when the pool has already moved the view out of the
    // placeholder.
    ItemRemoved(*item);
}

// Placeholders are reused and never destroyed here: going from 5 rows to 3 switches off rows 3 and
// 4, and growing again switches them back on. Views still under a switched-off row are not
// returned by this method.
void ListHandlerBase::SyncPlaceholders(int n) {
    Engine::GameObject* container = listContainer_.Get();
    if (!container) return;
    const int existing = static_cast<int>(listItemPlaceholders_.size());
    for (int i = 0; i < std::min(n, existing); ++i)
        if (Engine::GameObject* p = Placeholder(i)) p->SetActive(true);
    while (static_cast<int>(listItemPlaceholders_.size()) < n) {
        Engine::GameObject& p = Engine::GameObject::Create("list_item", container);
        p.rectTransform().sizeDelta = listItemSize_;
        listItemPlaceholders_.emplace_back(p);
    }
    for (int i = n; i < existing; ++i)
        if (Engine::GameObject* p = Placeholder(i)) p->SetActive(false);
}

void ListHandlerBase::RebuildLayout() {
    if (Engine::RectTransform* c = Container())
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
}

// The order matters: the offset is zeroed and momentum stopped, then the views are taken out so
// each visible row is filled anew, and the layout is rebuilt before UpdateList measures it.
void ListHandlerBase::ResetToTop() {
    if (Engine::RectTransform* c = Container()) c->anchoredPosition = {0.0f, 0.0f};
    if (Engine::ScrollRect* scroll = listScrollRect_.Get()) scroll->StopMovement();
    for (int i = 0; i < static_cast<int>(listItemPlaceholders_.size()); ++i)
        RemoveListItem(i);
    RebuildLayout();
    UpdateList(true);
}

// A reset fills downward from row 0 and recycles nothing, so views outside the new window must
// already be gone, as ResetToTop sees to.
void ListHandlerBase::UpdateList(bool reset) {
    if (reset) {
        topItemIndex_ = 0;
    } else {
        RecycleList();
        topItemIndex_ = FillList(topItemIndex_, -1);
    }
    bottomItemIndex_ = FillList(reset ? 0 : bottomItemIndex_, +1);
}

// Walks from start while rows are visible and returns the last visible index, or start itself when
// that row is hidden. With rows 2 to 6 visible, start 4 and step -1 fill 4, 3 and 2 and return 2.
int ListHandlerBase::FillList(int start, int step) {
    const int n = DataCount();
    int last = start;
    for (int i = start; i >= 0 && i < n && IsVisible(i); i += step) {
        // The flag is true only for rows added above the starting one on an upward walk.
        if (!ItemAt(i)) AddListItem(i, step < 0 && i != start);
        last = i;
    }
    return last;
}

void ListHandlerBase::RecycleList() {
    const int n = DataCount();
    // Shrinks the range from the top: with 3 to 7 filled and rows 3 and 4 scrolled away, the top
    // becomes 5. If all five left, it ends at 8, past the bottom, which marks the range as empty.
    while (topItemIndex_ <= bottomItemIndex_ && topItemIndex_ < n && !IsVisible(topItemIndex_)) {
        RemoveListItem(topItemIndex_);
        ++topItemIndex_;
    }
    while (bottomItemIndex_ >= topItemIndex_ && bottomItemIndex_ >= 0 &&
           !IsVisible(bottomItemIndex_)) {
        RemoveListItem(bottomItemIndex_);
        --bottomItemIndex_;
    }
    if (bottomItemIndex_ >= topItemIndex_ || n == 0) return;
    // The whole range left the window in one jump: find the window again from where it was.
    int reference = topItemIndex_ < n ? topItemIndex_ : bottomItemIndex_;
    // After the data shrinks, both indices can lie past the end: a top of 10 with n = 5 leaves the
    // bottom at 9, which becomes 4 here.
    reference = std::clamp(reference, 0, n - 1);
    // If the offset is beyond the row's top, the hidden row lies above the window and the search
    // goes to higher indices, otherwise to lower ones.
    const int step = ScrollOffset() > PlaceholderTop(reference) ? +1 : -1;
    for (int i = reference; i >= 0 && i < n; i += step)
        if (IsVisible(i)) {
            // One visible row is enough, since UpdateList then fills outward from it in both
            // directions.
            topItemIndex_ = bottomItemIndex_ = i;
            return;
        }
}

}  // namespace Hollowpine
