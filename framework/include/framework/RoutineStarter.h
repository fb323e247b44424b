#pragma once
// Runs a one-off waiting routine for code that is not a scene component itself: the routine gets a
// host object of its own ("routine") that removes itself once the routine has ended.
//
//   RoutineStarter::Start(ExpandAfterLayout(list));

#include "engine/Component.h"
#include "engine/Routine.h"

namespace Hollowpine {

class RoutineStarter : public Engine::Component {
public:
    /// Creates a root object named "routine" with a RoutineStarter and runs `routine` on it to its
    /// end; then the host is destroyed (at the end of that frame). The caller keeps no handle.
    static void Start(Engine::Routine routine);
};

}  // namespace Hollowpine
