/*
 * Builds the gallery's canvas in code and lays it out for the room on the screen. The section
 * builders create their objects once and return a closure that sizes them for a given inner width.
 * BuildGallery collects these closures in display order and runs them from its Relayout's apply
 * function, which then forces one layout rebuild. The closures outlive the builders, so the
 * objects they touch are held by WeakRef and checked before use. BuildScene creates the managers
 * first, because the gallery reads the localization sheet and the music state while it is being
 * built.
 */
#include "Gallery.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "AdsDemo.h"
#include "AdsSetup.h"
#include "GalleryPopups.h"
#include "Managers.h"
#include "QuitOnBack.h"
#include "SampleBoard.h"
#include "ScreenRoom.h"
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

/// The widest the gallery's column gets, and its inner width there.
constexpr float kColumn = 1080.0f;
// Used both for the padding beside the sections and for the inset of the header's buttons, which
// keeps the two aligned.
constexpr float kMargin = 40.0f;
// Also the top offset of the scroll view, so the list starts exactly where the header ends.
constexpr float kHeaderHeight = 230.0f;

/// Lays a section out again for the column's inner width.
using SectionLayout = std::function<void(float innerWidth)>;

/// A full-width block of the scroll content, `height` units high, with a heading.
GameObject& Section(GameObject& content, const std::string& name, const std::string& heading,
                    float height) {
    GameObject& s = GameObject::Create(name, &content);
    // The content's vertical layout group stacks sections by this preferred height. Sections whose
    // height depends on the column's width pass 0 here and set the real value in their layout
    // closure.
    s.AddComponent<Engine::LayoutElement>().preferredHeight = height;
    // The heading is 64 high and the section bodies start 84 below the section's top, which leaves
    // 20 units between them. The 84 in the height sums below is this same offset.
    GameObject& h = Place("Heading", s, {0, 1}, {0, 0}, {900, 64});
    AddText(h, heading, 40, Theme::TextSecondary, TextAnchor::MiddleLeft, true);
    return s;
}

// ---- Sections ----------------------------------------------------------------------------------

SectionLayout BuildBoardSection(GameObject& content) {
    // 84 for the heading, 480 for the holder and 20 of space below, 584 in all at full scale.
    GameObject& s = Section(content, "BoardSection", "Board", 84 + 480 + 20);
    // The board and the rewards beside it, drawn for an inner width of 1000 and scaled down
    // for a narrower column.
    GameObject& holder = Place("Holder", s, {0, 1}, {0, -84}, {1000, 480});
    BuildSampleBoard(holder, kSampleCellSize);
    struct Reward {
        const char* sprite;
        Color color;
        Vector2 position;
        float size;
    };
    // Positions are relative to the holder, so they scale with it. The gift's base and lid share
    // one position and size because the two sprites together form one picture; the lid comes later
    // and is drawn over the base.
    const Reward rewards[] = {
        {"star", Theme::Star, {530, 0}, 140},
        {"star/outline", Theme::TextSecondary, {690, 0}, 140},
        {"lock", Theme::TextSecondary, {850, 0}, 140},
        {"gift/base", Theme::Gift, {540, -166}, 250},
        {"gift/lid", Theme::Gift, {540, -166}, 250},
        {"gift/content", Theme::Star, {800, -206}, 170},
    };
    for (const Reward& r : rewards) {
        GameObject& o =
            Place(std::string("Reward ") + r.sprite, holder, {0, 1}, r.position, {r.size, r.size});
        AddImage(o, r.sprite, r.color);
    }
    Engine::WeakRef<GameObject> section(s), held(holder);
    return [section, held](float inner) {
        // The scale stops at 1, so a wide column does not enlarge the board. For an inner width of
        // 750, k is 0.75 and the section's height becomes 84 + 360 + 20 = 464. The height has to
        // be set as well, because localScale changes the drawing but not the space the layout
        // reserves.
        const float k = std::min(1.0f, inner / 1000.0f);
        if (GameObject* h = held.Get()) h->rectTransform().localScale = {k, k, 1.0f};
        if (GameObject* o = section.Get())
            o->GetComponent<Engine::LayoutElement>()->preferredHeight = 84 + 480 * k + 20;
    };
}

SectionLayout BuildPaletteSection(GameObject& content) {
    constexpr size_t kPerRow = 9;
    // Division rounded up: 18 colours give (18 + 8) / 9 = 2 rows, and a 19th would open a third.
    constexpr size_t rows = (LineColors.size() + kPerRow - 1) / kPerRow;
    GameObject& s = Section(content, "PaletteSection", "Line colours", 0);
    std::vector<Engine::WeakRef<GameObject>> swatches;
    for (size_t i = 0; i < LineColors.size(); ++i) {
        GameObject& swatch = Place("Swatch " + std::to_string(i), s, {0, 1}, {0, 0}, {100, 100});
        AddImage(swatch, "ui/circle", LineColors[i]);
        swatches.emplace_back(swatch);
    }
    Engine::WeakRef<GameObject> section(s);
    return [section, swatches](float inner) {
        // The distance from one swatch to the next, gap included. An inner width of 1000 gives
        // 1000 / 9 = 111.1, and swatches of 91.1 after the gap of 20 is taken off.
        const float step = std::min(124.0f, inner / static_cast<float>(kPerRow));
        const float side = step - 20.0f;
        for (size_t i = 0; i < swatches.size(); ++i)
            if (GameObject* o = swatches[i].Get()) {
                // Index 10, for example, lands in column 1 of row 1, at x = step and y = -84 -
                // step.
                o->rectTransform().anchoredPosition = {
                    static_cast<float>(i % kPerRow) * step,
                    -84.0f - static_cast<float>(i / kPerRow) * step};
                o->rectTransform().sizeDelta = {side, side};
            }
        if (GameObject* o = section.Get())
            o->GetComponent<Engine::LayoutElement>()->preferredHeight =
                84 + step * static_cast<float>(rows);
    };
}

SectionLayout BuildLanguagesSection(GameObject& content) {
    constexpr float row = 150.0f;
    // The height is final here, one row of 150 per language, since the closure below changes
    // widths only.
    GameObject& s = Section(content, "LanguagesSection", "Languages",
                            84 + row * Hollowpine::kSheetLanguages.size());
    auto& localization = Hollowpine::Localization::Instance();
    float y = -84.0f;
    std::vector<Engine::WeakRef<GameObject>> rows;
    for (std::string_view language : Hollowpine::kSheetLanguages) {
        std::string name(language);
        // The panel is 12 units shorter than its row, which makes the gap to the next language.
        GameObject& o = Place("Language " + name, s, {0, 1}, {0, y}, {1000, row - 12});
        AddImage(o, "ui/panel", Theme::Panel);
        GameObject& label = Place("Name", o, {0, 1}, {28, -8}, {900, 40});
        AddText(label, name, 26, Theme::TextSecondary);
        // Looks the text up by the row's own language, not the one the game runs in. The result
        // stays null when no sheet is loaded or the lookup finds nothing, and the row then shows a
        // placeholder.
        const std::string* sentence =
            localization.IsLoaded() ? localization.Sheet().Find(name, "PUSH_MSG") : nullptr;
        GameObject& sample = Stretch("Sample", o);
        sample.rectTransform().SetOffsetMin({28, 8});
        sample.rectTransform().SetOffsetMax({-28, -46});
        Text& text = AddText(sample, sentence ? *sentence : "(" + name + ": no sheet)", 34,
                             Theme::TextPrimary,
                             name == "Arabic" ? TextAnchor::UpperRight : TextAnchor::UpperLeft);
        // Sentences differ in length between languages, so the text may shrink from 34 down to 24
        // to stay inside its panel.
        text.bestFit = true;
        text.minFontSize = 24;
        rows.emplace_back(o);
        y -= row;
    }
    return [rows](float inner) {
        for (const auto& r : rows)
            if (GameObject* o = r.Get()) o->rectTransform().sizeDelta.x = inner;
    };
}

SectionLayout BuildArtworkSection(GameObject& content) {
    const auto& sprites = Engine::Artwork::Sprites();
    constexpr float tile = 150.0f, gap = 14.0f;
    GameObject& s = Section(content, "ArtworkSection", "Artwork", 0);
    // Created without a height; the closure sets both dimensions once the number of columns is
    // known.
    GameObject& grid = Place("Grid", s, {0, 1}, {0, -84}, {1000, 0});
    auto& layout = grid.AddComponent<Engine::GridLayoutGroup>();
    layout.cellSize = {tile, tile};
    layout.spacing = {gap, gap};
    layout.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    size_t index = 0;
    for (const Engine::SpriteInfo& info : sprites) {
        GameObject& t = GameObject::Create("Sprite " + info.id, &grid);
        AddImage(t, "ui/panel", Theme::PanelRaised);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        bool linePiece = info.id.rfind("line/", 0) == 0;
        bool cellPart = info.id.rfind("cell/", 0) == 0;
        // The index moves on only when a line piece is met, because the conditional evaluates just
        // the chosen branch. Successive line pieces therefore take successive colours, starting
        // over after the last.
        Color color = linePiece  ? LineColors[index++ % LineColors.size()]
                      : cellPart ? Theme::TextSecondary
                                 : Theme::TextPrimary;
        // These overrides must follow the general choice to win over it. The first matches the
        // whole id, so "star/outline" keeps the primary text colour.
        if (info.id == "star") color = Theme::Star;
        if (info.id.rfind("gift/", 0) == 0) color = Theme::Gift;
        if (info.id == "ui/shadow") color = Color::White();
        GameObject& art = Place("Art", t, {0.5f, 0.5f}, {0, 0}, {110, 110});
        AddImage(art, info.id, color).preserveAspect = true;
    }
    Engine::WeakRef<GameObject> section(s), gridRef(grid);
    const size_t count = sprites.size();
    return [section, gridRef, count](float inner) {
        // The last column needs no gap after it, hence the gap added to the width. For 1000 this
        // is 1014 / 164, so 6 columns, which take 6 * 150 + 5 * 14 = 970. At least one column is
        // kept, as the next step divides by the count.
        const int columns = std::max(1, static_cast<int>((inner + gap) / (tile + gap)));
        // Rounded up so that a partly filled last row gets its height: 20 sprites in 6 columns
        // need 25 / 6 = 4 rows.
        const int rows = static_cast<int>((count + static_cast<size_t>(columns) - 1) /
                                          static_cast<size_t>(columns));
        const float height = static_cast<float>(rows) * (tile + gap);
        if (GameObject* g = gridRef.Get()) {
            g->GetComponent<Engine::GridLayoutGroup>()->constraintCount = columns;
            g->rectTransform().sizeDelta = {inner, height};
        }
        if (GameObject* o = section.Get())
            o->GetComponent<Engine::LayoutElement>()->preferredHeight = 84 + height;
    };
}

SectionLayout BuildSoundSection(GameObject& content) {
    const auto& ids = Sounds::Ids();
    // Room for two rows of buttons. The 84 and 150 are also passed to TwoColumns below, so change
    // them together.
    GameObject& s = Section(content, "SoundSection", "Sounds", 84 + 150.0f * 2);
    std::vector<Engine::WeakRef<GameObject>> buttons;
    for (const std::string& id : ids) {
        // The music loop gets no button here; the header's music button switches music on and off.
        if (id == Sounds::MusicLoop) continue;
        Engine::Button& b =
            TextButton(s, "Sound " + id, {0, 1}, {0, 0}, {480, Theme::TouchTarget}, id);
        b.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = id;
        buttons.emplace_back(b.gameObject());
    }
    return [buttons](float inner) { TwoColumns(buttons, inner, 84.0f, 150.0f); };
}

}  // namespace

GameObject& BuildGallery() {
    GameObject& canvasObject = GameObject::Create("Gallery");
    AddScreenCanvas(canvasObject);

    GameObject& background = Stretch("Background", canvasObject);
    AddImage(background, "", Theme::Background);

    // The header: title, music switch, a button that plays a sound.
    GameObject& header = GameObject::Create("Header", &canvasObject);
    // Stretched between the parent's top corners, so a sizeDelta.x of 0 means the full width; the
    // pivot on the top edge makes the height extend downwards.
    RectTransform& hr = header.rectTransform();
    hr.anchorMin = {0, 1};
    hr.anchorMax = {1, 1};
    hr.pivot = {0.5f, 1};
    hr.sizeDelta = {0, kHeaderHeight};
    AddImage(header, "", Theme::Panel);
    GameObject& title = Place("Title", header, {0.5f, 1}, {0, -34}, {560, 96});
    Text& titleText =
        AddText(title, "Linkwell", 80, Theme::TextPrimary, TextAnchor::MiddleCenter, true);
    // The relayout below narrows the title to what the buttons leave, so the font must be able to
    // shrink with it.
    titleText.bestFit = true;
    titleText.minFontSize = 48;
    GameObject& subtitle = Place("Subtitle", header, {0.5f, 1}, {0, -134}, {600, 50});
    AddText(subtitle, "Gallery", 34, Theme::TextSecondary, TextAnchor::MiddleCenter);

    // The x of 0 is provisional for this button and for the play button; the relayout moves both
    // to the column's edges.
    Engine::Button& music =
        IconButton(header, "MusicButton", {0.5f, 1}, {0, -50}, "icon/music-on", Theme::PanelRaised);
    Engine::WeakRef<Image> musicIcon(music.gameObject().Find("Icon")->GetComponent<Image>());
    if (Hollowpine::SoundManager::Exists() && !Hollowpine::SoundManager::Instance()->IsMusicOn())
        musicIcon->sprite = "icon/music-off";
    // The manager is looked up at each click, so the button does nothing when there is none. The
    // icon follows the same value that is handed to the manager, which keeps the two in step.
    music.onClick.AddListener([musicIcon] {
        if (!Hollowpine::SoundManager::Exists()) return;
        auto* manager = Hollowpine::SoundManager::Instance();
        bool on = !manager->IsMusicOn();
        manager->SetSoundTypeOnOff(Hollowpine::SoundType::Music, on);
        if (Image* icon = musicIcon.Get()) icon->sprite = on ? "icon/music-on" : "icon/music-off";
    });
    Engine::Button& play = TextButton(header, "PlayButton", {0.5f, 1}, {0, -50},
                                      {260, Theme::TouchTarget}, "Play", "Button.Play");
    play.gameObject().AddComponent<Hollowpine::ButtonSound>().soundId = Sounds::LevelCompleted;

    // The scroll view with the sections, across the whole width so a drag anywhere scrolls; the
    // sections sit in the centred column.
    GameObject& scroll = GameObject::Create("GalleryScroll", &canvasObject);
    RectTransform& sr = scroll.rectTransform();
    sr.StretchToParent();
    sr.SetOffsetMax({0, -kHeaderHeight});
    AddImage(scroll, "", Color::Clear(), true);  // catches drags between the sections
    auto& scrollRect = scroll.AddComponent<Engine::ScrollRect>();
    GameObject& viewport = Stretch("Viewport", scroll);
    // Clips the sections to the viewport, so that scrolled content does not show over the header.
    viewport.AddComponent<Engine::RectMask2D>();
    GameObject& content = GameObject::Create("Content", &viewport);
    RectTransform& cr = content.rectTransform();
    // Content keeps the viewport's width and hangs from its top edge, so it grows downwards as the
    // fitter sets its height.
    cr.anchorMin = {0, 1};
    cr.anchorMax = {1, 1};
    cr.pivot = {0.5f, 1};
    cr.sizeDelta = {0, 0};
    auto& list = content.AddComponent<Engine::VerticalLayoutGroup>();
    list.padding = {kMargin, kMargin, 40, 60};
    list.spacing = 48;
    // Without this the group could stretch sections beyond their preferred heights to fill spare
    // room.
    list.childForceExpandHeight = false;
    // Takes the content's height from the sections' preferred heights, which gives the scroll view
    // its range.
    content.AddComponent<Engine::ContentSizeFitter>().verticalFit =
        Engine::ContentSizeFitter::FitMode::PreferredSize;
    scrollRect.content = &content;
    scrollRect.viewport = &viewport;
    scrollRect.horizontal = false;

    // The order here is the order on screen: a braced list is evaluated from left to right, and
    // each entry appends its section to the content.
    std::vector<SectionLayout> sections = {
        BuildAdsDemo(Section(content, "AdsSection", "Ads", kAdsSectionHeight)),
        BuildBoardSection(content),
        BuildPaletteSection(content),
        BuildLanguagesSection(content),
        BuildArtworkSection(content),
        BuildSoundSection(content),
        BuildGalleryPopups(
            Section(content, "PopupsSection", "Screens and popups", kGalleryPopupsSectionHeight))};

    // The column: as wide as the reference at most, centred; the header's buttons at its edges.
    Engine::WeakRef<GameObject> canvasRef(canvasObject), contentRef(content),
        musicRef(music.gameObject()), playRef(play.gameObject()), titleRef(title);
    auto& relayout = canvasObject.AddComponent<Relayout>();
    // Captures by value, since this function returns long before later calls. The closure owns its
    // copy of the section closures and of the weak references.
    relayout.apply = [=](const ScreenRoom& room) {
        // On a safe width of 1920 with a canvas as wide, the column is 1080, the inner width 1000
        // and the side 420, so the list's padding becomes 460 on both sides.
        const float column = std::min(kColumn, room.safe.width);
        const float inner = column - 2 * kMargin;
        const float side = (room.size.x - column) * 0.5f;  // room beside the column
        if (GameObject* c = contentRef.Get()) {
            auto* group = c->GetComponent<Engine::VerticalLayoutGroup>();
            group->padding.left = side + kMargin;
            group->padding.right = side + kMargin;
        }
        // The buttons are anchored to the header's middle, so x counts from there. With the safe
        // area centred on 0 and a column of 1080, the edges are -500 and 500, and the play button,
        // 260 wide, is put at 370.
        const float left = room.safe.center().x - column * 0.5f + kMargin;
        const float right = room.safe.center().x + column * 0.5f - kMargin;
        if (GameObject* m = musicRef.Get())
            m->rectTransform().anchoredPosition.x = left + Theme::TouchTarget * 0.5f;
        if (GameObject* p = playRef.Get()) {
            RectTransform& rt = p->rectTransform();
            rt.anchoredPosition.x = right - rt.sizeDelta.x * 0.5f;
        }
        // The title takes what the buttons leave.
        if (GameObject* t = titleRef.Get())
            t->rectTransform().sizeDelta.x = std::min(560.0f, inner - 2 * (260.0f + 24.0f));
        // Must run before the rebuild below, which reads the preferred heights and sizes set by
        // these calls.
        for (const SectionLayout& section : sections)
            section(inner);
        if (GameObject* root = canvasRef.Get())
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root->rectTransform());
    };
    // Run once now, because many objects were created with provisional sizes and positions.
    relayout.Apply();
    canvasObject.AddComponent<QuitOnBack>();
    return canvasObject;
}

GameObject& BuildScene(const std::string& language) {
    // The managers are built as the argument, hence before the advertising controller, and both
    // before the gallery.
    BuildAdsController(BuildManagers(language));
    return BuildGallery();
}

}  // namespace Linkwell
