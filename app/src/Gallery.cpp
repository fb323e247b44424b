#include "Gallery.h"

#include <array>
#include <string>
#include <vector>

#include "Managers.h"
#include "Sounds.h"
#include "Theme.h"
#include "UiKit.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ButtonSound.h"
#include "framework/SaveManager.h"
#include "framework/SoundManager.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "localization/LozalizationService.h"
#include "localization/SystemLanguage.h"
#include "sdl/Artwork.h"

namespace Linkwell {
namespace {

using namespace UiKit;

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::RectTransform;
using Engine::Text;
using Engine::TextAnchor;
using Engine::Vector2;

/// A full-width block of the scroll content, `height` units high, with a heading.
GameObject& Section(GameObject& content, const std::string& name, const std::string& heading,
                    float height) {
    GameObject& s = GameObject::Create(name, &content);
    s.AddComponent<Engine::LayoutElement>().preferredHeight = height;
    GameObject& h = Place("Heading", s, {0, 1}, {0, 0}, {900, 64});
    AddText(h, heading, 40, Theme::TextSecondary, TextAnchor::MiddleLeft, true);
    return s;
}

// ---- The sample board --------------------------------------------------------------------------

struct SampleCell {
    bool blank = false;
    bool block = false;
    int line = -1;                                                  // line index, -1 for none
    bool end = false;                                               // an end point
    bool top = false, bottom = false, left = false, right = false;  // arms
    bool placed = false;
};

std::array<std::array<SampleCell, kSampleBoardSize>, kSampleBoardSize> SampleCells() {
    std::array<std::array<SampleCell, kSampleBoardSize>, kSampleBoardSize> c{};
    auto path = [&c](int line, bool placed, std::vector<std::pair<int, int>> cells, bool openEnd) {
        for (size_t i = 0; i < cells.size(); ++i) {
            auto [r, col] = cells[i];
            SampleCell& cell = c[static_cast<size_t>(r)][static_cast<size_t>(col)];
            cell.line = line;
            cell.placed = placed;
            cell.end = i == 0 || (i + 1 == cells.size() && !openEnd);
            auto arm = [&](std::pair<int, int> other) {
                if (other.first == r - 1) cell.top = true;
                if (other.first == r + 1) cell.bottom = true;
                if (other.second == col - 1) cell.left = true;
                if (other.second == col + 1) cell.right = true;
            };
            if (i > 0) arm(cells[i - 1]);
            if (i + 1 < cells.size()) arm(cells[i + 1]);
        }
    };
    path(0, true, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, false);
    path(1, true, {{1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}}, false);
    path(2, false, {{1, 1}, {1, 2}, {1, 3}}, true);  // being drawn: an open end, no tint
    c[2][4].line = 2;
    c[2][4].end = true;
    path(3, true, {{4, 0}, {4, 1}, {4, 2}}, false);
    c[2][2].block = true;
    c[4][4].blank = true;
    return c;
}

void BuildSampleBoard(GameObject& parent) {
    const float side = kSampleCellSize * kSampleBoardSize;
    GameObject& board = Place("SampleBoard", parent, {0, 1}, {0, -84}, {side, side});
    auto cells = SampleCells();
    auto isOpen = [&cells](int r, int col) {
        return r >= 0 && col >= 0 && r < kSampleBoardSize && col < kSampleBoardSize &&
               !cells[static_cast<size_t>(r)][static_cast<size_t>(col)].blank;
    };
    for (int r = 0; r < kSampleBoardSize; ++r)
        for (int col = 0; col < kSampleBoardSize; ++col) {
            const SampleCell& cell = cells[static_cast<size_t>(r)][static_cast<size_t>(col)];
            GameObject& view =
                Place("Cell " + std::to_string(r) + "_" + std::to_string(col), board, {0, 1},
                      {static_cast<float>(col) * kSampleCellSize,
                       -static_cast<float>(r) * kSampleCellSize},
                      {kSampleCellSize, kSampleCellSize});
            if (cell.blank) continue;
            auto layer = [&view](const std::string& sprite, Color color) {
                AddImage(Stretch(sprite, view), sprite, color);
            };
            layer("cell/background", Theme::Board);
            if (cell.block) layer("cell/block", Theme::Block);
            bool edgeTop = !isOpen(r - 1, col), edgeBottom = !isOpen(r + 1, col);
            bool edgeLeft = !isOpen(r, col - 1), edgeRight = !isOpen(r, col + 1);
            if (!edgeTop) layer("cell/topLine", Theme::GridLine);
            if (!edgeBottom) layer("cell/bottomLine", Theme::GridLine);
            if (!edgeLeft) layer("cell/leftLine", Theme::GridLine);
            if (!edgeRight) layer("cell/rightLine", Theme::GridLine);
            if (edgeTop) layer("cell/topBorder", Theme::Outline);
            if (edgeBottom) layer("cell/bottomBorder", Theme::Outline);
            if (edgeLeft) layer("cell/leftBorder", Theme::Outline);
            if (edgeRight) layer("cell/rightBorder", Theme::Outline);
            if (edgeTop && edgeLeft) layer("cell/topLeftCorner", Theme::Outline);
            if (edgeTop && edgeRight) layer("cell/topRightCorner", Theme::Outline);
            if (edgeBottom && edgeLeft) layer("cell/bottomLeftCorner", Theme::Outline);
            if (edgeBottom && edgeRight) layer("cell/bottomRightCorner", Theme::Outline);
            if (cell.line < 0) continue;
            Color color = LineColors[static_cast<size_t>(cell.line)];
            if (cell.placed) layer("cell/placed", {color.r, color.g, color.b, Theme::PlacedAlpha});
            std::string piece;
            int arms = cell.top + cell.bottom + cell.left + cell.right;
            if (cell.end) {
                piece = arms == 0     ? "endUnConnected"
                        : cell.top    ? "endTop"
                        : cell.bottom ? "endBottom"
                        : cell.left   ? "endLeft"
                                      : "endRight";
            } else if (cell.top && cell.bottom) {
                piece = "straightVertical";
            } else if (cell.left && cell.right) {
                piece = "straightHorizontal";
            } else if (arms == 2) {
                piece = std::string("corner") + (cell.top ? "Top" : "Bottom") +
                        (cell.left ? "Left" : "Right");
            } else if (arms == 1) {
                piece = std::string("unconnected") + (cell.top      ? "Top"
                                                      : cell.bottom ? "Bottom"
                                                      : cell.left   ? "Left"
                                                                    : "Right");
            }
            if (!piece.empty()) layer("line/" + piece, color);
        }
}

// ---- Sections ----------------------------------------------------------------------------------

void BuildBoardSection(GameObject& content) {
    GameObject& s = Section(content, "BoardSection", "Board", 84 + 480 + 20);
    BuildSampleBoard(s);
    // The rewards beside the board.
    struct Reward {
        const char* sprite;
        Color color;
        Vector2 position;
        float size;
    };
    const Reward rewards[] = {
        {"star", Theme::Star, {530, -84}, 140},
        {"star/outline", Theme::TextSecondary, {690, -84}, 140},
        {"lock", Theme::TextSecondary, {850, -84}, 140},
        {"gift/base", Theme::Gift, {540, -250}, 250},
        {"gift/lid", Theme::Gift, {540, -250}, 250},
        {"gift/content", Theme::Star, {800, -290}, 170},
    };
    for (const Reward& r : rewards) {
        GameObject& o =
            Place(std::string("Reward ") + r.sprite, s, {0, 1}, r.position, {r.size, r.size});
        AddImage(o, r.sprite, r.color);
    }
}

void BuildPaletteSection(GameObject& content) {
    GameObject& s = Section(content, "PaletteSection", "Line colours", 84 + 2 * 124);
    for (size_t i = 0; i < LineColors.size(); ++i) {
        float x = static_cast<float>(i % 8) * 124.0f;
        float y = -84.0f - static_cast<float>(i / 8) * 124.0f;
        GameObject& swatch = Place("Swatch " + std::to_string(i), s, {0, 1}, {x, y}, {100, 100});
        AddImage(swatch, "ui/circle", LineColors[i]);
    }
}

void BuildLanguagesSection(GameObject& content) {
    constexpr float row = 150.0f;
    GameObject& s = Section(content, "LanguagesSection", "Languages",
                            84 + row * Hollowpine::kSheetLanguages.size());
    auto& localization = Hollowpine::Localization::Instance();
    float y = -84.0f;
    for (std::string_view language : Hollowpine::kSheetLanguages) {
        std::string name(language);
        GameObject& o = Place("Language " + name, s, {0, 1}, {0, y}, {1000, row - 12});
        AddImage(o, "ui/panel", Theme::Panel);
        GameObject& label = Place("Name", o, {0, 1}, {28, -8}, {900, 40});
        AddText(label, name, 26, Theme::TextSecondary);
        const std::string* sentence =
            localization.IsLoaded() ? localization.Sheet().Find(name, "PUSH_MSG") : nullptr;
        GameObject& sample = Place("Sample", o, {0, 1}, {28, -46}, {944, 88});
        Text& text = AddText(sample, sentence ? *sentence : "(" + name + ": no sheet)", 34,
                             Theme::TextPrimary,
                             name == "Arabic" ? TextAnchor::UpperRight : TextAnchor::UpperLeft);
        (void)text;
        y -= row;
    }
}

void BuildArtworkSection(GameObject& content) {
    const auto& sprites = Engine::Artwork::Sprites();
    constexpr int columns = 6;
    constexpr float tile = 150.0f, gap = 14.0f;
    int rows = static_cast<int>((sprites.size() + columns - 1) / columns);
    GameObject& s =
        Section(content, "ArtworkSection", "Artwork", 84 + static_cast<float>(rows) * (tile + gap));
    GameObject& grid =
        Place("Grid", s, {0, 1}, {0, -84}, {1000, static_cast<float>(rows) * (tile + gap)});
    auto& layout = grid.AddComponent<Engine::GridLayoutGroup>();
    layout.cellSize = {tile, tile};
    layout.spacing = {gap, gap};
    layout.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = columns;
    size_t index = 0;
    for (const Engine::SpriteInfo& info : sprites) {
        GameObject& t = GameObject::Create("Sprite " + info.id, &grid);
        AddImage(t, "ui/panel", Theme::PanelRaised);
        bool linePiece = info.id.rfind("line/", 0) == 0;
        bool cellPart = info.id.rfind("cell/", 0) == 0;
        Color color = linePiece  ? LineColors[index++ % LineColors.size()]
                      : cellPart ? Theme::TextSecondary
                                 : Theme::TextPrimary;
        if (info.id == "star") color = Theme::Star;
        if (info.id.rfind("gift/", 0) == 0) color = Theme::Gift;
        if (info.id == "ui/shadow") color = Color::White();
        GameObject& art = Place("Art", t, {0.5f, 0.5f}, {0, 0}, {110, 110});
        AddImage(art, info.id, color).preserveAspect = true;
    }
}

void BuildSoundSection(GameObject& content) {
    const auto& ids = Sounds::Ids();
    GameObject& s = Section(content, "SoundSection", "Sounds", 84 + 150.0f * 2);
    int i = 0;
    for (const std::string& id : ids) {
        if (id == Sounds::MusicLoop) continue;
        float x = static_cast<float>(i % 2) * 500.0f;
        float y = -84.0f - static_cast<float>(i / 2) * 150.0f;
        Engine::Button& b =
            TextButton(s, "Sound " + id, {0, 1}, {x, y}, {480, Theme::TouchTarget}, id);
        b.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = id;
        ++i;
    }
}

}  // namespace

GameObject& BuildGallery() {
    GameObject& canvasObject = GameObject::Create("Gallery");
    canvasObject.AddComponent<Engine::Canvas>();

    GameObject& background = Stretch("Background", canvasObject);
    AddImage(background, "", Theme::Background);

    // The header: title, music switch, a button that plays a sound.
    GameObject& header = GameObject::Create("Header", &canvasObject);
    RectTransform& hr = header.rectTransform();
    hr.anchorMin = {0, 1};
    hr.anchorMax = {1, 1};
    hr.pivot = {0.5f, 1};
    hr.sizeDelta = {0, 230};
    AddImage(header, "", Theme::Panel);
    GameObject& title = Place("Title", header, {0.5f, 1}, {0, -34}, {560, 96});
    AddText(title, "Linkwell", 80, Theme::TextPrimary, TextAnchor::MiddleCenter, true);
    GameObject& subtitle = Place("Subtitle", header, {0.5f, 1}, {0, -134}, {600, 50});
    AddText(subtitle, "Gallery", 34, Theme::TextSecondary, TextAnchor::MiddleCenter);

    Engine::Button& music =
        IconButton(header, "MusicButton", {0, 1}, {40, -50}, "icon/music-on", Theme::PanelRaised);
    Engine::WeakRef<Image> musicIcon(music.gameObject().Find("Icon")->GetComponent<Image>());
    if (Hollowpine::SoundManager::Exists() && !Hollowpine::SoundManager::Instance()->IsMusicOn())
        musicIcon->sprite = "icon/music-off";
    music.onClick.AddListener([musicIcon] {
        if (!Hollowpine::SoundManager::Exists()) return;
        auto* manager = Hollowpine::SoundManager::Instance();
        bool on = !manager->IsMusicOn();
        manager->SetSoundTypeOnOff(Hollowpine::SoundType::Music, on);
        if (Image* icon = musicIcon.Get()) icon->sprite = on ? "icon/music-on" : "icon/music-off";
    });
    Engine::Button& play = TextButton(header, "PlayButton", {1, 1}, {-40, -50},
                                      {260, Theme::TouchTarget}, "Play", "Button.Play");
    play.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::LevelCompleted;

    // The scroll view with the sections.
    GameObject& scroll = GameObject::Create("GalleryScroll", &canvasObject);
    RectTransform& sr = scroll.rectTransform();
    sr.StretchToParent();
    sr.SetOffsetMax({0, -230});
    AddImage(scroll, "", Color::Clear(), true);  // catches drags between the sections
    auto& scrollRect = scroll.AddComponent<Engine::ScrollRect>();
    GameObject& viewport = Stretch("Viewport", scroll);
    viewport.AddComponent<Engine::RectMask2D>();
    GameObject& content = GameObject::Create("Content", &viewport);
    RectTransform& cr = content.rectTransform();
    cr.anchorMin = {0, 1};
    cr.anchorMax = {1, 1};
    cr.pivot = {0.5f, 1};
    cr.sizeDelta = {0, 0};
    auto& list = content.AddComponent<Engine::VerticalLayoutGroup>();
    list.padding = {40, 40, 40, 60};
    list.spacing = 48;
    list.childForceExpandHeight = false;
    content.AddComponent<Engine::ContentSizeFitter>().verticalFit =
        Engine::ContentSizeFitter::FitMode::PreferredSize;
    scrollRect.content = &content;
    scrollRect.viewport = &viewport;
    scrollRect.horizontal = false;

    BuildBoardSection(content);
    BuildPaletteSection(content);
    BuildLanguagesSection(content);
    BuildArtworkSection(content);
    BuildSoundSection(content);

    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(canvasObject.rectTransform());
    return canvasObject;
}

GameObject& BuildScene(const std::string& language) {
    BuildManagers(language);
    return BuildGallery();
}

}  // namespace Linkwell
