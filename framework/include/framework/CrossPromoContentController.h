#pragma once
// The cross-promotion ("more games") panel's content: the games it shows, opened and closed by
// the screen manager, with buttons that open each game's store address in the browser.
//
// The games are data: assets/crosspromo.json lists, for each, its title, a picture of the game's
// artwork (a sprite id with a tint) and its store address:
//
//   {"games": [{"title": "Starfall", "picture": "star", "tint": "#FFC83D",
//               "address":
//               "https://play.google.com/store/apps/details?id=com.hollowpine.starfall"}]}
//
// A game without a title or with an address that is not http(s) is left out with a warning.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/WeakRef.h"
#include "engine/ui/CanvasGroup.h"

namespace Vavuzozode::CrossPromo {

struct CrossPromoGame {
    std::string title;
    /// A sprite of the game's artwork and its tint.
    std::string picture;
    Engine::Color tint = Engine::Color::White();
    std::string address;
};

/// The games of a crosspromo.json text, in file order; nothing when the text is not such a file.
std::optional<std::vector<CrossPromoGame>> ParseCrossPromoGames(std::string_view json);
/// The games of assets/crosspromo.json (empty, with an error line, when it is missing or bad).
std::vector<CrossPromoGame> LoadCrossPromoGames();

class CrossPromoContentController : public Engine::Component {
public:
    /// The controller created last, or nullptr once it is gone.
    static CrossPromoContentController* Instance();

    Engine::WeakRef<Engine::GameObject> Header;
    /// Shown by OpenPanel, hidden by Close.
    Engine::WeakRef<Engine::GameObject> Content;
    Engine::WeakRef<Engine::CanvasGroup> ContentGroup;
    bool isActive = false;

    void OpenPanel();
    void Close();
    /// Opens the address in the device's browser or store app.
    void OpenLinkAndroid(const std::string& _Url);
    /// Does nothing: the game ships no iOS store links.
    void OpenLinkIOS(const std::string& _Url);

    void Awake() override;
};

}  // namespace Vavuzozode::CrossPromo
