/*
 * Draws one level button from the game's progress: its number, star, lock and colours. Setup may
 * run again on a view that showed another level, so it sets both the on and the off state of the
 * icons.
 */
#include "progression/screens/LevelListItem.h"

#include "progression/GameManager.h"

namespace Hollowpine::Linkwell {

void LevelListItem::Setup(const LevelEntry& level) {
    if (!level) return;
    if (Engine::Text* number = levelNumberText.Get())
        number->text = std::to_string(level->LevelIndex() + 1);
    Engine::Image* star = starIcon.Get();
    // Hidden before the game is looked up, so a reused view does not keep the star of its former
    // level if the lookup fails.
    if (star) star->gameObject().SetActive(false);
    GameManager* game = GameManager::Instance();
    if (!game) return;
    const bool starred = game->HasEarnedStar(*level);
    const bool completed = game->IsLevelCompleted(*level);
    const bool locked = game->IsLevelLocked(*level);
    if (star && starred) star->gameObject().SetActive(true);

    Engine::Image* background = Bkg.Get();
    Engine::Text* number = levelNumberText.Get();
    if (completed) {
        if (background) background->sprite = playSprite;
        if (number) number->color = enabledColor;
    }
    // The lock decides last, so a locked level looks locked even if it has been completed.
    if (locked) {
        if (background) background->sprite = lockedSprite;
        if (number) number->color = disabledColor;
    } else {
        if (background) background->sprite = playSprite;
        if (number) number->color = enabledColor;
    }

    if (background)
        background->color = locked ? lockedBkgColor : completed ? doneBkgColor : nextBkgColor;
    if (Engine::Image* lock = lockIcon.Get()) lock->gameObject().SetActive(locked);
    // Marks a level that was finished without earning its star; the two star icons are never
    // switched on together.
    if (Engine::Image* missed = missedStarIcon.Get())
        missed->gameObject().SetActive(completed && !starred);
}

}  // namespace Hollowpine::Linkwell
