#include "DailyWiring.h"

#include <string>

#include "DailySolvedPopupView.h"
#include "LoaderView.h"
#include "PicturesFolder.h"
#include "StartWhenScreensUp.h"
#include "Theme.h"
#include "engine/Application.h"
#include "framework/PopupManager.h"
#include "progression/daily/DailyPuzzle.h"

namespace Linkwell {

using Engine::GameObject;
using Hollowpine::Linkwell::DailyDate;
using Hollowpine::Linkwell::DailyManager;

DailyManager& BuildDaily(GameObject& layer) {
    GameObject& owner = GameObject::Create("DailyManager");
    auto& daily = owner.AddComponent<DailyManager>();
    daily.savePicture = SavePicture;
    daily.copyText = [](const std::string& text) { Engine::Application::SetClipboardText(text); };
    daily.pictureLook.background = Theme::Background;
    daily.pictureLook.board = Theme::Board;
    daily.pictureLook.block = Theme::Block;
    daily.pictureLook.text = Theme::TextPrimary;
    daily.pictureLook.accent = Theme::Accent;
    Hollowpine::PopupManager::Instance()->AddPopup(DailyManager::SolvedPopupId,
                                                   BuildDailySolvedPopup(layer));
    BuildLoader(owner, layer, "Daily.Making");
    return daily;
}

void OpenDailyAtStart(const DailyDate& date) {
    // Made now, before the first frame, so that a scripted run meets the board at the same frame
    // every time (the home screen's button makes it on a worker instead).
    if (DailyManager::Exists())
        if (const auto level = Hollowpine::Linkwell::DailyPuzzle::Generate(date))
            DailyManager::Instance()->Preload(date, *level);
    GameObject::Create("DailyLauncher").AddComponent<StartWhenScreensUp>([date] {
        if (DailyManager::Exists()) DailyManager::Instance()->Open(date);
    });
}

}  // namespace Linkwell
