/*
 * Builds a sample screen in code: a canvas with a full-size panel that holds a title, a row of
 * buttons, a colour grid and a scrolling list. Each section sits in a band placed by hand from the
 * panel's top edge, and layout components arrange what is inside the row, the grid and the list.
 * The rebuild at the end lets the caller get the canvas object with its layout already done.
 */
#include "engine/ui/DemoScene.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

namespace {

// A child stretched across its parent horizontally, `top` units below the parent's top edge and
// `height` high.
GameObject& Band(const std::string& name, GameObject& parent, float top, float height) {
    GameObject& o = GameObject::Create(name, &parent);
    RectTransform& rt = o.rectTransform();
    rt.anchorMin = {0.0f, 1.0f};
    rt.anchorMax = {1.0f, 1.0f};
    rt.pivot = {0.5f, 1.0f};
    // The anchors span the parent's width, so x is a difference from it: -80 leaves 40 units free
    // on each side, or 1000 units of a 1080 wide parent.
    rt.sizeDelta = {-80.0f, height};
    // Y grows upwards, so a distance below the top edge is negative.
    rt.anchoredPosition = {0.0f, -top};
    return o;
}

Text& Label(GameObject& parent, const std::string& text, int fontSize, Color color) {
    GameObject& o = GameObject::Create("Label", &parent);
    o.rectTransform().StretchToParent();
    Text& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    // Keeps the text from taking pointer hits, so a press on a caption reaches the image behind
    // it.
    t.raycastTarget = false;
    return t;
}

Button& MakeButton(GameObject& parent, const std::string& name, const std::string& caption) {
    GameObject& o = GameObject::Create(name, &parent);
    Image& image = o.AddComponent<Image>();
    image.sprite = "button";
    image.color = Color::FromRgb(0x3A7BD5);
    // Button looks for its graphic on its own object, so it tints this image and leaves the
    // caption, which sits on a child, alone.
    Button& button = o.AddComponent<Button>();
    Label(o, caption, 44, Color::White());
    return button;
}

}  // namespace

GameObject& BuildDemoScene() {
    GameObject& canvasObject = GameObject::Create("Canvas");
    // The canvas needs no size here: it fits itself to the screen when enabled.
    canvasObject.AddComponent<Canvas>();
    GameObject::Create("EventSystem").AddComponent<EventSystem>();

    GameObject& panel = GameObject::Create("Panel", &canvasObject);
    panel.rectTransform().StretchToParent();
    panel.AddComponent<Image>().color = Color::FromRgb(0x1E2230);

    // The bands must not overlap: the title ends at 200, the buttons fill 240 to 390, the grid 430
    // to 990 and the list 1030 to 1860. A change to one height means moving the bands below it.
    GameObject& title = Band("Title", panel, 60.0f, 140.0f);
    Label(title, "Linkwell", 96, Color::White()).alignment = TextAnchor::MiddleCenter;

    // A row of buttons; the first one answers a click in the log.
    GameObject& row = Band("ButtonRow", panel, 240.0f, 150.0f);
    auto& rowLayout = row.AddComponent<HorizontalLayoutGroup>();
    rowLayout.spacing = 30.0f;
    rowLayout.childAlignment = TextAnchor::MiddleCenter;
    MakeButton(row, "PlayButton", "Play").onClick.AddListener([] {
        Log::Info("Demo button clicked");
    });
    MakeButton(row, "LevelsButton", "Levels");
    MakeButton(row, "SettingsButton", "Settings");

    // A grid of coloured images.
    GameObject& grid = Band("ColourGrid", panel, 430.0f, 560.0f);
    auto& gridLayout = grid.AddComponent<GridLayoutGroup>();
    gridLayout.cellSize = {170.0f, 170.0f};
    gridLayout.spacing = {20.0f, 20.0f};
    gridLayout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Five cells of 170 and four gaps of 20 make rows 930 wide. The 15 colours fill three rows,
    // 550 high, within the band's 560.
    gridLayout.constraintCount = 5;
    gridLayout.childAlignment = TextAnchor::UpperCenter;
    const std::uint32_t colours[] = {0xE53935, 0x43A047, 0x1E88E5, 0xFDD835, 0x8E24AA,
                                     0xFB8C00, 0x00ACC1, 0xD81B60, 0x6D4C41, 0x7CB342,
                                     0x3949AB, 0xF4511E, 0x00897B, 0xC0CA33, 0x5E35B1};
    int index = 0;
    for (std::uint32_t rgb : colours) {
        // Incremented before use, so the names run from Colour1 to Colour15.
        GameObject& cell = GameObject::Create("Colour" + std::to_string(++index), &grid);
        Image& image = cell.AddComponent<Image>();
        image.sprite = "cell";
        image.color = Color::FromRgb(rgb);
    }

    // A scroll view of 30 list items.
    GameObject& scroll = Band("ScrollView", panel, 1030.0f, 830.0f);
    scroll.AddComponent<Image>().color = Color::FromRgb(0x2B3145);
    ScrollRect& scrollRect = scroll.AddComponent<ScrollRect>();
    GameObject& viewport = GameObject::Create("Viewport", &scroll);
    viewport.rectTransform().StretchToParent();
    // Clips the list to the viewport, as the content grows far taller than the band.
    viewport.AddComponent<RectMask2D>();
    GameObject& content = GameObject::Create("Content", &viewport);
    RectTransform& contentRect = content.rectTransform();
    contentRect.anchorMin = {0.0f, 1.0f};
    contentRect.anchorMax = {1.0f, 1.0f};
    // With the pivot on the top edge, the content grows downwards when the fitter sets its height,
    // and the first item stays at the top.
    contentRect.pivot = {0.5f, 1.0f};
    // Zero width difference means as wide as the viewport; the zero height is only a start value
    // for the fitter to replace.
    contentRect.sizeDelta = {0.0f, 0.0f};
    auto& list = content.AddComponent<VerticalLayoutGroup>();
    list.padding = {20.0f, 20.0f, 20.0f, 20.0f};
    list.spacing = 16.0f;
    // Items keep their preferred height and do not share out spare space.
    list.childForceExpandHeight = false;
    content.AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 1; i <= 30; ++i) {
        GameObject& item = GameObject::Create("Item" + std::to_string(i), &content);
        item.AddComponent<Image>().color =
            i % 2 ? Color::FromRgb(0x39405A) : Color::FromRgb(0x323850);
        // Thirty items of 120, 29 gaps of 16 and 40 of padding give a preferred content height of
        // 4104, against 830 for the band, so there is plenty to scroll.
        item.AddComponent<LayoutElement>().preferredHeight = 120.0f;
        Label(item, "Item " + std::to_string(i), 48, Color::FromRgb(0xE0E0E0)).alignment =
            TextAnchor::MiddleLeft;
    }
    scrollRect.content = &content;
    scrollRect.viewport = &viewport;

    // Must come after the whole tree is built, so that the nested layouts and the content height
    // take in every child.
    LayoutRebuilder::ForceRebuildLayoutImmediate(canvasObject.rectTransform());
    return canvasObject;
}

}  // namespace Engine
