#include "SolutionPopupView.h"

#include <algorithm>

#include "PopupViews.h"
#include "ScreenRoom.h"
#include "Theme.h"
#include "TopBarView.h"
#include "UiKit.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "localization/LocalizedText.h"

namespace Linkwell {

using Engine::GameObject;
using Hollowpine::Linkwell::SolutionPopup;
using namespace UiKit;

namespace {
constexpr float kNoteWidth = 640.0f;
constexpr float kNoteHeight = 96.0f;
/// Clear of the top bar's back and settings buttons on either side.
constexpr float kNoteSideRoom = 2 * (Theme::TouchTarget + 64.0f);
}  // namespace

SolutionPopup& BuildSolutionPopup(GameObject& layer, Hollowpine::Linkwell::GameGrid& grid) {
    GameObject* card = nullptr;
    auto& popup = BuildPopup<SolutionPopup>(layer, "SolutionPopup", kNoteWidth, card);
    popup.gameGrid = &grid;
    popup.animType = Hollowpine::Popup::AnimType::Fade;
    // The board stays in full view; the clear backdrop still takes the tap that skips.
    if (GameObject* backdrop = popup.gameObject().Find("Backdrop"))
        backdrop->GetComponent<Engine::Image>()->color = Engine::Color::Clear();

    // The card is the note: a tap on it skips too.
    card->SetName("Note");
    card->GetComponent<Engine::Image>()->color = Theme::Accent;
    card->GetComponent<Engine::Image>()->raycastTarget = false;
    auto* layout = card->GetComponent<Engine::VerticalLayoutGroup>();
    layout->padding = {32, 32, 0, 0};
    GameObject& line = GameObject::Create("Text", card);
    line.AddComponent<Engine::LayoutElement>().preferredHeight = kNoteHeight;
    Engine::Text& text = AddText(line, "PopUp.TapToSkip", 44, Engine::Color::White(),
                                 Engine::TextAnchor::MiddleCenter, true);
    text.bestFit = true;
    text.minFontSize = Theme::SmallestText;
    line.AddComponent<Hollowpine::LocalizedText>().LocalizationKey = "PopUp.TapToSkip";

    // Over the top bar's middle, where the level's name is.
    Engine::WeakRef<GameObject> note(*card);
    auto& relayout = card->AddComponent<Relayout>();
    relayout.apply = [note](const ScreenRoom& room) {
        GameObject* n = note.Get();
        if (!n) return;
        Engine::RectTransform& rt = n->rectTransform();
        // Within the game's column: a phone's shape, never narrower than the smallest display.
        const float narrowest = Theme::SmallestDisplayWidthDp * Theme::ReferenceDpi / 160.0f;
        const float column =
            std::min(room.safe.width, std::max(room.safe.height * 9.0f / 16.0f, narrowest));
        rt.sizeDelta.x = std::clamp(column - kNoteSideRoom, 240.0f, kNoteWidth);
        rt.anchoredPosition = {room.safe.center().x, room.safe.yMax() - kTopBarHeight * 0.5f};
    };
    relayout.Apply();
    return popup;
}

}  // namespace Linkwell
