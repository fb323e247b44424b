#pragma once
// Browser pointers to the engine's pointer ids: the mouse is pointer 0, each finger (or pen) takes
// the lowest id that neither the held mouse nor another finger holds, so the first finger on a
// phone is 0 as well.

#include <utility>
#include <vector>

namespace Engine {

class PointerIds {
public:
    /// The engine id of a browser pointer; a new one is given on `create` (a pointer going down),
    /// otherwise -1 for a pointer that is not down.
    int Find(int browserId, bool mouse, bool create);
    /// The pointer went up or was cancelled.
    void Release(int browserId, bool mouse);

private:
    std::vector<std::pair<int, int>> held_;  // browser id (-1 for the mouse) -> engine id
};

}  // namespace Engine
