#pragma once
// The loading overlay: shown while the game waits for something, over everything else.

#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "framework/SingletonComponent.h"

namespace Hollowpine {

class LoaderController : public SingletonComponent<LoaderController> {
public:
    static constexpr const char* TypeName = "LoaderController";

    Engine::WeakRef<Engine::GameObject> loader;

    void Show();
    void Hide();
};

}  // namespace Hollowpine
