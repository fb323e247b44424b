/*
 * Switches the loading overlay on and off, doing nothing once the overlay is gone.
 */
#include "framework/LoaderController.h"

namespace Hollowpine {

void LoaderController::Show() {
    if (Engine::GameObject* overlay = loader.Get()) overlay->SetActive(true);
}

void LoaderController::Hide() {
    if (Engine::GameObject* overlay = loader.Get()) overlay->SetActive(false);
}

}  // namespace Hollowpine
