/*
 * Shows one board cell as a set of child images and keeps them in step with a GridCellPicture.
 * CreateTemplate builds every child hidden and stores weak references to them. The setters copy
 * shown_, change the copy through the picture's own method of the same name and pass it to Show.
 * Show touches only the images whose state differs from shown_ and then stores the new picture, so
 * switching an image directly, without going through Show, would leave shown_ out of step with the
 * screen.
 */
#include "board/GridCell.h"

#include <string>

namespace Hollowpine::Linkwell {

namespace {

// A reference whose image is gone is skipped silently.
void SetShown(const Engine::WeakRef<Engine::Image>& image, bool shown) {
    if (Engine::Image* i = image.Get()) i->gameObject().SetActive(shown);
}

// Adds a child stretched over the whole cell, so the sprite itself decides where in the cell its
// mark appears. The caller gets a weak reference, which does not keep the image alive.
Engine::WeakRef<Engine::Image> AddImage(Engine::GameObject& cell, const std::string& name,
                                        const std::string& sprite, Engine::Color color) {
    Engine::GameObject& object = Engine::GameObject::Create(name, &cell);
    object.rectTransform().StretchToParent();
    Engine::Image& image = object.AddComponent<Engine::Image>();
    image.sprite = sprite;
    image.color = color;
    // These images are decoration, so they stay out of pointer hit tests.
    image.raycastTarget = false;
    // Hidden from the start, so Show only has to switch on what a picture asks for.
    object.SetActive(false);
    return Engine::WeakRef<Engine::Image>(image);
}

}  // namespace

std::string GridCell::SymbolSprite(int symbolIndex) {
    return "symbol/" + std::to_string(symbolIndex);
}

Engine::GameObject& GridCell::CreateTemplate(Engine::GameObject* parent,
                                             const GridCellStyle& style) {
    Engine::GameObject& object = Engine::GameObject::Create("GridCell", parent);
    Engine::RectTransform& rect = object.rectTransform();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {style.size, style.size};
    GridCell& cell = object.AddComponent<GridCell>();
    // One name serves as both the child's name and its sprite key: "topLine" becomes the child
    // "topLine" with the sprite "cell/topLine".
    auto cellImage = [&object](const char* name, Engine::Color color) {
        return AddImage(object, name, std::string("cell/") + name, color);
    };
    cell.background = cellImage("background", style.background);
    cell.block = cellImage("block", style.block);
    cell.topLine = cellImage("topLine", style.gridLine);
    cell.bottomLine = cellImage("bottomLine", style.gridLine);
    cell.leftLine = cellImage("leftLine", style.gridLine);
    cell.rightLine = cellImage("rightLine", style.gridLine);
    cell.topBorder = cellImage("topBorder", style.outline);
    cell.bottomBorder = cellImage("bottomBorder", style.outline);
    cell.leftBorder = cellImage("leftBorder", style.outline);
    cell.rightBorder = cellImage("rightBorder", style.outline);
    cell.topLeftCorner = cellImage("topLeftCorner", style.outline);
    cell.topRightCorner = cellImage("topRightCorner", style.outline);
    cell.bottomLeftCorner = cellImage("bottomLeftCorner", style.outline);
    cell.bottomRightCorner = cellImage("bottomRightCorner", style.outline);
    cell.topLeftInnerCorner = cellImage("topLeftInnerCorner", style.outline);
    cell.topRightInnerCorner = cellImage("topRightInnerCorner", style.outline);
    cell.bottomLeftInnerCorner = cellImage("bottomLeftInnerCorner", style.outline);
    cell.bottomRightInnerCorner = cellImage("bottomRightInnerCorner", style.outline);
    // The style's alpha lives only in this image. Show later replaces red, green and blue but
    // keeps the alpha set here.
    cell.placed = cellImage("placed", Engine::Color(1.0f, 1.0f, 1.0f, style.placedAlpha));
    // Each image is stored under the numeric value of its piece, the same index Show uses, so the
    // order of the list does not matter here.
    for (LinePiece piece : AllLineSegements()) {
        const std::string name(LinePieceName(piece));
        cell.lineSegments[static_cast<std::size_t>(piece)] =
            AddImage(object, name, "line/" + name, Engine::Color::White());
    }
    // The sprite given here is only a starting value, since Show sets the right one before it
    // activates the symbol.
    cell.symbol = AddImage(object, "symbol", "symbol/0", Engine::Color::White());
    return object;
}

// Starting from shown_ keeps the line piece, the symbol and the placed overlay, which the
// picture's Setup leaves alone. Inner corners are switched off by this call.
void GridCell::Setup(bool isBlank, bool isBlock, bool topBlank, bool bottomBlank, bool leftBlank,
                     bool rightBlank) {
    GridCellPicture next = shown_;
    next.Setup(isBlank, isBlock, topBlank, bottomBlank, leftBlank, rightBlank);
    Show(next);
}

// A combination of sides that matches no piece empties the slot, which hides the piece shown
// before.
void GridCell::SetLineSegment(bool isLineEnd, bool top, bool bottom, bool left, bool right) {
    GridCellPicture next = shown_;
    next.SetLineSegment(isLineEnd, top, bottom, left, right);
    Show(next);
}

void GridCell::SetColor(Engine::Color color) {
    GridCellPicture next = shown_;
    next.SetColor(color);
    Show(next);
}

// The alpha of placedColor has no effect: the picture stores 1 instead, and Show keeps the alpha
// of the image.
void GridCell::SetPlaced(Engine::Color placedColor) {
    GridCellPicture next = shown_;
    next.SetPlaced(placedColor);
    Show(next);
}

// Removes the piece, the symbol and the placed overlay together, while the background, borders and
// grid lines stay.
void GridCell::ClearLineSegment() {
    GridCellPicture next = shown_;
    next.ClearLineSegment();
    Show(next);
}

// Applies the difference between picture and shown_. Images that no longer exist are skipped, yet
// shown_ still takes the whole picture, so a skipped change is not tried again.
void GridCell::Show(const GridCellPicture& picture) {
    struct Flag {
        bool GridCellPicture::*field;
        Engine::WeakRef<Engine::Image> GridCell::*image;
    };
    // Pairs each on/off field of the picture with its image. A new flag needs a row here, or its
    // changes never reach the screen. The table holds member pointers rather than objects, so one
    // static copy serves all cells.
    static const Flag flags[] = {
        {&GridCellPicture::background, &GridCell::background},
        {&GridCellPicture::block, &GridCell::block},
        {&GridCellPicture::topBorder, &GridCell::topBorder},
        {&GridCellPicture::bottomBorder, &GridCell::bottomBorder},
        {&GridCellPicture::leftBorder, &GridCell::leftBorder},
        {&GridCellPicture::rightBorder, &GridCell::rightBorder},
        {&GridCellPicture::topLeftCorner, &GridCell::topLeftCorner},
        {&GridCellPicture::topRightCorner, &GridCell::topRightCorner},
        {&GridCellPicture::bottomLeftCorner, &GridCell::bottomLeftCorner},
        {&GridCellPicture::bottomRightCorner, &GridCell::bottomRightCorner},
        {&GridCellPicture::topLeftInnerCorner, &GridCell::topLeftInnerCorner},
        {&GridCellPicture::topRightInnerCorner, &GridCell::topRightInnerCorner},
        {&GridCellPicture::bottomLeftInnerCorner, &GridCell::bottomLeftInnerCorner},
        {&GridCellPicture::bottomRightInnerCorner, &GridCell::bottomRightInnerCorner},
        {&GridCellPicture::topLine, &GridCell::topLine},
        {&GridCellPicture::bottomLine, &GridCell::bottomLine},
        {&GridCellPicture::leftLine, &GridCell::leftLine},
        {&GridCellPicture::rightLine, &GridCell::rightLine},
        {&GridCellPicture::placed, &GridCell::placed},
    };
    for (const Flag& flag : flags)
        if (picture.*flag.field != shown_.*flag.field)
            SetShown(this->*flag.image, picture.*flag.field);

    if (picture.placedColor != shown_.placedColor) {
        if (Engine::Image* image = placed.Get()) {
            // With a style alpha of 0.3, a placed colour of (1, 0, 0, 1) ends up as (1, 0, 0,
            // 0.3).
            const Engine::Color c = picture.placedColor;
            image->color = Engine::Color(c.r, c.g, c.b, image->color.a);
        }
    }
    if (picture.piece != shown_.piece) {
        // The old piece goes off before the new one comes on, so at most one is visible. Going
        // from EndTop to StraightVertical hides the first and shows the second.
        if (shown_.piece) SetShown(lineSegments[static_cast<std::size_t>(*shown_.piece)], false);
        if (picture.piece) SetShown(lineSegments[static_cast<std::size_t>(*picture.piece)], true);
    }
    if (picture.symbol != shown_.symbol) {
        if (Engine::Image* image = symbol.Get()) {
            // The sprite is set before the object is activated, so an outdated symbol is never
            // shown. With no symbol the sprite stays as it is and only the object is hidden.
            if (picture.symbol) image->sprite = SymbolSprite(*picture.symbol);
            image->gameObject().SetActive(picture.symbol.has_value());
        }
    }
    // Hidden pieces are tinted too, so a later change of piece needs no colour update.
    if (picture.lineColor != shown_.lineColor)
        for (const auto& piece : lineSegments)
            if (Engine::Image* image = piece.Get()) image->color = picture.lineColor;
    // Must come last, because every comparison above reads shown_ as the previous state.
    shown_ = picture;
}

}  // namespace Hollowpine::Linkwell
