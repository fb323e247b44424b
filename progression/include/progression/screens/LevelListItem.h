#pragma once
// A level's button on the level list: its number, and one of four looks from the game manager's
// progress:
//
//   locked      the locked picture, the dimmed number, the lock symbol
//   playable    the play picture in the "next" colour (the level to play now)
//   completed   the play picture, with the outline of a star not earned
//   starred     the play picture, with the star
//
// (The number's colour and the background picture follow the Part's two looks; the colours of the
// background, the lock and the outline star are the scene's.)

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/WeakRef.h"
#include "engine/ui/Graphic.h"
#include "framework/ClickableListItem.h"
#include "progression/screens/LevelListScreen.h"

namespace Hollowpine::Linkwell {

class LevelListItem : public RecyclableListItem<LevelEntry> {
public:
    Engine::WeakRef<Engine::Text> levelNumberText;
    /// Shown when the level's star is earned.
    Engine::WeakRef<Engine::Image> starIcon;
    /// Sprite ids of the background.
    std::string lockedSprite;
    std::string playSprite;
    Engine::WeakRef<Engine::Image> Bkg;
    /// The number's colour on a locked and on an open button.
    Engine::Color disabledColor = Engine::Color::White();
    Engine::Color enabledColor = Engine::Color::White();

    /// Optional parts of the looks above.
    Engine::WeakRef<Engine::Image> lockIcon;
    Engine::WeakRef<Engine::Image> missedStarIcon;
    Engine::Color lockedBkgColor = Engine::Color::White();
    Engine::Color nextBkgColor = Engine::Color::White();
    Engine::Color doneBkgColor = Engine::Color::White();

    void Setup(const LevelEntry& level) override;
};

}  // namespace Hollowpine::Linkwell
