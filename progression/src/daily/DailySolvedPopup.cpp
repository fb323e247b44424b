/*
 * Carries the result of a solved daily puzzle into a popup and fills its labels. ToData flattens
 * the result into the untyped list a popup is shown with, FromData rebuilds it, and OnShowing
 * writes the labels from the rebuilt copy. The two conversions share one fixed order and exact
 * types, so they must change together.
 */
#include "progression/daily/DailySolvedPopup.h"

#include <algorithm>
#include <any>
#include <cstdio>

#include "engine/Log.h"
#include "localization/LocalizedText.h"
#include "localization/TextArguments.h"

namespace Hollowpine::Linkwell {

namespace {

template <class T>
const T* At(const Popup::Data& data, size_t i) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, and it
    // matches the exact type only. The index is not checked here, so the caller must test the size
    // first.
    return std::any_cast<T>(&data[i]);
}

void SetText(const Engine::WeakRef<Engine::Text>& ref, const std::string& text) {
    if (Engine::Text* label = ref.Get()) label->text = text;
}

}  // namespace

Popup::Data DailySolvedResult::ToData() const {
    return {date, moves, seconds, streak, bestStreak, counted};
}

std::optional<DailySolvedResult> DailySolvedResult::FromData(
    const std::optional<Popup::Data>& data) {
    // The size test comes first because the six reads below index without a check.
    if (!data || data->size() != 6) return std::nullopt;
    const auto* date = At<std::string>(*data, 0);
    const auto* moves = At<int>(*data, 1);
    const auto* seconds = At<int>(*data, 2);
    const auto* streak = At<int>(*data, 3);
    const auto* best = At<int>(*data, 4);
    const auto* counted = At<bool>(*data, 5);
    // One value of another type rejects the whole result, so no half-filled result is returned.
    if (!date || !moves || !seconds || !streak || !best || !counted) return std::nullopt;
    return DailySolvedResult{*date, *moves, *seconds, *streak, *best, *counted};
}

std::string DailySolvedPopup::TimeText(int seconds) {
    // A negative time is shown as 0:00.
    seconds = std::max(seconds, 0);
    char text[32];
    // 3725 seconds gives 1:02:05 and 125 seconds gives 2:05; the leading part is not padded.
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    else
        std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

void DailySolvedPopup::OnShowing(const std::optional<Data>& inData) {
    const std::optional<DailySolvedResult> result = DailySolvedResult::FromData(inData);
    if (!result) {
        Engine::Log::Warning("[DailySolvedPopup] Shown without the six values of a daily solve");
        // The labels keep the text they had before.
        return;
    }
    SetText(dateText, result->date);
    SetText(movesText, std::to_string(result->moves));
    SetText(timeText, TimeText(result->seconds));
    // A solve that does not count shows a dash and the practice note, while the log line below
    // still gives the streak number.
    SetText(streakText, result->counted ? std::to_string(result->streak) : "-");
    SetText(noteText,
            result->counted
                ? WithArguments(
                      LocalizedText::LocalizeOr("Daily.BestStreak", false, "Best streak: {0}"),
                      {std::to_string(result->bestStreak)})
                : LocalizedText::LocalizeOr("Daily.Practice", false,
                                            "Only today's puzzle counts toward the streak."));
    Engine::Log::Info("Daily solved popup date=" + result->date +
                      " moves=" + std::to_string(result->moves) +
                      " seconds=" + std::to_string(result->seconds) +
                      " streak=" + std::to_string(result->streak) +
                      " best=" + std::to_string(result->bestStreak) +
                      " counted=" + (result->counted ? "1" : "0"));
}

}  // namespace Hollowpine::Linkwell
