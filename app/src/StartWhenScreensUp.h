#pragma once
// Runs what the command line asked for (a level, a daily board) once the screen manager has put
// its home screen up on its first frame, so the game screen comes in over it as a forward move.

#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace Linkwell {

class StartWhenScreensUp : public Engine::Component {
public:
    explicit StartWhenScreensUp(std::function<void()> start) : start_(std::move(start)) {}

    void Start() override { StartRoutine(Launch()); }

private:
    Engine::Routine Launch();

    std::function<void()> start_;
};

}  // namespace Linkwell
