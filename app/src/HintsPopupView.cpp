/*
 * Builds the popup that tells the player how many hints are left: the build function makes the
 * card and hands the popup weak references to its two texts, which OnShowing fills in afresh, and
 * the OK button hides it.
 */
#include "HintsPopupView.h"

#include <exception>
#include <string>

#include "NativeDialogs.h"
#include "PopupViews.h"
#include "engine/Scene.h"
#include "localization/LocalizedText.h"
#include "localization/TextArguments.h"
#include "progression/GameManager.h"

namespace Linkwell {
namespace {

using Hollowpine::Linkwell::GameManager;

/// The key's text with each word capitalised, or `fallback`.
std::string Capitalised(const std::string& key, const std::string& fallback) {
    // Any standard exception from the lookup leads to the fallback, which is returned as written
    // and so must be capitalised already.
    try {
        return Hollowpine::Localization::Instance().Localize(key, true);
    } catch (const std::exception&) {
        return fallback;
    }
}

/// Shows the hints left each time it opens.
class NotEnoughHintsPopup : public Hollowpine::Popup {
public:
    Engine::WeakRef<Engine::Text> title, message;

protected:
    void OnShowing(const std::optional<Data>&) override {
        // Without a game manager the message shows 0.
        const int hints = GameManager::Exists() ? GameManager::Instance()->HintAmount() : 0;
        if (Engine::Text* t = title.Get()) t->text = Capitalised("OUT OF HINTS", "Out Of Hints");
        if (Engine::Text* m = message.Get())
            m->text = Hollowpine::WithArguments(
                Translated("PopUp.GetMoreHints", "Hints left: {0}."), {std::to_string(hints)});
    }
};

}  // namespace

Hollowpine::Popup& BuildNotEnoughHintsPopup(Engine::GameObject& layer) {
    Engine::GameObject* card = nullptr;
    auto& popup = BuildPopup<NotEnoughHintsPopup>(layer, "NotEnoughHintsPopup", 860, card);
    // CardTitle and CardMessage must each attach a LocalizedText, since the loop below
    // dereferences it to destroy it.
    Engine::Text& title = CardTitle(*card, "OUT OF HINTS");
    Engine::Text& message = CardMessage(*card, "PopUp.GetMoreHints");
    // The texts are set at each showing, with the count, instead of by their keys alone.
    for (Engine::Text* text : {&title, &message})
        Engine::Destroy(*text->gameObject().GetComponent<Hollowpine::LocalizedText>());
    popup.title = &title;
    popup.message = &message;
    // The listener holds a weak reference, so a click that comes after the popup is gone does
    // nothing.
    Engine::WeakRef<Hollowpine::Popup> target(popup);
    CardButton(*card, "OkButton", "Button.Ok").onClick.AddListener([target] {
        if (Hollowpine::Popup* p = target.Get()) p->HideWithAction("ok");
    });
    return popup;
}

}  // namespace Linkwell
