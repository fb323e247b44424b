/*
 * Opens the link when the object's button is clicked; url is read at click time, so later changes
 * count and an empty one is ignored.
 */
#include "framework/OpenLinkButton.h"

#include "engine/Application.h"
#include "engine/ui/Button.h"

namespace Hollowpine {

void OpenLinkButton::Start() {
    auto* button = GetComponent<Engine::Button>();
    if (!button) return;
    Engine::WeakRef<OpenLinkButton> self(this);
    button->onClick.AddListener([self] {
        if (OpenLinkButton* link = self.Get(); link && !link->url.empty())
            Engine::Application::OpenURL(link->url);
    });
}

}  // namespace Hollowpine
