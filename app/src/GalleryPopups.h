#pragma once
// The gallery's screens and popups, until the game's own screens exist: an overlay canvas with a
// screen manager (the gallery is the home screen "main"; "list" is a 1,000-row recyclable list of
// levels; "crossPromo" the more-games panel from assets/crosspromo.json), a popup manager with the
// settings popup ("settings"), a plain message popup ("reward_ad_granted") and the question about
// personalised ads that the advertising controller asks at the first start ("ad_consent"; see
// ConsentPopupView.h), and, in a section of the gallery, a button for each.
//
// Objects that tests and scripts look for by name: "ShowSettings", "ShowPopup", "ShowList",
// "ShowMoreGames" (the section's buttons), "ListScreen", "ListScroll", "CrossPromoScreen",
// "BackButton", and the popups' objects (see SettingsPopupView.h, "MessagePopup").

#include <functional>

namespace Engine {
class GameObject;
}

namespace Linkwell {

/// The gallery's row count, and the rows' size in canvas units.
inline constexpr int kGalleryListRows = 1000;
inline constexpr float kGalleryRowHeight = 150.0f;

/// Height of the section's body below its heading, in canvas units.
inline constexpr float kGalleryPopupsSectionHeight = 84 + 2 * 150.0f;

/// Builds the overlay and its managers and fills the gallery's section with a button for each;
/// returns what lays the section out again for the gallery column's inner width.
std::function<void(float innerWidth)> BuildGalleryPopups(Engine::GameObject& section);

}  // namespace Linkwell
