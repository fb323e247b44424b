/*
 * Turns a level's result into the untyped list of values that popups pass around, and back again.
 * Both directions rely on one fixed order of positions, so a field added or moved in one must
 * change in the other too.
 */
#include "progression/LevelCompleteResult.h"

#include <algorithm>
#include <any>

namespace Hollowpine::Linkwell {

namespace {

template <class T>
bool Read(const std::any& item, T& out) {
    const T* value = std::any_cast<T>(&item);
    if (value == nullptr) return false;
    out = *value;
    return true;
}

}  // namespace

Popup::Data LevelCompleteResult::ToData() const {
    Popup::Data data{isLastLevel, moves,       lines,           earnedStarNow, hadStar,
                     newFurthest, giftAwarded, completedBefore, levelNumber,   giftPeriod};
    if (shownAgain) data.emplace_back(true);
    return data;
}

std::optional<LevelCompleteResult> LevelCompleteResult::FromData(
    const std::optional<Popup::Data>& data) {
    // The size is checked first because the indexing below has no bounds check; the eleventh value
    // is there only when shownAgain was set.
    if (!data || (data->size() != 10 && data->size() != 11)) return std::nullopt;
    const Popup::Data& d = *data;
    LevelCompleteResult r;
    const bool read = Read(d[0], r.isLastLevel) && Read(d[1], r.moves) && Read(d[2], r.lines) &&
                      Read(d[3], r.earnedStarNow) && Read(d[4], r.hadStar) &&
                      Read(d[5], r.newFurthest) && Read(d[6], r.giftAwarded) &&
                      Read(d[7], r.completedBefore) && Read(d[8], r.levelNumber) &&
                      Read(d[9], r.giftPeriod) && (d.size() == 10 || Read(d[10], r.shownAgain));
    if (!read) return std::nullopt;
    // Keeps the period at 1 or more: a 0 or -3 in the list becomes 1.
    r.giftPeriod = std::max(r.giftPeriod, 1);
    return r;
}

}  // namespace Hollowpine::Linkwell
