/*
 * Waits frame by frame until a screen manager exists and reports a current screen, then calls
 * start_ if one was given.
 */
#include "StartWhenScreensUp.h"

#include "framework/ScreenManager.h"

namespace Linkwell {

Engine::Routine StartWhenScreensUp::Launch() {
    while (!Hollowpine::ScreenManager::Exists() ||
           Hollowpine::ScreenManager::Instance()->CurrentScreenId().empty())
        co_await Engine::NextFrame{};
    if (start_) start_();
}

}  // namespace Linkwell
