#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "localization/Localization.h"

namespace Hollowpine {

// The scene's localization service. When it is created it loads the translation sheets of the
// resource folder "Localization" and makes the device's language current.
class LozalizationService : public Engine::Component {
public:
    // languageOption: the game's "--lang" value (a language name or a locale code); empty takes
    // the desktop's language from the environment.
    explicit LozalizationService(std::string languageOption = {});

    void Awake() override;

    // The translation sheets (the .csv files) of a resource folder.
    static std::vector<TextResource> SheetsFromResources(const std::string& folder);
    // Gives the shared localization the engine's resources as its sheet source, unless it has
    // one already.
    static void UseEngineResources();

private:
    std::string languageOption;
};

}  // namespace Hollowpine
