#pragma once
// A list item that reports taps on its button with its slot's index and data object, and the base
// of the recyclable list's items (the bundle screen's pack rows are clickable items too).

#include <any>
#include <functional>

#include "engine/ui/Button.h"
#include "framework/UIElementBehaviour.h"

namespace Hollowpine {

class ClickableListItem : public UIElementBehaviour {
public:
    using ClickedCallback = std::function<void(int index, const std::any& data)>;

    /// Set by the list for the item's current slot.
    int Index = 0;
    std::any Data;
    ClickedCallback OnListItemClicked;

    /// The button on the item's own object (looked up on first use), or nullptr.
    Engine::Button* UIButton();
    /// The button was clicked: reports (Index, Data), or warns "[ClickableListItem]
    /// OnListItemClicked has not been set on object <name>" when nobody listens.
    void OnButtonClicked();

    /// Routes the button's clicks to OnButtonClicked; an item without a button logs an error.
    void Start() override;

private:
    Engine::WeakRef<Engine::Button> button_;
};

/// An item of a RecyclableListHandler<T>.
template <class T>
class RecyclableListItem : public ClickableListItem {
public:
    /// Once, when the instance is made.
    virtual void Initialize(const T& /*dataObject*/) {}
    /// Every time the instance is bound to a slot.
    virtual void Setup(const T& /*dataObject*/) {}
    /// When it goes back to the pool.
    virtual void Removed() {}
};

}  // namespace Hollowpine
