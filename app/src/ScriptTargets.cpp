/*
 * Finds the display point for a scripted press, given an object's name or a board cell. Each call
 * searches the current scene afresh and keeps nothing, so a point is good only until things move.
 * The engine's points have y going up, and FromTop turns them over as the last step. An empty
 * result means there is no scene, no matching object, no board or no such cell.
 */
#include "ScriptTargets.h"

#include <vector>

#include "board/GameGrid.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/LoaderController.h"

namespace Linkwell {
namespace {

// On a display 1920 high, a point at y 1900 is 20 pixels from the top.
Engine::Vector2 FromTop(Engine::Vector2 world) {
    return {world.x, static_cast<float>(Engine::Screen::height()) - world.y};
}

// An inactive object ends the search of its whole branch. A parent is added before its children
// and siblings in their order, which fixes what `nth` counts.
void Collect(Engine::GameObject& object, const std::string& name,
             std::vector<Engine::GameObject*>& out) {
    if (!object.activeInHierarchy()) return;
    if (object.name() == name) out.push_back(&object);
    for (int i = 0; i < object.childCount(); ++i)
        Collect(object.GetChild(i), name, out);
}

}  // namespace

std::optional<Engine::Vector2> LocateObject(const std::string& name, int nth, bool* takesInput) {
    Engine::Scene* scene = Engine::Scene::Current();
    if (!scene) return std::nullopt;
    std::vector<Engine::GameObject*> found;
    for (int i = 0; i < scene->rootCount(); ++i)
        Collect(scene->GetRoot(i), name, found);
    std::vector<Engine::GameObject*> takingInput;
    for (Engine::GameObject* o : found) {
        // An object in a group that is fully transparent or lets touches through is left out of
        // the count.
        const Engine::GroupState state = Engine::CanvasGroup::Combined(*o);
        if (state.blocksRaycasts && state.alpha > 0.0f) takingInput.push_back(o);
    }
    Engine::GameObject* target = nullptr;
    // `nth` starts at 1 and counts only objects that take input: with three found and two of them
    // taking input, 2 gives the second of those and 3 gives nothing. The fallback serves only 1,
    // and only when none takes input.
    if (nth >= 1 && nth <= static_cast<int>(takingInput.size()))
        target = takingInput[static_cast<size_t>(nth - 1)];
    else if (nth == 1 && !found.empty())
        target = found.front();
    // `takesInput` is left untouched when nothing is found.
    if (!target) return std::nullopt;
    if (takesInput) *takesInput = nth >= 1 && nth <= static_cast<int>(takingInput.size());
    return FromTop(target->rectTransform().WorldRect().center());
}

std::optional<Engine::Vector2> LocateBoardCell(int row, int col) {
    auto* grid = Engine::FindObjectOfType<Hollowpine::Linkwell::GameGrid>();
    if (!grid || !grid->Model().IsInside({row, col})) return std::nullopt;
    // A cell a zoomed-in board has out of view: the edge of the board nearest to it, where a
    // finger waits for the board to bring it in.
    return FromTop(grid->ClampToView(grid->CellScreenPosition({row, col})));
}

bool BoardCellInView(int row, int col) {
    auto* grid = Engine::FindObjectOfType<Hollowpine::Linkwell::GameGrid>();
    if (!grid || !grid->Model().IsInside({row, col})) return false;
    const Engine::Vector2 at = grid->CellScreenPosition({row, col});
    // A cell is in view when clamping leaves its position exactly as it was.
    return grid->ClampToView(at) == at;
}

bool GameShowsLoader() {
    if (!Hollowpine::LoaderController::Exists()) return false;
    // The controller exists by now, but its loader object may not, which counts as not showing.
    Engine::GameObject* loader = Hollowpine::LoaderController::Instance()->loader.Get();
    return loader && loader->activeSelf();
}

}  // namespace Linkwell
