#include "QuitOnBack.h"

#include "NativeDialogs.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "framework/ScreenManager.h"

namespace Linkwell {

void QuitOnBack::Update() {
    // Where a screen manager runs the screens the key is its own: it closes the open popup, goes
    // back, or quits on the home screen.
    if (Hollowpine::ScreenManager::Exists()) return;
    const bool dialogOpen = DesktopNativeUI::IsDialogOpen();
    const bool dialogHasKey = dialogOpen || dialogWasOpen_;
    dialogWasOpen_ = dialogOpen;
    if (!Engine::Input::GetBackKeyDown() || dialogHasKey || Engine::Application::quitRequested())
        return;
    Engine::Log::Info("[Linkwell] Back on " + gameObject().name() + ": quitting");
    Engine::Application::Quit();
}

}  // namespace Linkwell
