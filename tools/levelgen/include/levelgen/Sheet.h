#pragma once
// Contact sheets: every level of a pack drawn as a puzzle with its solution beside it, written
// as a PNG of our own making (palette image, uncompressed deflate blocks).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "solver/Level.h"

namespace Hollowpine::Linkwell::LevelGen {

struct Rgb {
    std::uint8_t r, g, b;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // palette indices, row by row
    std::vector<Rgb> palette;
    void Fill(int x, int y, int w, int h, std::uint8_t colour);
};

std::string EncodePng(const Image& image);

struct SheetEntry {
    std::string label;
    Levels::Level level;
};

Image DrawContactSheet(const std::vector<SheetEntry>& entries);

}  // namespace Hollowpine::Linkwell::LevelGen
