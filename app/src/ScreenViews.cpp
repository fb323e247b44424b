#include "ScreenViews.h"

#include "Theme.h"
#include "UiKit.h"

namespace Linkwell {

using Engine::GameObject;
using Hollowpine::Screen;
using Hollowpine::TransitionInfo;

Screen& MakeScreen(GameObject& canvas, const std::string& name, const std::string& id,
                   TransitionInfo::Type type, float duration) {
    GameObject& o = UiKit::Stretch(name, canvas);
    auto& screen = o.AddComponent<Screen>();
    screen.id = id;
    for (TransitionInfo* t : {&screen.showTransition, &screen.hideTransition}) {
        t->animate = true;
        t->animationType = type;
        t->animationDuration = duration;
        t->animationStyle = Hollowpine::UIAnimation::Style::EaseOut;
    }
    return screen;
}

void ScreenBackground(GameObject& screen) {
    GameObject& background = UiKit::Stretch("Background", screen);
    background.rectTransform().SetOffsetMin({0, -1200});
    background.rectTransform().SetOffsetMax({0, 1200});
    UiKit::AddImage(background, "", Theme::Background, true);
}

}  // namespace Linkwell
