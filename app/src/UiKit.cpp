/*
 * Builds screen objects in layers: Place, Stretch and TopBand create an object and set its
 * rectangle, AddImage and AddText put a graphic on it, and the bar and button builders combine
 * these. Rectangles use y pointing up, so distances given from the top are negated. The returned
 * references let callers adjust the object or its component afterwards, as the top bar does with
 * its insets and text sizes.
 */
#include "UiKit.h"

#include "ButtonLook.h"
#include "PopupViews.h"
#include "Theme.h"
#include "localization/LocalizedText.h"

namespace Linkwell::UiKit {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

GameObject& Place(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                  Vector2 size) {
    GameObject& o = GameObject::Create(name, &parent);
    Engine::RectTransform& rt = o.rectTransform();
    rt.anchorMin = anchor;
    rt.anchorMax = anchor;
    // With both anchors on one point, sizeDelta is the real size. The pivot on that same point
    // makes position an inset: anchor x 1 with position x -34 puts the right edge 34 units inside
    // the parent's.
    rt.pivot = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return o;
}

GameObject& Stretch(const std::string& name, GameObject& parent) {
    GameObject& o = GameObject::Create(name, &parent);
    o.rectTransform().StretchToParent();
    return o;
}

GameObject& TopBand(const std::string& name, GameObject& parent, float top, float height) {
    GameObject& o = GameObject::Create(name, &parent);
    Engine::RectTransform& rt = o.rectTransform();
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.anchoredPosition = {0, -top};
    // The anchors already span the parent's width and sizeDelta is added to that span, so 0 means
    // exactly as wide as the parent.
    rt.sizeDelta = {0, height};
    return o;
}

GameObject& FillBetween(const std::string& name, GameObject& parent, float top, float bottom) {
    GameObject& o = Stretch(name, parent);
    // The max offset moves the top right corner and the min offset the bottom left one, so insets
    // are negative for the first and positive for the second.
    o.rectTransform().SetOffsetMax({0, -top});
    o.rectTransform().SetOffsetMin({0, bottom});
    return o;
}

Engine::Image& AddImage(GameObject& o, const std::string& sprite, Color color, bool takesInput) {
    Engine::Image& image = o.AddComponent<Engine::Image>();
    image.sprite = sprite;
    image.color = color;
    // A picture that takes no input lets taps through to what lies behind it, so a button's
    // background has to ask for it.
    image.raycastTarget = takesInput;
    return image;
}

Engine::Text& AddText(GameObject& o, const std::string& text, int size, Color color,
                      Engine::TextAnchor alignment, bool bold) {
    Engine::Text& t = o.AddComponent<Engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = alignment;
    t.bold = bold;
    t.raycastTarget = false;
    return t;
}

Hollowpine::ProgressBar& RoundedBar(GameObject& owner, GameObject& track,
                                    const std::string& fillName, Color trackColor, Color fillColor,
                                    float height) {
    AddImage(track, "ui/button", trackColor);
    const float start = IsRightToLeft() ? 1.0f : 0.0f;
    // The fill starts as wide as it is high. Its pivot is on the start edge, so a change of width
    // moves only the other end.
    GameObject& fill = Place(fillName, track, {start, 0.5f}, {0, 0}, {height, height});
    AddImage(fill, "ui/button", fillColor);
    auto& bar = owner.AddComponent<Hollowpine::ProgressBar>();
    bar.barFillArea = &track;
    bar.bar = &fill;
    bar.minSize = height;  // the rounded ends always show
    return bar;
}

Engine::Button& IconButton(GameObject& parent, const std::string& name, Vector2 anchor,
                           Vector2 position, const std::string& icon, Color background) {
    GameObject& o = Place(name, parent, anchor, position, {Theme::TouchTarget, Theme::TouchTarget});
    AddImage(o, "ui/circle", background, true);
    auto& button = o.AddComponent<Engine::Button>();
    o.AddComponent<ButtonLook>();
    // BuildTopBar finds this child by the name "Icon" to mirror it.
    GameObject& glyph = Place("Icon", o, {0.5f, 0.5f}, {0, 0}, {84, 84});
    AddImage(glyph, icon, Theme::TextPrimary);
    return button;
}

Engine::Button& TextButton(GameObject& parent, const std::string& name, Vector2 anchor,
                           Vector2 position, Vector2 size, const std::string& caption,
                           const std::string& key) {
    GameObject& o = Place(name, parent, anchor, position, size);
    AddImage(o, "ui/button", Theme::Accent, true);
    auto& button = o.AddComponent<Engine::Button>();
    o.AddComponent<ButtonLook>();
    GameObject& label = Stretch("Label", o);
    label.rectTransform().SetOffsetMin({24, 0});  // clear of the rounded ends
    label.rectTransform().SetOffsetMax({-24, 0});
    Engine::Text& text =
        AddText(label, caption, 40, Color::White(), Engine::TextAnchor::MiddleCenter, true);
    text.bestFit = true;
    text.minFontSize = Theme::SmallestText;
    // Without a key no translation component is added, and the caption stays as passed in.
    if (!key.empty()) label.AddComponent<Hollowpine::LocalizedText>().LocalizationKey = key;
    return button;
}

void TwoColumns(const std::vector<Engine::WeakRef<GameObject>>& objects, float inner, float top,
                float rowStep) {
    const float width = (inner - 20.0f) / 2.0f;
    // An object that no longer exists is skipped but still uses up its index, so its cell stays
    // empty and the others keep their places.
    for (size_t i = 0; i < objects.size(); ++i)
        if (GameObject* o = objects[i].Get()) {
            // With inner 1000 the columns are 490 wide; index 3 lands in column 1, row 1, at x 510
            // and one rowStep below the first row. Anchors, pivot and height are left alone, so
            // the objects must already be anchored by their top left corner to the parent's for
            // these numbers to fit.
            o->rectTransform().anchoredPosition = {static_cast<float>(i % 2) * (width + 20.0f),
                                                   -top - static_cast<float>(i / 2) * rowStep};
            o->rectTransform().sizeDelta.x = width;
        }
}

}  // namespace Linkwell::UiKit
