/*
 * Builds the object trees of the ad overlays: the banner strip, the fullscreen ad and the
 * mediation debugger. Small helpers place, paint and label single objects, and the Build functions
 * combine them under the given canvas and connect taps to the callbacks passed in. Each returns a
 * view with the addresses of the parts that change later. The countdown, progress and debugger
 * texts start out empty and the fullscreen group starts transparent, so the caller fills them in
 * through the view.
 */
#include "AdOverlays.h"

#include <algorithm>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace Platform::detail {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Engine::Vector2;

const Color kBadge = Color::FromRgb(0xFFC83D);
const Color kBadgeText = Color::FromRgb(0x12161F);
const Color kShade{0.0f, 0.0f, 0.0f, 0.45f};

/// An object anchored at `anchor` of its parent, its pivot there too.
GameObject& At(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
               Vector2 size) {
    GameObject& o = GameObject::Create(name, &parent);
    auto& rt = o.rectTransform();
    // With both anchors and the pivot on one point, the position is the offset between matching
    // corners and sizeDelta is the plain size. Anchor {1, 1} with position {-40, -40} puts the
    // object's top right corner 40 in from the parent's right and top edges.
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return o;
}

/// An object across its parent, `left` and `right` in from its sides, `height` high, its centre
/// `y` above the parent's middle.
GameObject& Across(const std::string& name, GameObject& parent, float left, float right, float y,
                   float height) {
    GameObject& o = GameObject::Create(name, &parent);
    auto& rt = o.rectTransform();
    rt.anchorMin = {0, 0.5f};
    rt.anchorMax = {1, 0.5f};
    rt.pivot = {0.5f, 0.5f};
    // The anchors span the parent's width, so sizeDelta.x is what is taken off it, and the centre
    // moves by half the difference of the margins. In a 1080 wide parent, 170 and 290 give a width
    // of 620 centred 60 left of the middle: from 170 to 790, which leaves 290.
    rt.anchoredPosition = {(left - right) / 2.0f, y};
    rt.sizeDelta = {-(left + right), height};
    return o;
}

Engine::Image& Paint(GameObject& o, const std::string& sprite, Color color, bool takesInput) {
    auto& image = o.AddComponent<Engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = takesInput;
    return image;
}

Engine::Text& Write(GameObject& o, const std::string& text, int size, Color color, bool bold) {
    auto& t = o.AddComponent<Engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.bold = bold;
    t.alignment = TextAnchor::MiddleCenter;
    // Texts take no input, so a caption does not catch the tap meant for the button under it.
    t.raycastTarget = false;
    return t;
}

/// Long translations shrink to fit their box (down to half the size) instead of spilling out.
Engine::Text& Fit(Engine::Text& t) {
    t.bestFit = true;
    // Half the size, but not under 12: a text of 64 may shrink to 32, one of 20 only to 12.
    t.minFontSize = std::max(12, t.fontSize / 2);
    return t;
}

/// A tappable image with a centred caption.
Engine::Button& Pressable(GameObject& o, const std::string& sprite, Color color,
                          const std::string& caption, int size, Color captionColor,
                          std::function<void()> onClick) {
    Paint(o, sprite, color, true);
    auto& button = o.AddComponent<Engine::Button>();
    // An empty std::function throws when called, so it is not added; the button then does nothing.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    // Without a caption no label is made. BuildDebugger uses this to add labels of its own that it
    // can keep hold of.
    if (!caption.empty()) {
        GameObject& label = GameObject::Create("Label", &o);
        label.rectTransform().StretchToParent();
        Fit(Write(label, caption, size, captionColor, true));
    }
    return button;
}

/// The "Ad" mark, as wide as its word; returns its width.
float Badge(GameObject& parent, const AdTexts& texts, const AdStyle& style, Vector2 anchor,
            Vector2 position, float height, int fontSize) {
    // Starts out square because the final width depends on the text, which has to exist before it
    // can be measured.
    GameObject& badge = At("AdBadge", parent, anchor, position, {height, height});
    Paint(badge, style.panel, kBadge, false);
    GameObject& label = GameObject::Create("Label", &badge);
    label.rectTransform().StretchToParent();
    Engine::Text& text = Write(label, texts.badge, fontSize, kBadgeText, true);
    // Half the height is left free on each side of the word, with 1.6 times the height as the
    // minimum. At height 64 a word 50 wide gives 114, and a very short one 102.4.
    badge.rectTransform().sizeDelta.x = std::max(height * 1.6f, text.preferredWidth() + height);
    return badge.rectTransform().sizeDelta.x;
}

/// The creative's picture in a square frame; returns its animator.
std::function<void(float)> Artwork(GameObject& frame, const AdCreative& creative) {
    // The result is empty when the creative has no artwork, so it must be tested before it is
    // called.
    return creative.artwork ? creative.artwork(frame) : std::function<void(float)>{};
}

}  // namespace

// Keeps 10 units free on both sides of a centred row: a 1080 wide canvas gives 1060, and from 1100
// on the row stays at 1080 if that is the widest allowed. Only the width is changed.
void FitToWidth(GameObject& row, float canvasWidth, float widest) {
    row.rectTransform().sizeDelta.x = std::min(widest, canvasWidth - 20.0f);
}

BannerView BuildBanner(GameObject& canvas, const AdCreative& creative, const AdTexts& texts,
                       const AdStyle& style, bool atTop, float inset, std::function<void()> onTap) {
    GameObject& root = GameObject::Create("AdBanner", &canvas);
    auto& rt = root.rectTransform();
    // Anchors and pivot lie on the same screen edge, so the height, inset included, grows from
    // that edge into the screen.
    rt.anchorMin = {0, atTop ? 1.0f : 0.0f};
    rt.anchorMax = {1, atTop ? 1.0f : 0.0f};
    rt.pivot = {0.5f, atTop ? 1.0f : 0.0f};
    rt.sizeDelta = {0, kBannerHeight + inset};
    BannerView view;
    view.root = &root;
    // The background fills the inset too, so nothing of the game shows below the strip.
    view.background = &Paint(root, "", Color::Clear(), true);
    // The whole banner is one button; the images painted on it below take no input, so a tap on
    // the call to action counts as a tap on the banner.
    root.AddComponent<Engine::Button>().onClick.AddListener(std::move(onTap));

    GameObject& strip = GameObject::Create("Strip", &root);
    auto& sr = strip.rectTransform();
    // The strip hangs on the side of the root that faces the game: at the bottom of a top banner,
    // at the top of a bottom one. The inset is thereby left between the strip and the screen edge.
    sr.anchorMin = {0.5f, atTop ? 0.0f : 1.0f};
    sr.anchorMax = sr.anchorMin;
    sr.pivot = {0.5f, atTop ? 0.0f : 1.0f};
    sr.sizeDelta = {1080.0f, kBannerHeight};
    view.strip = &strip;
    FitToWidth(strip, canvas.rectTransform().rect().width, 1080.0f);

    GameObject& art = At("AdArtwork", strip, {0, 0.5f}, {40, -6}, {118, 118});
    Artwork(art, creative);
    // The margins clear the neighbours: the artwork ends at 40 + 118 = 158, and the call to action
    // reaches 24 + 250 = 274 in from the right.
    GameObject& headline = Across("AdHeadline", strip, 170, 290, 24, 56);
    Fit(Write(headline, creative.headline, 38, creative.bannerText, true));
    GameObject& body = Across("AdBody", strip, 170, 290, -30, 46);
    Fit(Write(body, creative.body, 28, creative.bannerText, false));
    GameObject& cta = At("AdCallToAction", strip, {1, 0.5f}, {-24, 0}, {250, 100});
    Paint(cta, style.button, creative.accent, false);
    GameObject& ctaLabel = GameObject::Create("Label", &cta);
    ctaLabel.rectTransform().StretchToParent();
    Fit(Write(ctaLabel, creative.callToAction, 34, Color::White(), true));
    Badge(strip, texts, style, {0, 1}, {6, -6}, 34, 22);
    return view;
}

FullscreenView BuildFullscreen(GameObject& canvas, bool rewarded, const AdCreative& creative,
                               const AdTexts& texts, const AdStyle& style, bool closableAtOnce,
                               float topInset, std::function<void()> onClose) {
    // Refit has to come before the measuring: the sizes below are worked out once from this area
    // and are not updated here afterwards.
    if (auto* c = canvas.GetComponent<Engine::Canvas>()) c->Refit();
    const Engine::Rect area = canvas.rectTransform().rect();
    FullscreenView view;
    GameObject& root = GameObject::Create(rewarded ? "AdRewarded" : "AdInterstitial", &canvas);
    root.rectTransform().StretchToParent();
    view.root = &root;
    auto& group = root.AddComponent<Engine::CanvasGroup>();
    // Invisible at first; nothing in this function raises it, so the caller fades the ad in
    // through view.group.
    group.alpha = 0.0f;
    view.group = &group;
    // Covers the game and takes every touch meant for it.
    Paint(root, "", creative.background, true);

    // The picture is limited by width or height, whichever is tighter. An area of 1080 by 1920
    // gives min(920, 806.4) = 806.4.
    const float side = std::min(area.width - 160.0f, area.height * 0.42f);
    GameObject& art = At("AdArtwork", root, {0.5f, 0.5f}, {0, 160}, {side, side});
    view.animator = Artwork(art, creative);
    const float textWidth = std::min(area.width - 120.0f, 960.0f);
    // The lower edge of the picture, measured from the middle of the screen; the texts and the
    // button hang from it. With a side of 806.4 it is -243.2. The headline, centred 100 lower and
    // 150 high, then begins 25 under the picture.
    const float below = 160.0f - side / 2.0f;
    GameObject& headline = At("AdHeadline", root, {0.5f, 0.5f}, {0, below - 100}, {textWidth, 150});
    Fit(Write(headline, creative.headline, 64, creative.text, true));
    GameObject& body = At("AdBody", root, {0.5f, 0.5f}, {0, below - 225}, {textWidth, 100});
    Fit(Write(body, creative.body, 40, creative.text, false));
    GameObject& cta = At("AdCallToAction", root, {0.5f, 0.5f}, {0, below - 375}, {620, 140});
    Pressable(cta, style.button, creative.accent, creative.callToAction, 48, Color::White(),
              creative.onClick);

    // Measured down from the top edge, hence negative; the inset pushes the whole top row further
    // down.
    const float top = -40.0f - topInset;
    const float badge = Badge(root, texts, style, {0, 1}, {40, top}, 64, 34);
    if (rewarded) {
        // Between the badge and the close button, the same room kept on both sides.
        const float beside = 40.0f + std::max(badge, 132.0f) + 24.0f;
        // On a 1080 wide area with a badge no wider than 132, `beside` is 40 + 132 + 24 = 196 and
        // the bar is 1080 - 392 = 688 wide. Wider areas stop at 720.
        const float width = std::min(area.width - 2.0f * beside, 720.0f);
        GameObject& track = At("AdProgress", root, {0.5f, 1}, {0, top - 20}, {width, 24});
        Paint(track, style.panel, kShade, false);
        // Starts with no width and is anchored at the left end, so setting its width makes it grow
        // to the right. progressWidth is the width of a full bar.
        GameObject& fill = At("Fill", track, {0, 0.5f}, {0, 0}, {0, 24});
        Paint(fill, style.panel, creative.accent, false);
        view.progressFill = &fill;
        view.progressWidth = width;
        GameObject& line = At("AdProgressText", root, {0.5f, 1}, {0, top - 60}, {width, 56});
        view.progressText = &Write(line, "", 36, creative.text, false);
    } else {
        // Same corner, offset and size as the close button below, so one can take the other's
        // place. Only this branch sets the countdown members of the view, and only the rewarded
        // one sets the progress members.
        GameObject& countdown = At("AdCountdown", root, {1, 1}, {-40, top}, {132, 132});
        Paint(countdown, style.circle, kShade, false);
        GameObject& number = GameObject::Create("Label", &countdown);
        number.rectTransform().StretchToParent();
        view.countdownText = &Write(number, "", 48, creative.text, true);
        view.countdown = &countdown;
    }
    // 132 units: 44 points, the least a finger needs, on every display (see AdStyle).
    GameObject& close = At("AdClose", root, {1, 1}, {-40, top}, {132, 132});
    Pressable(close, style.circle, kShade, "\xC3\x97", 64, creative.text, std::move(onClose));
    // The callback is already connected; while the ad may not be closed yet the button is just
    // inactive, and the caller activates it through view.close.
    close.SetActive(closableAtOnce);
    view.close = &close;
    return view;
}

DebuggerView BuildDebugger(GameObject& canvas, const AdStyle& style, float topInset,
                           std::function<void()> onFill, std::function<void()> onFailures,
                           std::function<void()> onClose) {
    const Color panel = Color::FromRgb(0x242C3D);
    const Color text = Color::FromRgb(0xEEF1F6);
    const Color button = Color::FromRgb(0x3A445A);
    DebuggerView view;
    GameObject& root = At("AdDebugger", canvas, {0.5f, 1}, {0, -60 - topInset}, {960, 600});
    Paint(root, style.panel, panel, true);
    view.root = &root;
    GameObject& title = At("Title", root, {0.5f, 1}, {0, -24}, {900, 64});
    Write(title, "Mediation debugger", 44, text, true);
    // The panel reaches 300 above its middle; 100 are kept for the title and 160 is half the
    // height of the lines. Their centre at 40 makes them run from 200 down to -120, which leaves
    // 30 above the buttons.
    GameObject& lines = Across("Lines", root, 30, 30, 300 - 100 - 160, 320);
    view.lines = &Write(lines, "", 30, text, false);
    // Set after Write, which centres its text.
    view.lines->alignment = TextAnchor::UpperLeft;

    GameObject& fill = At("AdDebuggerFill", root, {0, 0}, {30, 30}, {290, 120});
    // The caption is left empty because this label changes: it is created separately and its
    // address goes into the view. The failures button works the same way, while "Close" is fixed.
    Pressable(fill, style.button, button, "", 0, text, std::move(onFill));
    GameObject& fillLabel = GameObject::Create("Label", &fill);
    fillLabel.rectTransform().StretchToParent();
    view.fillLabel = &Write(fillLabel, "", 30, text, true);
    GameObject& failures = At("AdDebuggerDisplayFailures", root, {0.5f, 0}, {0, 30}, {290, 120});
    Pressable(failures, style.button, button, "", 0, text, std::move(onFailures));
    GameObject& failuresLabel = GameObject::Create("Label", &failures);
    failuresLabel.rectTransform().StretchToParent();
    view.failuresLabel = &Write(failuresLabel, "", 30, text, true);
    // Three buttons of 290 share the 960 wide panel: 30 to 320, 335 to 625 and 640 to 930, with
    // gaps of 15.
    GameObject& close = At("AdDebuggerClose", root, {1, 0}, {-30, 30}, {290, 120});
    Pressable(close, style.button, button, "Close", 30, text, std::move(onClose));
    return view;
}

}  // namespace Platform::detail
