#pragma once
// Many frames on one picture: a grid of equal cells, each a headless frame scaled down to fit,
// so a person can look at every screen of the game at once.

#include <string>

struct SDL_Surface;

namespace Engine {

class OffscreenRenderer;

class ContactSheet {
public:
    /// `columns` x `rows` cells of `cellWidth` x `cellHeight` pixels, a `gap` apart, on the colour
    /// 0xRRGGBB.
    ContactSheet(int columns, int rows, int cellWidth, int cellHeight, int gap,
                 unsigned background);
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    /// The renderer's last frame, scaled to fit its cell (keeping its shape, centred).
    void Add(int column, int row, const OffscreenRenderer& frame);
    bool SavePng(const std::string& path, std::string& error) const;

private:
    SDL_Surface* surface_ = nullptr;
    int cellWidth_, cellHeight_, gap_;
};

}  // namespace Engine
