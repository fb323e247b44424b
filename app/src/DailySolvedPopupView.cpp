/*
 * Builds the card shown after a daily puzzle is solved, row by row from top to bottom. The texts
 * for the date, the figures and the note are created empty and handed to the popup through its
 * text fields; only the captions get their wording here. In a right-to-left language the tiles and
 * buttons are built in the same order and then rearranged as siblings.
 */
#include "DailySolvedPopupView.h"

#include <string>

#include "PopupViews.h"
#include "Sounds.h"
#include "Theme.h"
#include "UiKit.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/ButtonSound.h"
#include "localization/LocalizedText.h"
#include "progression/daily/DailyManager.h"

namespace Linkwell {
namespace {

using Engine::GameObject;
using Engine::TextAnchor;
using Hollowpine::Linkwell::DailyManager;
using Hollowpine::Linkwell::DailySolvedPopup;
using namespace UiKit;

constexpr float kCardWidth = 900.0f;
constexpr float kFigureHeight = 190.0f;

GameObject& Row(GameObject& card, const std::string& name, float height) {
    GameObject& row = GameObject::Create(name, &card);
    row.AddComponent<Engine::LayoutElement>().preferredHeight = height;
    return row;
}

// The row carries the given name and the text itself, so a lookup by that name finds the text
// component directly. Long texts shrink to fit, down to the smallest size of the theme.
Engine::Text& Line(GameObject& card, const std::string& name, float height, int size,
                   Engine::Color color) {
    GameObject& row = Row(card, name, height);
    Engine::Text& text = AddText(row, "", size, color, TextAnchor::MiddleCenter, true);
    text.bestFit = true;
    text.minFontSize = Theme::SmallestText;
    return text;
}

/// A figure: its value large over its translated name.
Engine::Text& Figure(GameObject& row, const std::string& name, const std::string& key,
                     Engine::Color color) {
    // The value keeps the bare name, while the tile and the caption get suffixes: "DailyMoves"
    // sits in "DailyMovesTile" beside "DailyMovesLabel". The right-to-left reordering finds tiles
    // by the "Tile" suffix and skips a name it cannot find, so a changed suffix would leave the
    // order wrong without an error.
    GameObject& tile = GameObject::Create(name + "Tile", &row);
    // Equal weights let the tiles share the row's spare width evenly.
    tile.AddComponent<Engine::LayoutElement>().flexibleWidth = 1.0f;
    AddImage(tile, "ui/button", Theme::PanelRaised);
    GameObject& value = Place(name, tile, {0.5f, 1.0f}, {0, -20}, {250, 96});
    Engine::Text& text = AddText(value, "", 64, color, TextAnchor::MiddleCenter, true);
    text.bestFit = true;
    text.minFontSize = Theme::SmallestText;
    GameObject& label = Place(name + "Label", tile, {0.5f, 0.0f}, {0, 16}, {250, 56});
    Engine::Text& caption =
        AddText(label, key, 36, Theme::TextSecondary, TextAnchor::MiddleCenter, false);
    caption.bestFit = true;
    caption.minFontSize = Theme::SmallestText;
    label.AddComponent<Hollowpine::LocalizedText>().LocalizationKey = key;
    return text;
}

Engine::Button& RowButton(GameObject& row, const std::string& name, const std::string& key,
                          Engine::Color color) {
    Engine::Button& button =
        TextButton(row, name, {0.5f, 0.5f}, {0, 0}, {300, Theme::TouchTarget}, key, key);
    button.gameObject().GetComponent<Engine::Image>()->color = color;
    button.gameObject().AddComponent<Engine::LayoutElement>().flexibleWidth = 1.0f;
    button.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
    return button;
}

GameObject& HorizontalRow(GameObject& card, const std::string& name, float height) {
    GameObject& row = Row(card, name, height);
    auto& layout = row.AddComponent<Engine::HorizontalLayoutGroup>();
    layout.spacing = 20.0f;
    layout.childForceExpandHeight = true;
    return row;
}

}  // namespace

DailySolvedPopup& BuildDailySolvedPopup(GameObject& layer) {
    GameObject* card = nullptr;
    auto& popup = BuildPopup<DailySolvedPopup>(layer, "DailySolvedPopup", kCardWidth, card);
    CardTitle(*card, "Daily.SolvedTitle");
    popup.dateText = &Line(*card, "DailyDate", 70.0f, 44, Theme::TextSecondary);

    const bool rtl = IsRightToLeft();
    GameObject& figures = HorizontalRow(*card, "DailyFigures", kFigureHeight);
    popup.movesText = &Figure(figures, "DailyMoves", "GameInfo.Moves", Theme::TextPrimary);
    popup.timeText = &Figure(figures, "DailyTime", "Daily.Time", Theme::TextPrimary);
    popup.streakText = &Figure(figures, "DailyStreak", "Daily.Streak", Theme::Star);
    // Each move to the end puts one tile behind the others: moves, time, streak becomes moves,
    // streak, time and then streak, time, moves. The order of the two names in the list therefore
    // matters.
    if (rtl)
        for (const char* name : {"DailyTimeTile", "DailyMovesTile"})
            if (GameObject* tile = figures.Find(name)) tile->SetAsLastSibling();
    popup.noteText = &Line(*card, "DailyNote", 90.0f, 40, Theme::TextSecondary);

    GameObject& buttons = HorizontalRow(*card, "DailyButtons", Theme::TouchTarget);
    Engine::Button& home = RowButton(buttons, "HomeButton", "Button.Home", Theme::PanelRaised);
    Engine::Button& share = RowButton(buttons, "ShareButton", "Button.Share", Theme::Accent);
    if (rtl) home.gameObject().SetAsLastSibling();
    // Held weakly because the handler is stored in the button and may be called when the popup is
    // already gone.
    Engine::WeakRef<DailySolvedPopup> target(popup);
    home.onClick.AddListener([target] {
        if (DailySolvedPopup* p = target.Get()) p->HideWithAction(DailySolvedPopup::ActionHome);
    });
    // Sharing leaves the popup open, so the player can still go home afterwards; only the other
    // button hides it.
    share.onClick.AddListener([] {
        if (DailyManager::Exists()) DailyManager::Instance()->Share();
    });
    return popup;
}

}  // namespace Linkwell
