#pragma once
// A template for scene objects: a function that builds a fresh object tree under `parent` (a root
// object when null) and returns its top object. Pools, lists and screens take prefabs; "copying
// the template" means calling it.

#include <functional>

#include "engine/GameObject.h"

namespace Hollowpine {

using Prefab = std::function<Engine::GameObject&(Engine::GameObject* parent)>;

}  // namespace Hollowpine
