/*
 * Turns the game's packs into ad creatives for the SDK. GameAdContent puts the usable packs in a
 * shared list and returns callbacks; the creative callback picks a pack by serial number and
 * format, looks its texts up at that moment, and adds an artwork callback holding one level. When
 * the artwork is drawn, DrawLevelThumbnail builds a grid of cell views in the given frame and
 * returns a function that owns that board. Calling it with a new progress redraws the same views,
 * so playing a solution creates no further objects.
 */
#include "AdContent.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Theme.h"
#include "board/GridCell.h"
#include "board/LevelData.h"
#include "engine/Log.h"
#include "framework/Utilities.h"
#include "localization/Localization.h"
#include "localization/TextArguments.h"
#include "progression/screens/PackTexts.h"

namespace Linkwell {

namespace {

using Hollowpine::Linkwell::CellPos;
using Hollowpine::Linkwell::GridCell;
using Hollowpine::Linkwell::GridCellPicture;

/// The text of a key in the current language, or `fallback` when the sheet has none.
std::string TextOr(const std::string& key, const std::string& fallback) {
    auto& l10n = Hollowpine::Localization::Instance();
    // The fallback is returned at once only when the sheet is neither loaded nor has a source.
    // With a source but nothing loaded yet, Translate is still asked.
    if (!l10n.IsLoaded() && !l10n.HasSheetSource()) return fallback;
    try {
        return l10n.Translate(key);
    } catch (const std::exception&) {
        // A failed lookup must not cost the ad its text, so standard exceptions end here.
        return fallback;
    }
}

/// One level's board of cell views, showing its solution up to a point.
class Thumbnail {
public:
    Thumbnail(Engine::GameObject& frame, Hollowpine::Linkwell::LevelFile levelFile)
        : level_(std::move(levelFile), "ad", 0) {
        rows_ = level_.GridRows();
        cols_ = level_.GridCols();
        // An empty grid leaves cells_ empty, which Show takes as nothing to draw. It also keeps
        // the divisions below away from zero.
        if (rows_ <= 0 || cols_ <= 0) return;
        const Engine::Rect area = frame.rectTransform().rect();
        // The largest square cell that fits both ways. A 5x5 level in an area of 500 by 300 gets
        // min(100, 60) = 60.
        const float cell = std::min(area.width / static_cast<float>(cols_),
                                    area.height / static_cast<float>(rows_));
        Hollowpine::Linkwell::GridCellStyle style;
        style.background = Theme::Board;
        style.block = Theme::Block;
        style.outline = Theme::Outline;
        style.gridLine = Theme::GridLine;
        style.placedAlpha = Theme::PlacedAlpha;
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) {
                Engine::GameObject& view = GridCell::CreateTemplate(&frame, style);
                auto& rt = view.rectTransform();
                const float scale = cell / style.size;
                rt.localScale = {scale, scale, 1.0f};
                // Centres the grid on the anchor. With 5 columns, column 0 lies 2 cells to the
                // left and column 4 lies 2 to the right; the row term is reversed because row 0 is
                // at the top and y grows upwards.
                rt.anchoredPosition = {(static_cast<float>(c) - (cols_ - 1) / 2.0f) * cell,
                                       ((rows_ - 1) / 2.0f - static_cast<float>(r)) * cell};
                // Stored row by row, the order that the index r * cols_ + c in Show depends on.
                cells_.push_back(view.GetComponent<GridCell>());
            }
        // Counts the cells of all lines, end points included: the number of steps from an unsolved
        // board to a solved one.
        for (const auto& line : level_.LinePositions())
            total_ += static_cast<int>(line.size());
        Show(1.0f);
    }

    /// Lines appear in their order, cell by cell, as `progress` goes from 0 to 1.
    void Show(float progress) {
        if (cells_.empty()) return;
        // Every call starts from fresh pictures and keeps nothing from the last one, so progress
        // may also jump or run backwards.
        std::vector<GridCellPicture> pictures(cells_.size());
        auto at = [this](CellPos p) { return static_cast<size_t>(p.row * cols_ + p.col); };
        // At the edges of the grid this is asked about positions one step outside it, so
        // CellCodeAt has to accept those.
        auto blank = [this](int r, int c) {
            return level_.CellCodeAt(CellPos(r, c)) == Hollowpine::Linkwell::kCellBlank;
        };
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c)
                pictures[at({r, c})].Setup(
                    blank(r, c),
                    level_.CellCodeAt(CellPos(r, c)) == Hollowpine::Linkwell::kCellBlock,
                    blank(r - 1, c), blank(r + 1, c), blank(r, c - 1), blank(r, c + 1));
        // Progress becomes a number of cells to spend on the lines in turn. With lines of 4 and 6
        // cells, 0.5 gives 5: the first line is whole and the second shows 1 cell.
        int budget =
            static_cast<int>(std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(total_));
        const auto& lines = level_.LinePositions();
        for (size_t l = 0; l < lines.size(); ++l) {
            const auto& path = lines[l];
            const int n = static_cast<int>(path.size());
            const int shown = std::clamp(budget, 0, n);
            budget -= shown;
            const bool whole = shown == n;
            // The colours start again from the first when a level has more lines than there are
            // colours.
            const Engine::Color color = LineColors[l % LineColors.size()];
            for (int i = 0; i < n; ++i) {
                const bool end = i == 0 || i == n - 1;
                // End points are drawn even when the budget has not reached them, so at progress 0
                // the board looks like an unsolved puzzle.
                if (!end && i >= shown) continue;
                // Two neighbours of the path join once both are drawn; the far end joins last.
                auto linked = [&](int j) {
                    return j >= 0 && j < n && (whole || std::max(i, j) < shown);
                };
                bool top = false, bottom = false, left = false, right = false;
                for (int j : {i - 1, i + 1}) {
                    if (!linked(j)) continue;
                    // The step to the neighbour decides which side of the cell is open: from row 2
                    // to row 1 it is -1, which opens the top. A corner collects two sides, an end
                    // point one at most.
                    const CellPos d{path[j].row - path[i].row, path[j].col - path[i].col};
                    top = top || d.row < 0;
                    bottom = bottom || d.row > 0;
                    left = left || d.col < 0;
                    right = right || d.col > 0;
                }
                GridCellPicture& p = pictures[at(path[i])];
                p.SetLineSegment(end, top, bottom, left, right);
                p.SetColor(color);
                // Only a finished line gets the placed look; a partly drawn one has just its
                // colour.
                if (whole) p.SetPlaced(color);
            }
        }
        // A view that no longer exists is skipped, so the function may still be called after the
        // frame is gone.
        for (size_t i = 0; i < cells_.size(); ++i)
            if (GridCell* cell = cells_[i].Get()) cell->Show(pictures[i]);
    }

private:
    Hollowpine::Linkwell::LevelData level_;
    int rows_ = 0;
    int cols_ = 0;
    int total_ = 0;
    std::vector<Engine::WeakRef<GridCell>> cells_;
};

}  // namespace

std::function<void(float)> DrawLevelThumbnail(Engine::GameObject& frame,
                                              Hollowpine::Linkwell::LevelFile levelFile) {
    // Copies of the returned function share this one board, which lives as long as the last of
    // them.
    auto thumbnail = std::make_shared<Thumbnail>(frame, std::move(levelFile));
    return [thumbnail](float progress) { thumbnail->Show(progress); };
}

std::vector<Hollowpine::Linkwell::PackInfo> PacksOf(
    const std::vector<Hollowpine::Linkwell::BundleInfo>& bundles) {
    std::vector<Hollowpine::Linkwell::PackInfo> packs;
    // Packs are appended as they come, so one listed in two bundles appears twice.
    for (const auto& bundle : bundles)
        packs.insert(packs.end(), bundle.packInfos.begin(), bundle.packInfos.end());
    return packs;
}

Platform::AdContentSource GameAdContent(std::vector<Hollowpine::Linkwell::PackInfo> packs) {
    Platform::AdContentSource content;
    // The catalogue keeps every pack with at least one level.
    Hollowpine::Utilities::Filter(packs, [](const auto& p) { return p.levelFiles.empty(); });
    // The creative callback outlives this call, so it shares ownership of the list; copying the
    // callback does not copy the packs.
    auto shared = std::make_shared<std::vector<Hollowpine::Linkwell::PackInfo>>(std::move(packs));
    content.creative = [shared](Platform::AdFormat format,
                                int serial) -> std::optional<Platform::AdCreative> {
        // Also guards the remainder below, which needs a size above zero.
        if (shared->empty()) return std::nullopt;
        // Each format walks the packs from its own starting point, so two ads in a row differ.
        const size_t offset = format == Platform::AdFormat::Banner         ? 0
                              : format == Platform::AdFormat::Interstitial ? 1
                                                                           : 2;
        // With 5 packs and serial 4, a banner takes pack 4, an interstitial pack 0 and the
        // remaining format pack 1. Offsets wrap too: with 2 packs, the first and last of these
        // formats get the same pack, and with 1 pack all three do.
        const Hollowpine::Linkwell::PackInfo& pack =
            (*shared)[(static_cast<size_t>(serial) + offset) % shared->size()];
        // The pack's own name serves twice: in upper case as the translation key, and unchanged as
        // the text when there is no translation.
        const std::string name =
            TextOr(Hollowpine::Linkwell::UpperCaseKey(pack.packName), pack.packName);
        const std::string description =
            TextOr(Hollowpine::Linkwell::UpperCaseKey(pack.packDescription), pack.packDescription);
        Platform::AdCreative c;
        c.headline = Hollowpine::WithArguments(TextOr("Ads.TryPack", "Try {0}"), {name});
        c.body = Hollowpine::WithArguments(TextOr("Ads.PackPuzzles", "{0} puzzles · {1}"),
                                           {std::to_string(pack.levelFiles.size()), description});
        c.callToAction = TextOr("Button.Play", "Play");
        c.accent = Theme::Accent;
        c.background = Theme::Background;
        c.text = Theme::TextPrimary;
        c.bannerText = Theme::Background;
        // Relies on the pack having a level, which is what the filter above is for. The copy lets
        // the artwork callback work without the pack list, and each drawing gets its own copy in
        // turn.
        const Hollowpine::Linkwell::LevelFile level = pack.levelFiles.front();
        c.artwork = [level](Engine::GameObject& frame) { return DrawLevelThumbnail(frame, level); };
        const std::string packId = pack.packId;
        c.onClick = [packId] {
            Engine::Log::Info("[AdContent] The player asked for the pack " + packId + ".");
        };
        return c;
    };
    content.style.referenceDpi = Theme::ReferenceDpi;
    // Runs each time the texts are asked for, so a change of language shows up. The defaults of
    // AdTexts stand in for keys without a translation.
    content.texts = [] {
        Platform::AdTexts t;
        t.badge = TextOr("Ads.Badge", t.badge);
        t.rewardIn = TextOr("Ads.RewardIn", t.rewardIn);
        t.rewardGranted = TextOr("Ads.RewardGranted", t.rewardGranted);
        return t;
    };
    return content;
}

}  // namespace Linkwell
