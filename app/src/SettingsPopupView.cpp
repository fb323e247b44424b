/*
 * Builds the settings card. Each call of Row makes one line with its caption, sliding switch and
 * optional icon, and the builder copies the pointers it returns into the popup's fields, so the
 * popup works on objects made here. The one behaviour added in this code is the Close button's
 * handler. The language direction is read while a row is built, and nothing here mirrors a
 * finished row again.
 */
#include "SettingsPopupView.h"

#include <string>

#include "PopupViews.h"
#include "Theme.h"
#include "UiKit.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "framework/SettingsPopup.h"
#include "localization/LocalizedText.h"

namespace Linkwell {

using Engine::GameObject;
using Engine::TextAnchor;
using namespace UiKit;

namespace {

constexpr float kRowHeight = 150.0f;
constexpr float kTrackWidth = 176.0f, kTrackHeight = 88.0f, kKnob = 70.0f;

// The parts of one row that the builder passes on to the popup. The pointers do not own anything,
// and icon stays null for a row built without one.
struct SwitchRow {
    Hollowpine::SettingsButton* button = nullptr;
    Hollowpine::ToggleSlider* slider = nullptr;
    Engine::Image* icon = nullptr;
    GameObject* row = nullptr;
};

/// A row of the card: [icon] name ........ [switch], mirrored for right-to-left languages.
SwitchRow Row(GameObject& card, const std::string& name, const std::string& labelKey,
              const std::string& icon) {
    // All mirroring comes from these values: start and end are the anchor x of the icon's and the
    // switch's edge, and side turns an inset into an offset. Left to right gives 0, 1 and +1, so
    // the icon is offset by +40 and the switch by -36.
    const bool rtl = IsRightToLeft();
    const float side = rtl ? -1.0f : 1.0f;  // +1: from the left edge
    const float start = rtl ? 1.0f : 0.0f, end = 1.0f - start;
    SwitchRow out;
    GameObject& row = GameObject::Create(name, &card);
    row.AddComponent<Engine::LayoutElement>().preferredHeight = kRowHeight;
    AddImage(row, "ui/panel", Theme::PanelRaised, true);
    out.row = &row;
    out.button = &row.AddComponent<Hollowpine::SettingsButton>();

    float labelStart = 40.0f;
    if (!icon.empty()) {
        GameObject& glyph = Place("Icon", row, {start, 0.5f}, {side * 40.0f, 0}, {84, 84});
        out.icon = &AddImage(glyph, icon, Theme::TextPrimary);
        labelStart = 150.0f;
    }
    // The name fills the room between the icon and the switch, wrapping onto a second line.
    GameObject& label = Stretch("Label", row);
    Engine::RectTransform& lr = label.rectTransform();
    // The switch's side keeps 40 + 176 + 24 = 240 units free, the other side 150 with an icon or
    // 40 without. The maximum offset is negative because it is an inset from the far edge.
    lr.SetOffsetMin({rtl ? 40.0f + kTrackWidth + 24.0f : labelStart, 8});
    lr.SetOffsetMax({rtl ? -labelStart : -(40.0f + kTrackWidth + 24.0f), -8});
    AddText(label, labelKey, 42, Theme::TextPrimary,
            rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft)
        .gameObject()
        .AddComponent<Hollowpine::LocalizedText>()
        .LocalizationKey = labelKey;

    // The switch shows the state; the row takes the taps.
    GameObject& track =
        Place("Switch", row, {end, 0.5f}, {-side * 36.0f, 0}, {kTrackWidth, kTrackHeight});
    Engine::Image& trackImage = AddImage(track, "ui/button", Theme::Block);
    // The area is 176 - 70 - 18 = 88 wide. A knob centred on either of its edges reaches 44 + 35 =
    // 79 from the middle, 9 short of the track's end.
    GameObject& area =
        Place("SlideArea", track, {0.5f, 0.5f}, {0, 0}, {kTrackWidth - kKnob - 18.0f, kKnob});
    area.rectTransform().pivot = {0.5f, 0.5f};
    GameObject& knob = Place("Handle", area, {0.5f, 0.5f}, {0, 0}, {kKnob, kKnob});
    knob.rectTransform().pivot = {0.5f, 0.5f};
    AddImage(knob, "ui/circle", Engine::Color::White());
    auto& slider = track.AddComponent<Hollowpine::ToggleSlider>();
    slider.handle = &knob;
    slider.handleSlideArea = &area;
    slider.handleColorGraphic = &trackImage;
    slider.handleOffColor = Theme::Block;
    slider.handleOnColor = Theme::Accent;
    slider.handleAnimSpeed = 0.18f;
    out.slider = &slider;
    return out;
}

}  // namespace

Tessera::SettingsPopup& BuildSettingsPopup(GameObject& parent) {
    GameObject* card = nullptr;
    auto& popup = BuildPopup<Tessera::SettingsPopup>(parent, "SettingsPopup", 900, card);
    CardTitle(*card, "Settings.Title");

    SwitchRow music = Row(*card, "MusicRow", "Settings.Music", popup.musicOn);
    popup.MusicBtn = music.button;
    popup.musicImg = music.icon;
    popup.musicSwitch = music.slider;
    SwitchRow sound = Row(*card, "SoundRow", "Settings.Sound", popup.soundOn);
    popup.SoundBtn = sound.button;
    popup.soundImg = sound.icon;
    popup.soundSwitch = sound.slider;
    SwitchRow symbols = Row(*card, "LineSymbolsRow", "Settings.LineSymbols", "");
    popup.LineSymbolsBtn = symbols.button;
    popup.lineSymbolsSwitch = symbols.slider;
    SwitchRow consent = Row(*card, "AdConsentRow", "Settings.AdConsent", "");
    popup.AdConsentBtn = consent.button;
    popup.adConsentSwitch = consent.slider;
    // This is the one row whose object is handed over too, so the popup can reach the whole row
    // and not just its switch.
    popup.adConsentRow = consent.row;

    GameObject& version = GameObject::Create("VersionText", card);
    version.AddComponent<Engine::LayoutElement>().preferredHeight = 56.0f;
    popup._versionText = &AddText(version, "", 32, Theme::TextSecondary, TextAnchor::MiddleCenter);

    // The listener holds a weak reference, so a click that comes after the popup is gone does
    // nothing.
    Engine::WeakRef<Tessera::SettingsPopup> target(popup);
    CardButton(*card, "CloseButton", "Button.Close").onClick.AddListener([target] {
        if (Tessera::SettingsPopup* p = target.Get()) p->Hide(false);
    });
    return popup;
}

}  // namespace Linkwell
