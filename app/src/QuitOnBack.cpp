#include "QuitOnBack.h"

#include "NativeDialogs.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace Linkwell {

void QuitOnBack::Update() {
    const bool dialogOpen = DesktopNativeUI::IsDialogOpen();
    const bool dialogHasKey = dialogOpen || dialogWasOpen_;
    dialogWasOpen_ = dialogOpen;
    if (!Engine::Input::GetBackKeyDown() || dialogHasKey || Engine::Application::quitRequested())
        return;
    Engine::Log::Info("[Linkwell] Back on " + gameObject().name() + ": quitting");
    Engine::Application::Quit();
}

}  // namespace Linkwell
