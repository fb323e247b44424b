#include "QuitOnBack.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace Linkwell {

void QuitOnBack::Update() {
    if (!Engine::Input::GetBackKeyDown() || Engine::Application::quitRequested()) return;
    Engine::Log::Info("[Linkwell] Back on " + gameObject().name() + ": quitting");
    Engine::Application::Quit();
}

}  // namespace Linkwell
