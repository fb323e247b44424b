/*
 * Builds the loading overlay as a small tree of UI objects and hands back the controller that
 * shows it. BuildLoader lays out the dim layer, the card, the ring of dots and the line of text,
 * puts a Spinner on the overlay's root and leaves that root inactive. Activating the root is what
 * starts the effect: the Spinner's OnEnable restarts its clock, and its Update then turns the ring
 * and raises the alpha.
 */
#include "LoaderView.h"

#include <cmath>

#include "Theme.h"
#include "UiKit.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "localization/LocalizedText.h"

namespace Linkwell {
namespace {

using Engine::GameObject;
using namespace UiKit;

constexpr int kDots = 8;
constexpr float kRingRadius = 70.0f;
constexpr float kTurnsPerSecond = 1.0f;
/// The overlay fades in, so a board that is ready at once shows next to nothing.
constexpr float kFadeSeconds = 0.25f;

/// Turns the ring and fades the overlay in each time it is shown.
class Spinner : public Engine::Component {
public:
    Engine::WeakRef<GameObject> ring;
    Engine::WeakRef<Engine::CanvasGroup> group;

    // Restarting the count on each activation makes a later show fade in like the first. At 0.1 s
    // the alpha is 0.1 / 0.25 = 0.4, and from 0.25 s on it is held at 1.
    void OnEnable() override { shownFor_ = 0.0f; }

    void Update() override {
        const float dt = Engine::Time::unscaledDeltaTime();
        shownFor_ += dt;
        if (Engine::CanvasGroup* g = group.Get())
            g->alpha = std::fmin(shownFor_ / kFadeSeconds, 1.0f);
        // The fmod keeps the angle within one turn, so it loses no float precision during a long
        // wait. At one turn a second, a frame of 0.05 s takes off 18 degrees.
        if (GameObject* r = ring.Get())
            r->rectTransform().localRotation =
                std::fmod(r->rectTransform().localRotation - 360.0f * kTurnsPerSecond * dt, 360.0f);
    }

private:
    float shownFor_ = 0.0f;
};

}  // namespace

Hollowpine::LoaderController& BuildLoader(GameObject& owner, GameObject& layer,
                                          const std::string& textKey) {
    GameObject& overlay = Stretch("Loader", layer);
    GameObject& dim = Stretch("Dim", overlay);
    // Reaching 1200 units past the layer on each side covers the margins where the layer is
    // smaller than the screen.
    dim.rectTransform().SetOffsetMin({-1200, -1200});
    dim.rectTransform().SetOffsetMax({1200, 1200});
    AddImage(dim, "", Engine::Color(0.02f, 0.03f, 0.05f, 0.86f), true);
    GameObject& card = Place("LoaderCard", overlay, {0.5f, 0.5f}, {0, 0}, {860, 420});
    AddImage(card, "ui/button", Theme::Panel);
    GameObject& ring = Place("Ring", card, {0.5f, 0.5f}, {0, 60}, {200, 200});
    for (int i = 0; i < kDots; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kDots;
        GameObject& dot =
            Place("Dot", ring, {0.5f, 0.5f},
                  {kRingRadius * std::cos(angle), kRingRadius * std::sin(angle)}, {34, 34});
        // A tail that fades behind the leading dot.
        Engine::Color color = Theme::Accent;
        // Dividing by kDots - 1 lets the last dot reach full strength: 0.25 for dot 0, 1 for dot
        // 7.
        color.a = 0.25f + 0.75f * static_cast<float>(i) / (kDots - 1);
        AddImage(dot, "ui/circle", color);
    }
    GameObject& words = Place("LoaderText", card, {0.5f, 0.5f}, {0, -120}, {780, 100});
    Engine::Text& text =
        AddText(words, textKey, 44, Theme::TextPrimary, Engine::TextAnchor::MiddleCenter, true);
    text.bestFit = true;
    text.minFontSize = Theme::SmallestText;
    words.AddComponent<Hollowpine::LocalizedText>().LocalizationKey = textKey;

    auto& spinner = overlay.AddComponent<Spinner>();
    spinner.ring = &ring;
    spinner.group = &overlay.AddComponent<Engine::CanvasGroup>();
    overlay.SetActive(false);
    // The controller sits on the owner, not on the overlay, so switching the overlay off does not
    // switch the controller off with it.
    auto& loader = owner.AddComponent<Hollowpine::LoaderController>();
    loader.loader = &overlay;
    return loader;
}

}  // namespace Linkwell
