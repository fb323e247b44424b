/*
 * Builds a navigation canvas over the gallery, with its screens, popups and their managers, and
 * fills a gallery section with the buttons that open them. BuildGalleryPopups first creates the
 * managers, then builds the screens and popups and registers them, and finally passes both
 * managers to FillSection. The buttons hold the managers weakly and ask for a screen or popup by
 * its id, so the ids in the click handler must match those used at registration. Texts and layouts
 * that depend on reading direction are mirrored once, at the time they are built.
 */
#include "GalleryPopups.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ConsentPopupView.h"
#include "FrameworkServices.h"
#include "NativeDialogs.h"
#include "PopupViews.h"
#include "ScreenRoom.h"
#include "ScreenViews.h"
#include "SettingsPopupView.h"
#include "Sounds.h"
#include "Theme.h"
#include "UiKit.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ButtonSound.h"
#include "framework/CrossPromoContentController.h"
#include "framework/CrossPromoScreen.h"
#include "framework/PopupManager.h"
#include "framework/RecyclableListHandler.h"
#include "framework/ScreenBackButton.h"
#include "framework/ScreenManager.h"
#include "framework/SettingsPopup.h"
#include "localization/LocalizedText.h"
#include "localization/TextArguments.h"
#include "services/ads/ADSController.h"

namespace Linkwell {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Hollowpine::Screen;
using Hollowpine::TransitionInfo;
using namespace UiKit;
using Vavuzozode::CrossPromo::CrossPromoContentController;

namespace {

/// The header of an inner screen: the back button and the title.
void ScreenHeader(GameObject& screen, const std::string& titleKey) {
    // Read once while building: the header does not turn round by itself if the direction changes
    // later.
    const bool rtl = IsRightToLeft();
    GameObject& header = GameObject::Create("Header", &screen);
    Engine::RectTransform& hr = header.rectTransform();
    hr.anchorMin = {0, 1};
    hr.anchorMax = {1, 1};
    hr.pivot = {0.5f, 1};
    hr.sizeDelta = {0, 200};
    // The header's colour reaches up behind a notch.
    GameObject& panel = Stretch("Panel", header);
    panel.rectTransform().SetOffsetMax({0, 1200});
    AddImage(panel, "", Theme::Panel);
    Engine::Button& back = IconButton(header, "BackButton", {rtl ? 1.0f : 0.0f, 0.5f},
                                      {rtl ? -34.0f : 34.0f, 0}, "icon/back", Theme::PanelRaised);
    // The pivot sits on the same side as the anchor, so the 34 units are measured from the
    // screen's edge to the button's edge, not to its middle.
    back.gameObject().rectTransform().pivot = {rtl ? 1.0f : 0.0f, 0.5f};
    // A negative x scale mirrors the arrow, so it points to the right in right-to-left languages.
    if (rtl) back.gameObject().Find("Icon")->rectTransform().localScale.x = -1.0f;
    back.gameObject().AddComponent<Hollowpine::ScreenBackButton>();
    back.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
    GameObject& title = Place("Title", header, {0.5f, 0.5f}, {0, 0}, {700, 96});
    title.rectTransform().pivot = {0.5f, 0.5f};
    // The key serves as the first text too, and LocalizedText receives the same key to look up.
    AddText(title, titleKey, 58, Theme::TextPrimary, TextAnchor::MiddleCenter, true)
        .gameObject()
        .AddComponent<Hollowpine::LocalizedText>()
        .LocalizationKey = titleKey;
}

// ---- the 1,000-row list ----------------------------------------------------------------------

class LevelRow : public Hollowpine::RecyclableListItem<int> {
public:
    // Both references are filled in by LevelRowPrefab after the component is added; Setup skips
    // one that is empty.
    Engine::WeakRef<Engine::Text> number;
    Engine::WeakRef<Engine::Text> label;
    // Rows are reused for other levels, so everything that depends on the level has to be written
    // again here. Level 12 puts "12" in the badge and, with the fallback text, "Level 12" in the
    // label.
    void Setup(const int& level) override {
        if (Engine::Text* n = number.Get()) n->text = std::to_string(level);
        if (Engine::Text* l = label.Get()) {
            l->text = Hollowpine::WithArguments(
                Hollowpine::LocalizedText::LocalizeOr("LEVEL {0}", true, "Level {0}"),
                {std::to_string(level)});
        }
    }
};

// Passed to the list handler as the function that makes a row under a given parent. The texts stay
// empty here, because the level is known only when Setup is called.
GameObject& LevelRowPrefab(GameObject* parent) {
    const bool rtl = IsRightToLeft();
    // As wide as its slot, whatever the width of the column.
    GameObject& row = GameObject::Create("LevelRow", parent);
    Engine::RectTransform& rt = row.rectTransform();
    rt.anchorMin = {0, 0.5f};
    rt.anchorMax = {1, 0.5f};
    // The slot is 150 high and the row 134; the difference shows as the gap between rows.
    rt.sizeDelta = {0, kGalleryRowHeight - 16};
    AddImage(row, "ui/panel", Theme::PanelRaised, true);
    // Makes the whole row tappable, with the panel image above as the surface that receives the
    // touch.
    row.AddComponent<Engine::Button>();
    auto& view = row.AddComponent<LevelRow>();
    GameObject& badge =
        Place("Badge", row, {rtl ? 1.0f : 0.0f, 0.5f}, {rtl ? -28.0f : 28.0f, 0}, {96, 96});
    AddImage(badge, "ui/circle", Theme::Accent);
    view.number =
        &AddText(Stretch("Number", badge), "", 36, Color::White(), TextAnchor::MiddleCenter, true);
    GameObject& label = Stretch("Label", row);
    // The wide inset of 160 keeps the label clear of the badge and changes sides with it. Offsets
    // at the right edge are negative because they are measured inwards from the parent's edge.
    label.rectTransform().SetOffsetMin({rtl ? 40.0f : 160.0f, 0});
    label.rectTransform().SetOffsetMax({rtl ? -160.0f : -40.0f, 0});
    view.label = &AddText(label, "", 44, Theme::TextPrimary,
                          rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
    GameObject& star =
        Place("Star", row, {rtl ? 0.0f : 1.0f, 0.5f}, {rtl ? 40.0f : -40.0f, 0}, {64, 64});
    AddImage(star, "star/outline", Theme::TextSecondary);
    return row;
}

/// Owns the list handler for as long as the screen lives.
class GalleryList : public Engine::Component {
public:
    // Assigned by BuildListScreen after the component has been added, so it can be null until
    // then.
    std::unique_ptr<Hollowpine::RecyclableListHandler<int>> list;
    void Start() override {
        // Setup waits for Start because the handler does not exist yet while the component is
        // being added.
        if (list) list->Setup();
    }
    // Releases the handler when the component is destroyed. It was built on the content and scroll
    // view of this same screen, so it should not outlast them.
    void OnDestroy() override { list.reset(); }
};

void BuildListScreen(Screen& screen) {
    GameObject& o = screen.gameObject();
    ScreenBackground(o);
    ScreenHeader(o, "Button.LevelList");
    GameObject& scroll = Stretch("ListScroll", o);
    // 200 for the header and 16 of space below it; the more-games panel uses the same 216.
    scroll.rectTransform().SetOffsetMax({0, -216});
    AddImage(scroll, "", Color::Clear(), true);  // catches drags between the rows
    auto& scrollRect = scroll.AddComponent<Engine::ScrollRect>();
    GameObject& content = Hollowpine::BuildListViewport(scrollRect);
    content.GetComponent<Engine::VerticalLayoutGroup>()->padding = {kRowMargin, kRowMargin, 0, 40};
    content.AddComponent<ColumnPadding>();

    // Index 0 holds level 1 and index 999 holds level 1000, so the rows show numbers that count
    // from 1.
    std::vector<int> levels(kGalleryListRows);
    for (int i = 0; i < kGalleryListRows; ++i)
        levels[static_cast<size_t>(i)] = i + 1;
    auto& owner = o.AddComponent<GalleryList>();
    // The handler takes over the vector, which must not be read here afterwards. The size given is
    // that of the whole slot, not of the slightly lower row drawn in it.
    owner.list = std::make_unique<Hollowpine::RecyclableListHandler<int>>(
        std::move(levels), LevelRowPrefab, Engine::Vector2{kRowColumn, kGalleryRowHeight}, content,
        scrollRect);
    // A tap only writes a log line; no level is started from this list.
    owner.list->OnListItemClicked = [](const int& level) {
        Engine::Log::Info("[Gallery] Level row " + std::to_string(level) + " tapped");
    };
}

// ---- more games ------------------------------------------------------------------------------

void BuildCrossPromoScreen(Screen& screen, Hollowpine::ScreenManager& screens) {
    ScreenBackground(screen.gameObject());
    ScreenHeader(screen.gameObject(), "Button.MoreGames");
    BuildCrossPromoPanel(screen, screens, 216);
}

// ---- the gallery's section -------------------------------------------------------------------

std::function<void(float)> FillSection(GameObject& s, Hollowpine::ScreenManager& screens,
                                       Hollowpine::PopupManager& popups) {
    struct Entry {
        const char* name;
        const char* caption;
        const char* key;
    };
    // The name is both the button's object name and the value the click handler compares. Renaming
    // an entry here without changing the handler leaves its button without an action.
    const Entry entries[] = {{"ShowSettings", "Settings", "Button.Settings"},
                             {"ShowPopup", "Popup", ""},
                             {"ShowList", "Level List", "Button.LevelList"},
                             {"ShowMoreGames", "More Games", "Button.MoreGames"}};
    // The handlers live as long as the buttons, which belong to another canvas than the managers,
    // so they must not keep plain references.
    Engine::WeakRef<Hollowpine::ScreenManager> screensRef(screens);
    Engine::WeakRef<Hollowpine::PopupManager> popupsRef(popups);
    std::vector<Engine::WeakRef<GameObject>> buttons;
    for (const Entry& e : entries) {
        Engine::Button& b =
            TextButton(s, e.name, {0, 1}, {0, 0}, {480, Theme::TouchTarget}, e.caption, e.key);
        b.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
        // A std::string, so that the comparisons in the handler compare characters and not
        // pointers, as two char pointers would.
        const std::string name = e.name;
        b.onClick.AddListener([name, screensRef, popupsRef] {
            auto* screens = screensRef.Get();
            auto* popups = popupsRef.Get();
            // Both managers are required, even though each button uses only one of them.
            if (!screens || !popups) return;
            if (name == "ShowSettings") popups->Show("settings");
            if (name == "ShowPopup") popups->Show("reward_ad_granted");
            if (name == "ShowList") screens->Show("list");
            if (name == "ShowMoreGames") screens->Show(screens->CrossPromoScreenId);
        });
        buttons.emplace_back(b.gameObject());
    }
    // Four buttons in two columns fill two rows of 150 below the heading's 84, which is how
    // kGalleryPopupsSectionHeight comes to 384.
    return [buttons](float inner) { TwoColumns(buttons, inner, 84.0f, 150.0f); };
}

}  // namespace

std::function<void(float)> BuildGalleryPopups(GameObject& section) {
    InstallFrameworkServices();

    GameObject& canvasObject = GameObject::Create("Navigation");
    // The higher sorting order draws this canvas over the gallery's.
    AddScreenCanvas(canvasObject).sortingOrder = 10;

    GameObject& managers = GameObject::Create("NavigationManagers");
    auto& screens = managers.AddComponent<Hollowpine::ScreenManager>();
    auto& popups = managers.AddComponent<Hollowpine::PopupManager>();

    // The gallery itself is the home screen: an empty screen that lets it show through.
    Screen& home = MakeScreen<Screen>(canvasObject, "HomeScreen", "main",
                                      TransitionInfo::Type::Swipe, kSwipeSeconds);
    Screen& list = MakeScreen<Screen>(canvasObject, "ListScreen", "list",
                                      TransitionInfo::Type::Swipe, kSwipeSeconds);
    BuildListScreen(list);
    Screen& more = MakeScreen<Screen>(canvasObject, "CrossPromoScreen",
                                      Hollowpine::ScreenManager::CrossPromoScreenId,
                                      TransitionInfo::Type::Fade, kFadeSeconds);
    BuildCrossPromoScreen(more, screens);
    // The manager knows its screens through this list, so a newly added screen must be entered
    // here as well.
    for (Screen* s : {&home, &list, &more})
        screens.screens.emplace_back(s);

    // Created after the screens, so it is a later sibling and its popups are drawn over them.
    GameObject& layer = Stretch("Popups", canvasObject);
    // "settings" and "reward_ad_granted" are the ids the section's buttons ask for. The consent
    // popup has no button; the advertising controller shows it.
    popups.AddPopup("settings", BuildSettingsPopup(layer));
    popups.AddPopup("reward_ad_granted",
                    BuildMessagePopup(layer, "MessagePopup", "PopUp.RewardGrantedTitle",
                                      "PopUp.RewardGrantedMessage"));
    popups.AddPopup(Hollowpine::Linkwell::ADSController::ConsentPopupId, BuildConsentPopup(layer));

    return FillSection(section, screens, popups);
}

}  // namespace Linkwell
