#pragma once
// A dialog over the current screen: it is shown with input data, fades (or fades and zooms) in,
// and reports to the code that opened it how it was closed.
//
//   popup.Show(Popup::Data{levelNumber, stars},
//              [](bool cancelled, const std::optional<Popup::Data>& outData) { ... });
//   ...
//   popup.HideWithAction("next_level");   // cancelled false, outData {"next_level"}
//
// States: Hidden -Show-> Showing -animation finished-> Shown; Showing or Shown -Hide-> Hidding
// -fade-out finished-> Hidden (the object is then deactivated). Show in any other state than
// Hidden, and Hide in Hidden or Hidding, are ignored. The closed callback runs when Hide starts,
// before the fade-out and before the popup leaves the popup manager's open stack. The hide is
// always a fade from alpha 1 (a zoom popup's container keeps the scale it reached).
//
// Subclasses fill themselves from the data in OnShowing, react to the back key in OnBackButton,
// and call the base when they override OnHiding.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "framework/AnimationCurve.h"
#include "framework/UIElementBehaviour.h"

namespace Hollowpine {

class Popup : public UIElementBehaviour {
public:
    enum class AnimType { Fade = 0, Zoom = 1 };
    enum class State { Shown = 0, Hidden = 1, Showing = 2, Hidding = 3 };

    /// Values of mixed type, read by position.
    using Data = std::vector<std::any>;
    /// (cancelled, outData): cancelled is true when the back key closed the popup.
    using PopupClosed = std::function<void(bool cancelled, const std::optional<Data>& outData)>;

    /// The back key closes the popup (the manager asks OnBackButton either way).
    bool canAndroidBackClosePopup = true;
    /// Seconds of the show and hide animations.
    float animDuration = 0.25f;
    AnimType animType = AnimType::Zoom;
    /// The easing of the zoom's scale: it overshoots a little and settles.
    AnimationCurve animCurve = DefaultZoomCurve();
    /// The part that the zoom scales (a card inside the dimmed backdrop); the zoom leaves the
    /// scale alone when it is not set.
    Engine::WeakRef<Engine::GameObject> animContainer;

    bool CanAndroidBackClosePopup() const { return canAndroidBackClosePopup; }
    State state() const { return state_; }

    /// Called once by the popup manager: deactivated, alpha 0, Hidden.
    virtual void Initialize();
    /// Opens the popup with no data and no callback. A popup opened this way is not on the
    /// manager's open stack, so the back key does not reach it.
    void Show();
    /// Opens the popup when it is hidden; false (nothing changes, the earlier callback stays)
    /// otherwise.
    bool Show(std::optional<Data> inData, PopupClosed callback);
    void Hide(bool cancelled);
    void Hide(bool cancelled, std::optional<Data> outData);
    /// Hide with cancelled false and a one-element array holding `action`.
    void HideWithAction(const std::string& action);

    /// A popup that rises a little past full size and settles, over the whole run.
    static AnimationCurve DefaultZoomCurve();

protected:
    /// Fills the popup from the data it was shown with. Empty in the base.
    virtual void OnShowing(const std::optional<Data>& /*inData*/) {}
    /// Tells the popup manager that the popup is closing; overrides call the base.
    virtual void OnHiding();
    /// The back key reached the popup (whether or not it closed it). Empty in the base.
    virtual void OnBackButton() {}

private:
    friend class PopupManager;

    void StartShowAnimation();

    State state_ = State::Hidden;
    PopupClosed callback_;
};

}  // namespace Hollowpine
