/*
 * Runs a routine that has no component of its own by creating a GameObject to host it and
 * destroying that object once the routine has finished.
 */
#include "framework/RoutineStarter.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace Hollowpine {

namespace {

Engine::Routine RunThenRemoveHost(Engine::Routine routine,
                                  Engine::WeakRef<Engine::GameObject> host) {
    co_await routine;
    // Held weakly, so a host that has already gone is not destroyed again.
    if (Engine::GameObject* object = host.Get()) Engine::Destroy(*object);
}

}  // namespace

void RoutineStarter::Start(Engine::Routine routine) {
    Engine::GameObject& host = Engine::GameObject::Create("routine");
    RoutineStarter& starter = host.AddComponent<RoutineStarter>();
    starter.StartRoutine(
        RunThenRemoveHost(std::move(routine), Engine::WeakRef<Engine::GameObject>(host)));
}

}  // namespace Hollowpine
