#include "DailyWiring.h"

#include <vector>

#include "DailySolvedPopupView.h"
#include "LoaderView.h"
#include "PicturesFolder.h"
#include "Theme.h"
#include "engine/Application.h"
#include "engine/Routine.h"
#include "framework/PopupManager.h"
#include "framework/ScreenManager.h"
#include "progression/daily/DailyPuzzle.h"

namespace Linkwell {
namespace {

using Engine::GameObject;
using Hollowpine::Linkwell::DailyDate;
using Hollowpine::Linkwell::DailyManager;

/// Opens a day's board once the screen manager has put its home screen up (on its first frame),
/// so the game screen is shown over it as a forward move.
class DailyLauncher : public Engine::Component {
public:
    explicit DailyLauncher(DailyDate date) : date_(date) {}

    void Start() override { StartRoutine(Launch()); }

private:
    Engine::Routine Launch() {
        while (!Hollowpine::ScreenManager::Exists() ||
               Hollowpine::ScreenManager::Instance()->CurrentScreenId().empty())
            co_await Engine::NextFrame{};
        if (DailyManager::Exists()) DailyManager::Instance()->Open(date_);
    }

    DailyDate date_;
};

}  // namespace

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
    GameObject::Create("DailyLauncher").AddComponent<DailyLauncher>(date);
}

}  // namespace Linkwell
