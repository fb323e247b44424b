#include "progression/SolutionPopup.h"

#include "engine/Log.h"

namespace Hollowpine::Linkwell {

void SolutionPopup::OnShowing(const std::optional<Data>&) {
    Engine::WeakRef<SolutionPopup> self(this);
    GameGrid* grid = gameGrid.Get();
    const bool started = grid && grid->ShowSolution([self] {
        if (SolutionPopup* popup = self.Get()) popup->Hide(false);
    });
    if (started) return;
    Engine::Log::Warning("[SolutionPopup] There is no solved board to show the solution on");
    // Not from inside Show: the popup manager has yet to put it on its open stack.
    StartRoutine(CloseSoon());
}

void SolutionPopup::OnHiding() {
    if (GameGrid* grid = gameGrid.Get()) grid->EndSolution();
    Popup::OnHiding();
}

Engine::Routine SolutionPopup::CloseSoon() {
    co_await Engine::NextFrame{};
    Hide(false);
}

}  // namespace Hollowpine::Linkwell
