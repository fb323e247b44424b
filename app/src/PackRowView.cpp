/*
 * Builds one pack row with the parts for both its open and its locked state, and stores pointers
 * to those parts in the row's PackListItem. The texts that depend on the pack are left empty here.
 * RowText and Band turn distances from the reading start and end into left and right offsets, so
 * one set of numbers serves both directions. The direction is read while building, so a row keeps
 * the one it was built with.
 */
#include "PackRowView.h"

#include "PopupViews.h"
#include "Sounds.h"
#include "Theme.h"
#include "UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "framework/ButtonSound.h"
#include "localization/LocalizedText.h"
#include "progression/screens/PackListItem.h"

namespace Linkwell {

using Engine::GameObject;
using Engine::TextAnchor;
using Hollowpine::Linkwell::PackListItem;
using namespace UiKit;

namespace {

constexpr float kPad = 40.0f;
// The name and description use the top 30 + 70 + 54 = 154 of the row's 300 units. The bottom band
// and its margin of 24 must fit in the remaining 146, so a touch target above 122 would run into
// the description.
constexpr float kNameTop = 30.0f, kNameHeight = 70.0f;
constexpr float kDescriptionHeight = 54.0f;
/// The bottom band: the progress bar, or the star requirement and the unlock button.
constexpr float kBandHeight = Theme::TouchTarget;
constexpr float kBandBottom = 24.0f;
/// The part of the row's width from which the unlock button starts, and half the gap before it.
constexpr float kUnlockShare = 0.47f;
constexpr float kHalfGap = 12.0f;
constexpr float kProgressTextWidth = 200.0f;
constexpr float kBarHeight = 28.0f;

/// A text across the row between the pads (and `endRoom` kept free at the end), `top` below the
/// row's top.
Engine::Text& RowText(GameObject& row, const std::string& name, float top, float height,
                      float endRoom, int size, Engine::Color color, bool bold) {
    const bool rtl = IsRightToLeft();
    GameObject& o = TopBand(name, row, top, height);
    // Offsets on the right edge are negative when they point inward. With an endRoom of 96, left
    // to right gives 40 and -136, right to left 136 and -40. The vertical offsets from TopBand are
    // passed back unchanged.
    o.rectTransform().SetOffsetMin({rtl ? kPad + endRoom : kPad, o.rectTransform().offsetMin().y});
    o.rectTransform().SetOffsetMax(
        {rtl ? -kPad : -(kPad + endRoom), o.rectTransform().offsetMax().y});
    Engine::Text& text =
        AddText(o, "", size, color, rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft, bold);
    // Translations differ in length, so the text may shrink to fit its box, though not below the
    // smallest readable size.
    text.bestFit = true;
    text.minFontSize = Theme::SmallestText;
    return text;
}

/// An object in the bottom band from `startOffset` to `endOffset` (units from the row's start and
/// end edges).
GameObject& Band(GameObject& parent, const std::string& name, float startOffset, float endOffset) {
    const bool rtl = IsRightToLeft();
    GameObject& o = GameObject::Create(name, &parent);
    Engine::RectTransform& rt = o.rectTransform();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 0};
    rt.pivot = {0.5f, 0};
    rt.anchoredPosition = {0, kBandBottom};
    rt.sizeDelta = {0, kBandHeight};
    // These calls have the last word on the band's edges. For the progress bar, a start of 40 and
    // an end of 240 become 40 and -240, or 240 and -40 when mirrored.
    rt.SetOffsetMin({rtl ? endOffset : startOffset, kBandBottom});
    rt.SetOffsetMax({rtl ? -startOffset : -endOffset, kBandBottom + kBandHeight});
    return o;
}

}  // namespace

GameObject& BuildPackRow(GameObject* parent) {
    const bool rtl = IsRightToLeft();
    // As horizontal anchors, start and end are 0 and 1, swapped when mirrored. Multiplying an x
    // distance by inward makes it point from the start edge into the row; its negative does the
    // same from the end edge.
    const float start = rtl ? 1.0f : 0.0f, end = 1.0f - start;
    const float inward = rtl ? -1.0f : 1.0f;

    GameObject& row = GameObject::Create("PackRow", parent);
    row.rectTransform().sizeDelta = {1000, kPackRowHeight};
    row.AddComponent<Engine::LayoutElement>().preferredHeight = kPackRowHeight;
    AddImage(row, "ui/panel", Theme::PanelRaised, true);
    row.AddComponent<Engine::Button>();
    row.AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
    auto& item = row.AddComponent<PackListItem>();
    item.enable = Theme::TextPrimary;
    item.disable = Theme::TextSecondary;

    // Room for the lock, 76 wide, and 20 units between it and the texts. It is kept free in open
    // rows too, so the texts do not move when a pack opens.
    const float iconRoom = 96.0f;
    item.nameText =
        &RowText(row, "PackName", kNameTop, kNameHeight, iconRoom, 52, Theme::TextPrimary, true);
    item.descriptionText = &RowText(row, "PackDescription", kNameTop + kNameHeight,
                                    kDescriptionHeight, iconRoom, 38, Theme::TextSecondary, false);

    // Open: the bar and the count.
    GameObject& progress = Band(row, "PackProgress", kPad, kPad + kProgressTextWidth);
    GameObject& track = Stretch("Track", progress);
    Engine::RectTransform& tr = track.rectTransform();
    // Joining the vertical anchors at the middle makes sizeDelta.y the track's real height, so a
    // strip 28 high runs through the middle of a band as tall as a touch target.
    tr.anchorMin.y = tr.anchorMax.y = 0.5f;
    tr.sizeDelta.y = kBarHeight;
    item.progressBarContainer =
        &RoundedBar(progress, track, "Fill", Theme::Block, Theme::Accent, kBarHeight);
    // The bar's band leaves 200 units free for the count, and the count takes 184 of them, so the
    // two never touch.
    GameObject& count = Place("PackProgressText", row, {end, 0}, {-inward * kPad, kBandBottom},
                              {kProgressTextWidth - 16.0f, kBandHeight});
    Engine::Text& countText = AddText(count, "", 44, Theme::TextPrimary,
                                      rtl ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight, true);
    countText.bestFit = true;
    countText.minFontSize = Theme::SmallestText;
    item.progressText = &countText;

    // Locked: the lock, the stars that open the pack, and the video that opens it at once.
    GameObject& lockedGroup = Stretch("PackLocked", row);
    // The lock, the star requirement and the unlock button hang under this one object, so the
    // locked look can be switched as a whole.
    item.lockedContainer = &lockedGroup;
    GameObject& lock =
        Place("PackLock", lockedGroup, {end, 1}, {-inward * kPad, -kNameTop}, {76, 76});
    item.Lock = &AddImage(lock, "lock", Theme::TextSecondary);

    // The band's two halves: what opens the pack by stars, and the video that opens it at once.
    GameObject& stars = Band(lockedGroup, "PackStars", kPad, kPad);
    Engine::RectTransform& sr = stars.rectTransform();
    (rtl ? sr.anchorMin.x : sr.anchorMax.x) = rtl ? 1.0f - kUnlockShare : kUnlockShare;
    // Offsets are measured from the anchors, so they must be set again after the anchor above has
    // moved. In a row 1000 wide the stars then span 40 to 458 and the button 482 to 960, with a
    // gap of 24 around the 470 mark.
    sr.SetOffsetMin({rtl ? kHalfGap : kPad, kBandBottom});
    sr.SetOffsetMax({rtl ? -kPad : -kHalfGap, kBandBottom + kBandHeight});
    item.starsLockedContainer = &stars;
    GameObject& star = Place("Star", stars, {start, 0.5f}, {0, 0}, {64, 64});
    AddImage(star, "star", Theme::Star);
    GameObject& starsText = Stretch("PackStarsText", stars);
    // The star is 64 wide, so 84 leaves 20 units before the text.
    starsText.rectTransform().SetOffsetMin({rtl ? 0.0f : 84.0f, 0});
    starsText.rectTransform().SetOffsetMax({rtl ? -84.0f : 0.0f, 0});
    Engine::Text& requirement =
        AddText(starsText, "", 40, Theme::TextPrimary,
                rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft, false);
    requirement.bestFit = true;
    requirement.minFontSize = Theme::SmallestText;
    item.starAmountText = &requirement;

    Engine::Button& unlock =
        TextButton(lockedGroup, "PackUnlockButton", {end, 0}, {0, 0}, {0, kBandHeight},
                   "Watch a video to unlock", "Pack.WatchVideoToUnlock");
    Engine::RectTransform& ur = unlock.gameObject().rectTransform();
    // TextButton is given a width of 0, and these anchors and offsets supply the real one. They
    // mirror the star half's, so kUnlockShare has to be used in both places for the halves to
    // meet.
    ur.anchorMin = {rtl ? 0.0f : kUnlockShare, 0};
    ur.anchorMax = {rtl ? 1.0f - kUnlockShare : 1.0f, 0};
    ur.pivot = {0.5f, 0};
    ur.SetOffsetMin({rtl ? kPad : kHalfGap, kBandBottom});
    ur.SetOffsetMax({rtl ? -kHalfGap : -kPad, kBandBottom + kBandHeight});
    unlock.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::ButtonClick;
    // Room for the play sign at the button's start.
    GameObject* label = unlock.gameObject().Find("Label");
    // The lookup depends on TextButton naming its text "Label". The 84 units cover the play sign's
    // inset of 26 and its width of 52, with 6 to spare.
    label->rectTransform().SetOffsetMin({rtl ? 20.0f : 84.0f, 0});
    label->rectTransform().SetOffsetMax({rtl ? -84.0f : -20.0f, 0});
    label->GetComponent<Engine::Text>()->fontSize = 36;
    GameObject& playSign =
        Place("Icon", unlock.gameObject(), {start, 0.5f}, {inward * 26.0f, 0}, {52, 52});
    AddImage(playSign, "icon/play", Engine::Color::White());
    item._unlockAdButton = &unlock;
    return row;
}

}  // namespace Linkwell
